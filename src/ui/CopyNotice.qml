import QtQuick
import QtQuick.Controls
import QtQuick.Layouts

import Glyphwick

// The notice at the bottom of the window after a snippet was copied: the clipboard-check
// icon and the copied text, for `duration` ms. Copies made while one shows wait their turn.
Item {
    id: root

    property int duration: 3000
    property string shownText
    readonly property bool showing: popupLoader.item !== null && popupLoader.item.visible
    property var queue: []

    signal noticeShown(string text)

    function show(text) {
        queue.push(text)
        if (!showing)
            showNext()
    }

    function showNext() {
        if (queue.length === 0)
            return
        shownText = queue.shift() + "\ncopied to clipboard"
        popupLoader.active = true
        popupLoader.item.open()
        timer.restart()
        noticeShown(shownText)
    }

    anchors.fill: parent

    Connections {
        target: Snippets
        function onCopied(text) { root.show(text) }
    }

    Timer {
        id: timer
        interval: root.duration
        onTriggered: popupLoader.item.close()
    }

    // Built at the first copy: hidden, its text would still be laid out before the first frame.
    Loader {
        id: popupLoader
        active: false
        sourceComponent: Popup {
            id: popup
            objectName: "copyNoticePopup"

            readonly property color foreground: ThemeSwitch.dark ? "#000000" : "#FFFFFF"

            parent: Overlay.overlay
            x: 0
            // implicitHeight: a popup reaching past the window is shortened, which would stick.
            y: parent ? parent.height - implicitHeight : 0
            width: parent ? parent.width : 0
            padding: 14
            leftPadding: 16
            rightPadding: 16
            modal: false
            focus: false
            closePolicy: Popup.NoAutoClose

            onClosed: root.showNext()

            enter: Transition { NumberAnimation { property: "opacity"; from: 0; to: 1; duration: 150 } }
            exit: Transition { NumberAnimation { property: "opacity"; from: 1; to: 0; duration: 150 } }

            background: Rectangle {
                color: ThemeSwitch.dark ? "#F5F5F5" : "#323232"
            }

            contentItem: RowLayout {
                spacing: 20

                Label {
                    objectName: "copyNoticeIcon"
                    text: "\u{F014E}" // clipboard-check
                    font.family: IconFont.community
                    font.pixelSize: 24
                    color: popup.foreground
                    Layout.alignment: Qt.AlignTop
                }
                Label {
                    objectName: "copyNoticeText"
                    text: root.shownText
                    textFormat: Text.PlainText
                    wrapMode: Text.WrapAtWordBoundaryOrAnywhere
                    color: popup.foreground
                    Layout.fillWidth: true
                }
            }
        }
    }
}
