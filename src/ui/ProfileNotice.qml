import QtQuick
import QtQuick.Controls
import QtQuick.Layouts

import Glyphwick

// Said once a run when the preferences cannot be written: which folder, and that changes
// made now are lost at the end of the run. It stays until dismissed, since a favourite
// marked later would otherwise vanish without a word.
Popup {
    id: notice
    objectName: "profileNotice"

    readonly property string message: qsTr("Preferences cannot be saved in %1. Changes made now will not be kept after Glyphwick closes.").arg(Settings.folder)

    parent: Overlay.overlay
    x: parent ? (parent.width - width) / 2 : 0
    y: 64 // below the app bar, whose buttons stay in reach
    width: parent ? Math.min(parent.width - 16, 640) : 0
    padding: 12
    modal: false
    focus: false
    closePolicy: Popup.NoAutoClose

    background: Rectangle {
        radius: 4
        color: ThemeSwitch.dark ? "#5D4037" : "#FFF3E0" // brown 700 / orange 50
        border.color: ThemeSwitch.dark ? "#FFB74D" : "#FB8C00" // orange 300 / orange 600
    }

    contentItem: RowLayout {
        spacing: 12
        Accessible.role: Accessible.AlertMessage
        Accessible.name: notice.message
        Label {
            objectName: "profileNoticeText"
            text: notice.message
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            color: ThemeSwitch.dark ? "#FFFFFF" : "#000000"
            Layout.fillWidth: true
        }
        Button {
            objectName: "profileNoticeDismiss"
            text: qsTr("Dismiss")
            flat: true
            onClicked: notice.close()
        }
    }
}
