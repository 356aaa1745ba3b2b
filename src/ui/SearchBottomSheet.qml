pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import QtQuick.Layouts

import Glyphwick

// The information sheet of one family: a modal sheet from the bottom edge, closed by a tap
// outside, a downward drag or Esc. It measures its content four times after it opens and
// grows to fit; pages it opens are pushed by its host (SheetHost).
Drawer {
    id: root
    objectName: "infoSheet"

    property var fontInfo
    // Opens and closes without the slide (when it comes back under a closed page).
    property bool instant: false
    // Width of the gap before the first chip, centring chips that fit.
    property real chipOffset: 0
    // The card area with the 8 pixels around the card.
    property real sheetHeight: 130
    readonly property bool isFavorite: Favorites.entries.indexOf(fontInfo.method) >= 0
    property bool alive: true

    signal pushRequested(url url, var properties)

    function closeNow() {
        instant = true
        close()
    }

    // Shows again as it was left, without the slide.
    function reopenNow() {
        instant = true
        alive = true
        open()
    }

    function openDetail() {
        pushRequested(Qt.resolvedUrl("DetailPage.qml"), { fontInfo: root.fontInfo })
    }

    function openMainPage(title, category, coverage, designer) {
        pushRequested(Qt.resolvedUrl("MainPage.qml"), {
            checkUpgrade: false, title: title,
            categoryFilter: category, coverageFilter: coverage, designerFilter: designer
        })
    }

    function updateSize() {
        if (!alive)
            return
        const free = chipStrip.width - chipRow.width
        if (free > 0)
            chipOffset = free / 2
        sheetHeight = upperBox.height + 85 + 45
    }

    edge: Qt.BottomEdge
    // Centred at a readable width in a wide window.
    width: parent ? BrowserRules.readableWidth(parent.Window.width) : 0
    x: parent ? (parent.Window.width - width) / 2 : 0
    // May take more than half of the window, never more than all of it.
    height: Math.min(sheetHeight, parent ? parent.Window.height : sheetHeight)
    modal: true
    dragMargin: 0 // opened only by the host
    focus: true
    padding: 0
    // Plain backgrounds: the style's elevation shadow is a shader layer, which the
    // software renderer (offscreen screenshots) draws as nothing.
    background: Rectangle { color: ThemeSwitch.theme.pageBackground }
    Overlay.modal: Scrim { animated: !root.instant }

    // A popup runs its transitions even when they are disabled (Qt 6.4): an instant one
    // takes no time instead.
    enter: Transition {
        NumberAnimation { property: "position"; to: 1.0; duration: root.instant ? 0 : 250; easing.type: Easing.OutCubic }
    }
    exit: Transition {
        NumberAnimation { property: "position"; to: 0.0; duration: root.instant ? 0 : 200; easing.type: Easing.InCubic }
    }

    onAboutToHide: alive = false
    onOpened: instant = false

    // The only measurements: later changes of the content's size are not followed.
    Timer { interval: 1; running: true; onTriggered: root.updateSize() }
    Timer { interval: 500; running: true; onTriggered: root.updateSize() }
    Timer { interval: 1000; running: true; onTriggered: root.updateSize() }
    Timer { interval: 1500; running: true; onTriggered: root.updateSize() }

    Pane {
        id: card
        objectName: "sheetCard"
        anchors.fill: parent
        anchors.margins: 8
        padding: 0
        background: Rectangle {
            color: ThemeSwitch.theme.pageBackground
            radius: 4
            border.width: 1
            border.color: ThemeSwitch.theme.dividerColor
        }

        ColumnLayout {
            width: parent.width
            spacing: 0

            ColumnLayout {
                id: upperBox
                objectName: "upperBox"
                Layout.fillWidth: true
                spacing: 0

                // The strip and the variant blocks open the detail page, like the open button.
                Item {
                    Layout.fillWidth: true
                    implicitHeight: tapColumn.implicitHeight

                    MouseArea {
                        objectName: "upperTapArea"
                        anchors.fill: parent
                        cursorShape: Qt.PointingHandCursor
                        onClicked: root.openDetail()
                    }

                    ColumnLayout {
                        id: tapColumn
                        width: parent.width
                        spacing: 0

                        Item {
                            Layout.fillWidth: true
                            implicitHeight: 50

                            FontLabel {
                                objectName: "sheetName"
                                anchors.centerIn: parent
                                width: Math.min(implicitWidth, parent.width - 2 * 96)
                                text: root.fontInfo.name
                                fontFamily: root.fontInfo.name
                                fontSize: 20
                                elide: Text.ElideRight
                                color: ThemeSwitch.theme.textColor
                            }
                            IconButton {
                                objectName: "sheetFavoriteButton"
                                anchors.left: parent.left
                                anchors.verticalCenter: parent.verticalCenter
                                contentItem: FavoriteIcon { isFavorite: root.isFavorite }
                                toolTipText: root.isFavorite ? qsTr("Remove from favourites") : qsTr("Add to favourites")
                                onClicked: Favorites.toggle(root.fontInfo.method)
                            }
                            CompareButton {
                                objectName: "sheetCompareButton"
                                anchors.right: sheetOpenButton.left
                                anchors.verticalCenter: parent.verticalCenter
                                method: root.fontInfo.method
                                glyphColor: ThemeSwitch.theme.textColor
                            }
                            IconButton {
                                id: sheetOpenButton
                                objectName: "sheetOpenButton"
                                anchors.right: parent.right
                                anchors.verticalCenter: parent.verticalCenter
                                glyph: "\u{F06C2}" // arrow-right-box
                                iconFamily: IconFont.community
                                glyphColor: ThemeSwitch.theme.textColor
                                toolTipText: qsTr("Open all styles and pairings")
                                onClicked: root.openDetail()
                            }
                        }

                        // Only when the target google_fonts release lacks the family.
                        FontStateMark {
                            objectName: "sheetPackageMark"
                            Layout.alignment: Qt.AlignHCenter
                            Layout.maximumWidth: parent.width - 20
                            visible: packageNote.length > 0
                            families: [root.fontInfo.name]
                            maximumNoteWidth: parent.width - 20
                        }
                        Item { implicitHeight: 10 }

                        Repeater {
                            model: FontRules.bestVariants(root.fontInfo)
                            delegate: VariantBlock {
                                Layout.fillWidth: true
                                fontInfo: root.fontInfo
                            }
                        }

                        Item { implicitHeight: 10 }
                    }
                }

                CardInternalLine { Layout.fillWidth: true }

                Flickable {
                    id: chipStrip
                    objectName: "chipStrip"
                    Layout.fillWidth: true
                    Layout.leftMargin: 10
                    Layout.rightMargin: 10
                    implicitHeight: chipLine.height
                    contentWidth: chipLine.width
                    flickableDirection: Flickable.HorizontalFlick
                    boundsBehavior: Flickable.StopAtBounds
                    clip: true
                    ScrollBar.horizontal: ScrollBar { policy: ScrollBar.AsNeeded; height: 4 }

                    // A mouse wheel turns only up and down: either way moves the strip sideways,
                    // when there is more of it to see.
                    MouseArea {
                        objectName: "chipWheel"
                        anchors.fill: parent
                        acceptedButtons: Qt.NoButton
                        onWheel: wheel => {
                            const delta = wheel.pixelDelta.x !== 0 || wheel.pixelDelta.y !== 0
                                ? (wheel.pixelDelta.x || wheel.pixelDelta.y)
                                : (wheel.angleDelta.x || wheel.angleDelta.y) / 120 * 48
                            const end = Math.max(0, chipStrip.contentWidth - chipStrip.width)
                            if (end === 0) {
                                wheel.accepted = false
                                return
                            }
                            chipStrip.contentX = Math.max(0, Math.min(end, chipStrip.contentX - delta))
                        }
                    }

                    Row {
                        id: chipLine
                        Item {
                            width: Math.max(0, root.chipOffset)
                            height: 1
                        }
                        Row {
                            id: chipRow
                            objectName: "chipRow"
                            spacing: 5

                            BrowserChip {
                                objectName: "categoryChip"
                                visible: root.fontInfo.category.length > 0
                                text: root.fontInfo.category
                                chipColor: "#1E88E5" // blue 600
                                labelColor: "white"
                                onClicked: root.openMainPage(text, text, "", "")
                            }
                            Repeater {
                                model: root.fontInfo.coverage
                                delegate: BrowserChip {
                                    required property string modelData
                                    objectName: "scriptChip"
                                    text: FontRules.capitalizeFirst(modelData)
                                    labelSize: 11
                                    chipColor: ThemeSwitch.dark ? undefined : "#90CAF9" // blue 200
                                    labelColor: ThemeSwitch.dark ? "white" : Qt.rgba(0, 0, 0, 0.87)
                                    onClicked: root.openMainPage(text, "", modelData, "")
                                }
                            }
                        }
                    }
                }
            }

            CardInternalLine { Layout.fillWidth: true }
            Item { implicitHeight: 8 }

            SheetLowerBox {
                Layout.fillWidth: true
                fontInfo: root.fontInfo
                onDesignerRequested: name => root.openMainPage(name, "", "", name)
            }
        }
    }
}
