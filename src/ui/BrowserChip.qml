import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material

import Glyphwick

// A chip of the drawer and the information sheet: a flat, fully rounded button whose
// label, from the catalogue, is always plain text.
RoundButton {
    id: root

    // Undefined: the theme's chip colour (the dark theme's script chips).
    property var chipColor: undefined
    property color labelColor: ThemeSwitch.theme.textColor
    property real labelSize: 14

    implicitHeight: 32
    topInset: 0
    bottomInset: 0
    leftPadding: 12
    rightPadding: 12
    radius: height / 2
    Material.elevation: 0
    Material.background: chipColor
    focusPolicy: Qt.TabFocus

    // A plain rectangle: the style's button background is a shader layer, which the
    // software renderer (offscreen screenshots) draws as nothing.
    background: Rectangle {
        implicitHeight: 32
        radius: root.radius
        color: root.chipColor !== undefined ? root.chipColor : ThemeSwitch.theme.chipColor

        Rectangle {
            anchors.fill: parent
            radius: parent.radius
            color: root.labelColor
            opacity: root.pressed ? 0.2 : root.hovered ? 0.08 : 0
        }
    }

    Keys.onReturnPressed: clicked()
    Keys.onEnterPressed: clicked()

    FocusFrame {
        radius: height / 2
        shown: root.visualFocus
    }

    contentItem: Label {
        text: root.text
        textFormat: Text.PlainText
        font.pixelSize: root.labelSize
        color: root.labelColor
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
    }
}
