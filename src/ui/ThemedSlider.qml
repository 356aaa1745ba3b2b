import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material

import Glyphwick

// The style's slider in the look's slider colours where it has them. The thumb and the
// active track follow the accent; the inactive track's strength is fixed in the style's
// background, which is redrawn here with the look's colour.
Slider {
    id: control

    Material.accent: ThemeSwitch.theme.sliderActive.valid ? ThemeSwitch.theme.sliderActive : undefined

    background: Rectangle {
        readonly property color accent: control.Material.accentColor

        x: control.leftPadding + (control.horizontal ? 0 : (control.availableWidth - width) / 2)
        y: control.topPadding + (control.horizontal ? (control.availableHeight - height) / 2 : 0)
        implicitWidth: control.horizontal ? 200 : 48
        implicitHeight: control.horizontal ? 48 : 200
        width: control.horizontal ? control.availableWidth : 4
        height: control.horizontal ? 4 : control.availableHeight
        scale: control.horizontal && control.mirrored ? -1 : 1
        color: !control.enabled ? control.Material.sliderDisabledColor
             : ThemeSwitch.theme.sliderInactive.valid ? ThemeSwitch.theme.sliderInactive
             : Qt.rgba(accent.r, accent.g, accent.b, 0.33)

        Rectangle {
            x: control.horizontal ? 0 : (parent.width - width) / 2
            y: control.horizontal ? (parent.height - height) / 2 : control.visualPosition * parent.height
            width: control.horizontal ? control.position * parent.width : 4
            height: control.horizontal ? 4 : control.position * parent.height
            color: control.enabled ? parent.accent : control.Material.sliderDisabledColor
        }
    }
}
