import QtQuick

import Glyphwick

// The ring round the control that has the keyboard's focus, in a colour apart from every
// blue of both looks. Drawn over the control, just outside its edge where `outset` allows.
//     IconButton { FocusFrame { shown: parent.visualFocus } }
Rectangle {
    property bool shown: false
    property real outset: 0

    anchors.fill: parent
    anchors.margins: -outset
    visible: shown
    z: 100
    color: "transparent"
    radius: 4
    border.width: 2
    border.color: ThemeSwitch.theme.focusColor
}
