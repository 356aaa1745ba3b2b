import QtQuick
import QtQuick.Controls
import QtQuick.Layouts

import Glyphwick

// The notice after a snippet was copied: the clipboard-check icon and the copied text, for
// `duration` ms, just above the page's bottom bars. It takes no input, so a click on it
// reaches whatever lies beneath; a copy made while one shows replaces it at once and shows
// for the full time, so a run of copies never leaves the user waiting for the last one.
Item {
    id: root

    property int duration: 3000
    // The height of the bars at the bottom of the current page, which the notice stays above.
    property real bottomClearance: 0
    property string shownText
    readonly property bool showing: box.shown

    signal noticeShown(string text)

    function show(text) {
        shownText = text + "\ncopied to clipboard"
        box.shown = true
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
        onTriggered: box.shown = false
    }

    // In the overlay, so that it also shows over an open sheet; no handler in it, so it
    // swallows no press.
    Rectangle {
        id: box
        objectName: "copyNoticeBox"

        property bool shown: false
        readonly property color foreground: ThemeSwitch.dark ? "#000000" : "#FFFFFF"
        readonly property real margin: 8

        // The notice's own window's overlay: this box has no window until it is in there.
        parent: root.Overlay.overlay
        z: 1000
        width: parent ? Math.min(parent.width - 2 * margin, 600) : 0
        height: content.implicitHeight + 28
        x: parent ? (parent.width - width) / 2 : 0
        y: parent ? parent.height - root.bottomClearance - margin - height : 0
        radius: 4
        color: ThemeSwitch.dark ? "#F5F5F5" : "#323232"
        opacity: shown ? 1 : 0
        visible: opacity > 0

        Behavior on opacity { NumberAnimation { duration: 150 } }

        RowLayout {
            id: content
            anchors.fill: parent
            anchors.leftMargin: 16
            anchors.rightMargin: 16
            anchors.topMargin: 14
            anchors.bottomMargin: 14
            spacing: 20

            Label {
                objectName: "copyNoticeIcon"
                text: "\u{F014E}" // clipboard-check
                font.family: IconFont.community
                Accessible.ignored: true
                font.pixelSize: 24
                color: box.foreground
                Layout.alignment: Qt.AlignTop
            }
            Label {
                objectName: "copyNoticeText"
                text: root.shownText
                textFormat: Text.PlainText
                wrapMode: Text.WrapAtWordBoundaryOrAnywhere
                color: box.foreground
                Layout.fillWidth: true
            }
        }
    }
}
