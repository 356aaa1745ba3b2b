import QtQuick
import QtQuick.Controls
import QtQuick.Layouts

import Glyphwick

// The notice at the bottom of the window after a snippet was copied: the clipboard-check
// icon and the copied text, for `duration` ms. Copies made while one shows wait their turn.
Item {
    id: root

    property int duration: 3000
    readonly property alias shownText: textLabel.text
    readonly property bool showing: popup.visible
    property var queue: []

    signal noticeShown(string text)

    function show(text) {
        queue.push(text)
        if (!popup.visible)
            showNext()
    }

    function showNext() {
        if (queue.length === 0)
            return
        textLabel.text = queue.shift() + "\ncopied to clipboard"
        popup.open()
        timer.restart()
        noticeShown(textLabel.text)
    }

    anchors.fill: parent

    // The copies read the FontProperties that the pages write (a separate object on Qt 6.4).
    Component.onCompleted: Snippets.fontProperties = FontProperties

    Connections {
        target: Snippets
        function onCopied(text) { root.show(text) }
    }

    Timer {
        id: timer
        interval: root.duration
        onTriggered: popup.close()
    }

    Popup {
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
                text: "\uF14C" // mdi clipboard-check
                font.family: "Material Design Icons"
                font.pixelSize: 24
                color: popup.foreground
                Layout.alignment: Qt.AlignTop
            }
            Label {
                id: textLabel
                objectName: "copyNoticeText"
                textFormat: Text.PlainText
                wrapMode: Text.WrapAtWordBoundaryOrAnywhere
                color: popup.foreground
                Layout.fillWidth: true
            }
        }
    }
}
