import QtQuick
import QtQuick.Controls.Material
import QtQuick.Controls.Material.impl
import QtQuick.Templates as T

import Glyphwick

// The card of one family in the lists: name and category, the example text in the family
// (with the base font laid beneath it while the comparison is held), heart and copy
// buttons. A tap asks for the information sheet, a long press opens the menu from the bottom
// edge and a right click the same actions at the pointer.
T.ItemDelegate {
    id: root

    // The template, as the card gives its own background and content: the style's would be
    // replaced anyway.
    implicitWidth: Math.max(implicitBackgroundWidth + leftInset + rightInset,
                            implicitContentWidth + leftPadding + rightPadding)
    implicitHeight: Math.max(implicitBackgroundHeight + topInset + bottomInset,
                             implicitContentHeight + topPadding + bottomPadding)

    required property var fontInfo
    property string scriptFilter
    property bool fontDeferred: false // built ahead of the scroll, not on screen yet
    property bool tabStops: true // its controls are Tab stops (not while out of view)
    // Whether it and its buttons show a hover: not while the list scrolls under a resting
    // pointer, which would hover every card on its way and build and fade a ripple in each.
    property bool hoverShown: true
    readonly property bool hoverCue: hovered && hoverShown
    readonly property bool isBase: BaseFont.fontName === fontInfo.name
    readonly property bool isFavorite: Favorites.entries.indexOf(fontInfo.method) >= 0
    readonly property color captionColor: ThemeSwitch.theme.bodyMediumColor

    // The list's current card, which its keys act on.
    property bool current: false

    signal sheetRequested()

    property QtObject menu: null // a drawer or a menu; typed loosely so as not to load its type

    function openMenu() {
        if (menu)
            return // a long press and a right click may both ask
        // Named by file and made at the first long press: its types are not loaded with the list.
        const menuComponent = Qt.createComponent(Qt.resolvedUrl("LongPressMenu.qml"))
        menu = menuComponent.createObject(root, { fontName: root.fontInfo.name, showSetBase: true, destroyOnClose: true })
        // The card may be gone by the time the menu has faded out.
        menu.closed.connect(() => { if (root) root.menu = null })
        menu.open()
    }

    // The right click's menu, at the pointer (`x`, `y` in the card).
    function openMenuAt(x, y) {
        if (menu)
            return
        const menuComponent = Qt.createComponent(Qt.resolvedUrl("CardMenu.qml"))
        menu = menuComponent.createObject(root, { fontName: root.fontInfo.name, method: root.fontInfo.method, destroyOnClose: true })
        menu.closed.connect(() => { if (root) root.menu = null })
        menu.popup(x, y)
    }

    leftPadding: 8
    topPadding: 4
    rightPadding: 3
    bottomPadding: 14
    hoverEnabled: true
    // The list takes the keyboard and moves its current card; the cards and their buttons are
    // not stops of their own, or Tab would walk every card on screen.
    focusPolicy: Qt.NoFocus
    Accessible.name: fontInfo.name

    onClicked: sheetRequested()
    onPressAndHold: openMenu()

    // The style's press ripple, built at the card's first hover, press or keyboard focus:
    // a clipped ripple in every card cost the first frame more than all the cards' text.
    // A recycled card showing another family lets it go: a pointer resting over the list
    // while the wheel turns hovers every card that passes under it, and each one kept its
    // ripple (in the software renderer, an image the size of the card's diagonal squared).
    property bool rippleWanted: false
    readonly property bool rippleCue: down || hoverCue || visualFocus || current
    onRippleCueChanged: if (rippleCue) rippleWanted = true
    onFontInfoChanged: rippleWanted = rippleCue

    background: Rectangle {
        implicitHeight: root.Material.delegateHeight
        color: root.highlighted ? root.Material.listHighlightColor : "transparent"

        Loader {
            anchors.fill: parent
            active: root.rippleWanted
            // Qt 6.4's qmllint sees no outer id inside a component; marking the file's components
            // bound would forbid this loader, run in the deferred background, to build it.
            // qmllint disable unqualified
            sourceComponent: Ripple {
                objectName: "cardRipple"
                clip: true
                pressed: root.pressed
                anchor: root
                active: root.enabled && (root.down || root.visualFocus || root.hoverCue)
                color: root.Material.rippleColor
            }
            // qmllint enable unqualified
        }
    }

    // A column, not a layout: nothing here needs a layout's sizing, and every card builds it.
    // The parts place themselves against each other by id; the template has no content of
    // its own that building this at once would waste.
    contentItem: Column { // qmllint disable deferred-property-id
        Item {
            id: header
            // Room for the two buttons over the right end of the line.
            width: parent.width - 80
            // 10 above and below the line; the children are centred in it.
            height: Math.max(16, nameLabel.implicitHeight) + 20

            // Made for the base font's card only: in every card it would lay out its text.
            Loader {
                id: baseTag
                objectName: "baseTag"
                anchors.verticalCenter: parent.verticalCenter
                active: root.isBase
                visible: active
                sourceComponent: Rectangle {
                    width: baseLabel.implicitWidth + 10
                    height: 16
                    radius: 8
                    color: "#1E88E5"

                    T.Label {
                        id: baseLabel
                        anchors.centerIn: parent
                        text: qsTr("base")
                        font.pixelSize: 10
                        color: "white"
                    }
                }
            }
            T.Label {
                id: nameLabel
                objectName: "cardName"
                x: baseTag.visible ? baseTag.width + 7 : 0
                anchors.verticalCenter: parent.verticalCenter
                // The name keeps its width; only a very long one gives way to the category.
                width: Math.min(implicitWidth, Math.max(parent.width / 2,
                                                        parent.width - x - suffix.implicitWidth - stateMark.width))
                text: root.fontInfo.name
                textFormat: Text.PlainText
                font.pixelSize: 14
                font.weight: 500
                color: root.captionColor
                opacity: 0.6
                elide: Text.ElideRight
            }
            T.Label {
                id: suffix
                objectName: "cardCategory"
                x: nameLabel.x + nameLabel.width
                anchors.verticalCenter: parent.verticalCenter
                width: Math.max(0, Math.min(implicitWidth, parent.width - x - stateMark.width))
                text: " / " + root.fontInfo.category
                textFormat: Text.PlainText
                font.pixelSize: 14
                font.weight: 300
                color: root.captionColor
                opacity: 0.6
                elide: Text.ElideRight
            }
            // The sample's script and whether its font is there, after the category.
            FontStateMark {
                id: stateMark
                objectName: "fontStateMark"
                x: suffix.x + suffix.width + (width > 0 ? 8 : 0)
                anchors.verticalCenter: parent.verticalCenter
                labels: [sample]
                families: [root.fontInfo.name]
                // What the name and the font's state leave of the line.
                maximumNoteWidth: header.width - nameLabel.x - nameLabel.width - 8 - stateWidth
                textColor: root.captionColor
                tabStop: root.tabStops
                hoverShown: root.hoverShown
            }
        }

        // Both texts start at the same top-left corner; the block is as tall as the taller.
        Item {
            width: parent.width
            implicitHeight: Math.max(painted.implicitHeight, comparison.item ? (comparison.item as Item).implicitHeight : 0)

            Loader {
                id: comparison
                objectName: "comparison"
                width: parent.width
                active: FontProperties.showComparison
                sourceComponent: FontLabel {
                    objectName: "comparisonText"
                    text: FontProperties.exampleText
                    fontFamily: BaseFont.fontName
                    fontSize: FontProperties.fontSize
                    wrapMode: Text.Wrap
                    color: Qt.rgba(66 / 255, 165 / 255, 245 / 255, 0.5)
                }
            }
            // Knows the sample's font and its state; `painted` below draws it, so that no
            // family the list passes keeps a glyph cache after its card has gone.
            FontSource {
                id: sample
                objectName: "sampleText"
                width: parent.width
                sampleSource: FontProperties.exampleText
                fontCoverage: root.fontInfo.coverage || []
                scriptFilter: root.scriptFilter
                scriptSamples: true
                fontDeferred: root.fontDeferred
                fontFamily: root.fontInfo.name
                fontSize: FontProperties.fontSize
            }
            PaintedText {
                id: painted
                objectName: "paintedSample"
                width: parent.width
                text: sample.shownText
                font: sample.font
                // Every card on its way shows the same stand-in.
                shareLayout: sample.fontStatus === "loading"
                color: ThemeSwitch.theme.textColor
                opacity: sample.shownOpacity
                Accessible.role: Accessible.StaticText
                Accessible.name: text
            }
        }

        // The example text's characters this family has no glyphs for, once the facts are in.
        Label {
            readonly property string missing: FamilyFacts.loaded
                ? FamilyFacts.missingMark(root.fontInfo.name, FontProperties.exampleText) : ""
            objectName: "missingMark"
            visible: missing !== ""
            width: parent.width
            topPadding: 4
            text: qsTr("Not in this family: %1").arg(missing)
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            font.pixelSize: 12
            color: ThemeSwitch.dark ? "#EF9A9A" : "#C62828"
            Accessible.name: text
        }
    }

    FocusFrame {
        objectName: "currentFrame"
        anchors.margins: 2
        shown: root.current || root.visualFocus
    }

    // The desktop's way to the same menu. Takes only the right button, so that left presses
    // still reach the card and its buttons below.
    MouseArea {
        anchors.fill: parent
        acceptedButtons: Qt.RightButton
        onClicked: (mouse) => root.openMenuAt(mouse.x, mouse.y)
    }

    Row {
        anchors.top: parent.top
        anchors.topMargin: 4
        anchors.right: parent.right
        anchors.rightMargin: 5

        IconButton {
            objectName: "favoriteButton"
            focusPolicy: Qt.NoFocus
            implicitWidth: 36
            implicitHeight: 36
            padding: 0
            topInset: 0
            bottomInset: 0
            contentItem: FavoriteIcon { isFavorite: root.isFavorite }
            toolTipText: root.isFavorite ? qsTr("Remove from favourites") : qsTr("Add to favourites")
            hoverShown: root.hoverShown
            onClicked: Favorites.toggle(root.fontInfo.method)
        }
        IconButton {
            objectName: "copyButton"
            focusPolicy: Qt.NoFocus
            implicitWidth: 36
            implicitHeight: 36
            padding: 0
            topInset: 0
            bottomInset: 0
            glyph: "\ue14d" // content_copy
            glyphSize: 20
            glyphColor: ThemeSwitch.theme.faintIconColor
            toolTipText: qsTr("Copy the text style")
            hoverShown: root.hoverShown
            onClicked: Snippets.copyToClipboard(root.fontInfo)
        }
    }
}
