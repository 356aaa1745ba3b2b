import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Controls.Material.impl

import Glyphwick

// The style's switch in the look's switch colours. The style takes a switch's colours from
// its theme and accent alone, so the indicator is the style's, with those colours chosen here.
Switch {
    id: control

    // The thumb's colour while on, where the switch gives one; it wins over the look's thumb.
    property color checkedColor

    readonly property color thumbColor: {
        const theme = ThemeSwitch.theme
        if (!enabled)
            return theme.switchThumb.valid ? theme.switchThumb : Material.switchDisabledHandleColor
        if (checked && checkedColor.valid)
            return checkedColor
        if (theme.switchThumb.valid)
            return theme.switchThumb
        return checked ? Material.switchCheckedHandleColor : Material.switchUncheckedHandleColor
    }
    readonly property color trackColor: {
        const theme = ThemeSwitch.theme
        if (theme.switchTrack.valid)
            return theme.switchTrack
        if (!enabled)
            return Material.switchDisabledTrackColor
        return checked ? Material.switchCheckedTrackColor : Material.switchUncheckedTrackColor
    }

    FocusFrame { shown: control.visualFocus }

    // Unset, the accent (ripple, the style's checked track) is the window's.
    Material.accent: checkedColor.valid ? checkedColor : undefined

    // The style's SwitchIndicator, whose colours cannot be set from outside.
    // The ripple follows the thumb's animated position, which only its id reaches; the item
    // is built at once, as it always was.
    indicator: Item { // qmllint disable deferred-property-id
        implicitWidth: 38
        implicitHeight: 32
        x: control.text ? (control.mirrored ? control.width - width - control.rightPadding : control.leftPadding)
                        : control.leftPadding + (control.availableWidth - width) / 2
        y: control.topPadding + (control.availableHeight - height) / 2

        Rectangle {
            objectName: "switchTrack"
            width: parent.width
            height: 14
            radius: height / 2
            y: parent.height / 2 - height / 2
            color: control.trackColor
        }

        Rectangle {
            id: thumb
            objectName: "switchThumb"
            x: Math.max(0, Math.min(parent.width - width, control.visualPosition * parent.width - (width / 2)))
            y: (parent.height - height) / 2
            width: 20
            height: 20
            radius: width / 2
            color: control.thumbColor

            Behavior on x {
                enabled: !control.pressed
                SmoothedAnimation { duration: 300 }
            }
            // The style's shadow is a shader layer, which the software renderer draws as
            // nothing, taking the thumb with it.
            layer.enabled: GraphicsInfo.api !== GraphicsInfo.Software
            layer.effect: ElevationEffect { elevation: 1 }
        }

        Ripple {
            x: thumb.x + thumb.width / 2 - width / 2
            y: thumb.y + thumb.height / 2 - height / 2
            width: 28; height: 28
            pressed: control.pressed
            active: control.enabled && (control.down || control.visualFocus || control.hovered)
            color: control.checked ? control.Material.highlightedRippleColor : control.Material.rippleColor
        }
    }
}
