import QtQuick
import QtQuick.Controls
import QtQuick.Layouts

import Glyphwick

// One family at full length: every style in the example text, then its title/body pairings,
// over the style bar that adjusts both.
Page {
    id: page

    property var fontInfo
    // Opens with the style bar expanded (--page detail=METHOD,expanded).
    property bool startExpanded: false
    // What the notice after a copy keeps clear of.
    readonly property real bottomBarsHeight: footer ? footer.height : 0

    readonly property bool isFavorite: fontInfo ? Favorites.entries.indexOf(fontInfo.method) >= 0 : false
    // Built once: the pairing cards read the base font at the page's build, not live.
    property var rows: []

    function buildRows() {
        const out = [{ kind: "header", value: "Styles" }]
        // An entry without a variants field shows no lines.
        for (const v of fontInfo.variants)
            out.push({ kind: "variant", value: v })
        out.push({ kind: "gap", value: "" })
        out.push({ kind: "header", value: "Font Pairings" })
        for (const family of DetailPageRules.pairingFamilies(fontInfo, BaseFont.fontName))
            out.push({ kind: "pairing", value: family })
        return out
    }

    function openBundlePage() {
        // Every window that holds the pages gives pushPage(); the tools know only its base type.
        return ApplicationWindow.window.pushPage(Qt.resolvedUrl("BundlePage.qml"), { fontInfo: fontInfo }) // qmllint disable type
    }

    Keys.onEscapePressed: StackView.view.pop()

    Component.onCompleted: {
        rows = buildRows()
        DetailPageRules.afterFirstFrame(page, () => FontProperties.resetDetailValues())
    }

    header: AppBar {
        RowLayout {
            anchors.fill: parent
            spacing: 0

            IconButton {
                objectName: "backButton"
                glyph: "\ue5c4" // arrow_back
                toolTipText: qsTr("Back")
                onClicked: page.StackView.view.pop()
            }
            FontLabel {
                objectName: "pageTitle"
                text: page.fontInfo ? page.fontInfo.name : ""
                fontFamily: page.fontInfo ? page.fontInfo.name : ""
                fontSize: 20
                color: ThemeSwitch.theme.appBarForeground
                elide: Text.ElideRight
                Layout.fillWidth: true
                Layout.leftMargin: 8
            }
            CompareButton {
                objectName: "compareAction"
                method: page.fontInfo ? page.fontInfo.method : ""
            }
            IconButton {
                objectName: "bundleAction"
                glyph: "\ue2c4" // file_download
                toolTipText: qsTr("Bundle into a Flutter project…")
                onClicked: page.openBundlePage()
            }
            IconButton {
                objectName: "favoriteButton"
                contentItem: FavoriteIcon {
                    isFavorite: page.isFavorite
                    size: 24
                    activeHeartColor: "white"
                }
                toolTipText: page.isFavorite ? qsTr("Remove from favourites") : qsTr("Add to favourites")
                onClicked: Favorites.toggle(page.fontInfo.method)
            }
        }
    }

    ListView {
        id: list
        objectName: "detailList"

        // Styles and pairings side by side in a wide window, as the family lists lay cards.
        readonly property int columns: BrowserRules.cardColumns(width)

        anchors.fill: parent
        clip: true
        model: DetailPageRules.inColumns(page.rows, columns)
        // A few screens ahead, so fast flicks find cards already laid out.
        cacheBuffer: 1200
        ScrollBar.vertical: ScrollBar {}

        // Qt 6.4's qmllint sees no outer id in a delegate or in the components inside it;
        // marked bound, the row's loader could not build its own components (Qt refuses).
        // qmllint disable unqualified
        delegate: Loader {
            id: row

            required property var modelData
            required property int index

            width: ListView.view.width
            readonly property real cellWidth: width / list.columns
            sourceComponent: modelData.kind === "header" ? headerComponent
                           : modelData.kind === "variant" ? variantComponent
                           : modelData.kind === "pairing" ? pairingComponent
                           : gapComponent

            Component {
                id: headerComponent
                FontLabel {
                    objectName: "sectionHeader"
                    text: row.modelData.values[0].toUpperCase()
                    fontFamily: "Bebas Neue"
                    fontSize: DetailPageRules.headerSize(FontProperties.fontSize)
                    leftPadding: 20
                    rightPadding: 20
                    topPadding: 10
                    elide: Text.ElideRight
                }
            }
            Component {
                id: variantComponent
                Row {
                    Repeater {
                        model: row.modelData.values
                        VariantCell {
                            required property string modelData
                            width: row.cellWidth
                            variant: modelData
                            fontInfo: page.fontInfo
                        }
                    }
                }
            }
            Component {
                id: pairingComponent
                Row {
                    Repeater {
                        model: row.modelData.values
                        PairingCell {
                            required property string modelData
                            width: row.cellWidth
                            pairingFamily: modelData
                            fontInfo: page.fontInfo
                        }
                    }
                }
            }
            Component {
                id: gapComponent
                Item {
                    implicitHeight: 30 + separator.implicitHeight
                    MenuSeparator {
                        id: separator
                        y: 30
                        width: parent.width
                    }
                }
            }
        }
        // qmllint enable unqualified
    }

    footer: BottomDetailPropertiesBar {
        objectName: "styleBar"
        expanded: page.startExpanded
    }
}
