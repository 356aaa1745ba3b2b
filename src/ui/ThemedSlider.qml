import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material

import Glyphwick

// The style's slider in the look's slider colours where it has them. The thumb and the
// active track follow the accent; the inactive track's strength is fixed in the style's
// background, which is redrawn here with the look's colour.
//
// The arrow keys, Page Up/Down, Home/End and the wheel move by whole steps of the slider's
// own kind: `step(value, steps)` gives the value to store, and `stepped` hands it to the owner,
// which writes it as it writes a drag. The style's own key steps add tenths of the range to
// a double, which lands beside the owner's rounding grid; dragging stays continuous.
Slider {
    id: control

    property var step: null
    // Steps per Page Up/Down.
    property int pageSteps: 5

    signal stepped(real value)

    function stepBy(steps) {
        // The step rule is each slider's own function value; a property cannot be typed as one.
        const v = step(value, steps) // qmllint disable type
        if (v !== value)
            stepped(v)
    }

    FocusFrame { shown: control.visualFocus }

    Material.accent: ThemeSwitch.theme.sliderActive.valid ? ThemeSwitch.theme.sliderActive : undefined

    Keys.onPressed: (event) => {
        if (!step)
            return
        const forward = mirrored ? -1 : 1
        // Far enough for either end of any range.
        const ends = 100000
        let steps = 0
        switch (event.key) {
        case Qt.Key_Right: steps = forward; break
        case Qt.Key_Left: steps = -forward; break
        case Qt.Key_Up: steps = 1; break
        case Qt.Key_Down: steps = -1; break
        case Qt.Key_PageUp: steps = pageSteps; break
        case Qt.Key_PageDown: steps = -pageSteps; break
        case Qt.Key_End: steps = ends; break
        case Qt.Key_Home: steps = -ends; break
        default: return
        }
        event.accepted = true
        stepBy(steps)
    }

    // Takes only the wheel; presses and hover reach the slider beneath.
    MouseArea {
        property real pendingDelta: 0

        anchors.fill: parent
        acceptedButtons: Qt.NoButton
        enabled: control.step !== null && control.enabled
        onWheel: (wheel) => {
            const d = wheel.angleDelta
            pendingDelta += d.y !== 0 ? (wheel.inverted ? -d.y : d.y) : d.x
            // One notch is 120; finer deltas (touchpads) add up to a notch.
            const steps = Math.trunc(pendingDelta / 120)
            if (steps !== 0) {
                pendingDelta -= steps * 120
                control.stepBy(steps)
            }
        }
    }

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
