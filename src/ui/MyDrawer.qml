pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts

import Glyphwick

// The home page's navigation drawer: category and script chips opening filtered pages,
// the favourites and settings pages, and the light/dark switch.
Drawer {
    id: root

    // Opens without the slide (when it comes back under a closed page).
    property bool instant: false

    // A page to open above the home page; `keepOpen` for chips, whose pages return to
    // the home page with the drawer still open.
    signal pageRequested(url url, var properties, bool keepOpen)

    function switchTheme() {
        ThemeSwitch.changeBrightness(ThemeSwitch.dark ? ThemeSwitch.Light : ThemeSwitch.Dark)
    }

    function openFilteredPage(title, category, coverage) {
        pageRequested(Qt.resolvedUrl("MainPage.qml"), {
            checkUpgrade: false, title: title,
            categoryFilter: category, coverageFilter: coverage, designerFilter: ""
        }, true)
    }

    edge: Qt.LeftEdge
    width: Math.min(parent ? parent.Window.width * 0.85 : 304, 320)
    height: parent ? parent.Window.height : 0
    focus: true
    Overlay.modal: Scrim { animated: !root.instant }

    background: Rectangle {
        color: ThemeSwitch.theme.primary
        Behavior on color { ColorAnimation { duration: 200 } }
    }

    // A popup runs its transitions even when they are disabled (Qt 6.4): an instant one
    // takes no time instead.
    enter: Transition {
        NumberAnimation { property: "position"; to: 1.0; duration: root.instant ? 0 : 250; easing.type: Easing.OutCubic }
    }
    exit: Transition {
        NumberAnimation { property: "position"; to: 0.0; duration: root.instant ? 0 : 200; easing.type: Easing.InCubic }
    }
    onOpened: instant = false
    onClosed: instant = false

    ColumnLayout {
        anchors.fill: parent
        anchors.leftMargin: 5
        anchors.rightMargin: 5
        anchors.topMargin: 10
        anchors.bottomMargin: 10
        spacing: 0

        Flickable {
            id: chipArea
            Layout.fillWidth: true
            Layout.fillHeight: true
            contentHeight: chipColumn.implicitHeight
            boundsBehavior: Flickable.StopAtBounds
            clip: true
            ScrollBar.vertical: ScrollBar {}

            Column {
                id: chipColumn
                width: chipArea.width
                spacing: 6

                component ChipFlow: Flow {
                    x: 8
                    width: chipColumn.width - 16
                    spacing: 5
                }

                // The order and style filters every main page's list follows.
                Row {
                    x: 8
                    spacing: 8
                    Label {
                        anchors.verticalCenter: parent.verticalCenter
                        text: qsTr("Sort")
                        color: "white"
                        font.pixelSize: 14
                    }
                    ComboBox {
                        id: sortBox
                        objectName: "sortBox"
                        // The style's shadow layers, drawn as nothing by the software renderer, take the box and its list with them.
                        Component.onCompleted: {
                            SoftwareLayers.keepDrawn(background)
                            SoftwareLayers.keepDrawn(popup.background)
                        }
                        width: chipColumn.width - 16 - x
                        model: BrowseOptions.sortKeys()
                        displayText: BrowseOptions.sortLabel(currentValue ?? "catalogue")
                        currentIndex: Math.max(0, model.indexOf(BrowseOptions.sortOrder))
                        Accessible.name: qsTr("Sort the lists by")
                        delegate: ItemDelegate {
                            required property string modelData
                            required property int index
                            width: sortBox.width
                            text: BrowseOptions.sortLabel(modelData)
                            highlighted: sortBox.highlightedIndex === index
                        }
                        onActivated: index => BrowseOptions.sortOrder = model[index]
                    }
                }

                component StyleChip: BrowserChip {
                    implicitHeight: 33
                    bottomInset: 1
                    checkable: true
                    labelSize: 12
                    chipColor: checked ? "white" : "#1565C0"
                    labelColor: checked ? "#0D47A1" : "white"
                    Accessible.checkable: true
                    Accessible.checked: checked
                }

                ChipFlow {
                    objectName: "styleChips"
                    Repeater {
                        model: [4, 8, 12]
                        delegate: StyleChip {
                            required property int modelData
                            text: qsTr("%1+ styles").arg(modelData)
                            checked: BrowseOptions.minStyles === modelData
                            // Again on the chosen count: any number of styles.
                            onClicked: BrowseOptions.minStyles = checked ? modelData : 0
                        }
                    }
                    StyleChip {
                        objectName: "variableChip"
                        text: qsTr("Variable")
                        checked: BrowseOptions.variableOnly
                        onClicked: BrowseOptions.variableOnly = checked
                    }
                    StyleChip {
                        objectName: "italicsChip"
                        text: qsTr("Has italics")
                        checked: BrowseOptions.italicsOnly
                        onClicked: BrowseOptions.italicsOnly = checked
                    }
                    StyleChip {
                        objectName: "coversChip"
                        text: qsTr("Covers my text")
                        checked: BrowseOptions.coversText
                        onClicked: BrowseOptions.coversText = checked
                    }
                }

                Rectangle {
                    width: parent.width
                    height: 1
                    color: Qt.rgba(1, 1, 1, 0.3)
                }

                ChipFlow {
                    objectName: "categoryChips"
                    Repeater {
                        model: FontRules.categoryList
                        delegate: BrowserChip {
                            required property string modelData
                            // 5 between chips, 6 between lines: the extra pixel is below.
                            implicitHeight: 33
                            bottomInset: 1
                            text: modelData
                            chipColor: "#1E88E5"
                            labelColor: "white"
                            onClicked: root.openFilteredPage(modelData, modelData, "")
                        }
                    }
                }

                Rectangle {
                    width: parent.width
                    height: 1
                    color: Qt.rgba(1, 1, 1, 0.3)
                }

                ChipFlow {
                    objectName: "scriptChips"
                    Repeater {
                        model: FontRules.coverageList
                        delegate: BrowserChip {
                            required property string modelData
                            implicitHeight: 33
                            bottomInset: 1
                            text: FontRules.capitalizeFirst(modelData)
                            labelSize: 11
                            chipColor: ThemeSwitch.dark ? undefined : "#90CAF9"
                            labelColor: ThemeSwitch.dark ? "white" : Qt.rgba(0, 0, 0, 0.87)
                            onClicked: root.openFilteredPage(text, "", modelData)
                        }
                    }
                }
            }
        }

        Item { implicitHeight: 5 }

        DrawerButton {
            objectName: "favoritesEntry"
            label: qsTr("Favorites")
            iconGlyph: "\ue87d" // favorite
            onClicked: root.pageRequested(Qt.resolvedUrl("FavoritesPage.qml"), {}, false)
        }
        DrawerButton {
            objectName: "comparisonEntry"
            label: ComparisonBoard.count > 0 ? qsTr("Comparison (%1)").arg(ComparisonBoard.count) : qsTr("Comparison")
            iconGlyph: "\ue8ec" // view_column
            onClicked: root.pageRequested(Qt.resolvedUrl("ComparisonPage.qml"), {}, false)
        }
        DrawerButton {
            objectName: "settingsEntry"
            label: qsTr("Settings")
            iconGlyph: "\ue8b8" // settings
            onClicked: root.pageRequested(Qt.resolvedUrl("settings/SettingsPage.qml"), {}, false)
        }

        Rectangle {
            Layout.fillWidth: true
            implicitHeight: 1
            color: Qt.rgba(1, 1, 1, 50 / 255)
        }

        Item { implicitHeight: 50 }

        // A press anywhere on the row and a flip of the switch both toggle the theme.
        ItemDelegate {
            objectName: "themeRow"
            Layout.fillWidth: true
            onClicked: root.switchTheme()

            contentItem: RowLayout {
                spacing: 5

                Label {
                    text: "\ue1ae" // brightness_medium
                    font.family: "Material Icons"
                    Accessible.ignored: true
                    font.pixelSize: 24
                    color: "white"
                }
                Label {
                    Layout.fillWidth: true
                    text: qsTr("Dark Mode")
                    font.pixelSize: 20
                    color: "white"
                }
                ThemedSwitch {
                    objectName: "darkSwitch"
                    checked: ThemeSwitch.dark
                    checkedColor: "#42A5F5"
                    Accessible.name: qsTr("Dark Mode")
                    onToggled: {
                        root.switchTheme()
                        checked = Qt.binding(() => ThemeSwitch.dark)
                    }
                }
            }
        }
    }
}
