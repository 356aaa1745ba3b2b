import QtQuick
import QtQuick.Controls
// The button and the attached tool tip by their templates: the button gives its own size
// and content, and the style's ToolTip type then loads at the first hover.
import QtQuick.Templates as T

import Glyphwick

// The size slider and the press-and-hold comparison button below the family lists. It
// keeps nothing itself: it shows and writes the shared FontProperties.
Rectangle {
    id: root

    implicitHeight: 57
    color: ThemeSwitch.theme.bottomAppBarColor

    Rectangle {
        width: parent.width
        height: 1
        color: "#9E9E9E" // grey
    }

    // A row rather than a layout, as on the page it sits on.
    // At a readable width, centred, in a wide window.
    Row {
        width: BrowserRules.readableWidth(parent.width)
        height: parent.height - 1
        y: 1
        anchors.horizontalCenter: parent.horizontalCenter

        Item { width: 20; height: 1 }

        Column {
            width: 35
            anchors.verticalCenter: parent.verticalCenter

            T.Label {
                text: qsTr("size")
                color: ThemeSwitch.theme.bodyMediumColor
                opacity: 0.4
            }
            T.Label {
                objectName: "sizeValue"
                text: BrowserRules.sizeLabel(FontProperties.fontSize)
                textFormat: Text.PlainText
                color: ThemeSwitch.theme.textColor
            }
        }

        ThemedSlider {
            objectName: "sizeSlider"
            // What the fixed parts of the row leave.
            width: parent.width - 20 - 35 - 20 - compareButton.width - 15
            anchors.verticalCenter: parent.verticalCenter
            from: 10
            to: 50
            // Stays bound while dragged: with "intFontSize" the thumb jumps between whole sizes.
            value: FontProperties.fontSize
            Accessible.name: qsTr("Font size")
            onMoved: FontProperties.fontSize = BrowserRules.sliderFontSize(value, Settings.intFontSize)
            step: (v, steps) => BrowserRules.steppedFontSize(v, steps)
            onStepped: (v) => FontProperties.fontSize = v
        }

        Item { width: 20; height: 1 }

        // No ripple or highlight. The comparison follows `pressed`, which also ends when the
        // pointer leaves the button or the press is cancelled, so it never stays on; or a held
        // Space or Enter, ended by its release or by the focus going elsewhere.
        T.AbstractButton {
            id: compareButton
            objectName: "compareButton"
            implicitWidth: 32
            implicitHeight: 40
            anchors.verticalCenter: parent.verticalCenter
            focusPolicy: Qt.StrongFocus

            // A key held down repeats as presses and releases; only the first press and the
            // last release count, and the button's own Space handling never sees them.
            property bool keyHeld: false
            readonly property bool comparing: pressed || keyHeld
            function holdKey(event) {
                return event.key === Qt.Key_Space || event.key === Qt.Key_Return || event.key === Qt.Key_Enter
            }
            Keys.onPressed: event => {
                if (!holdKey(event))
                    return
                keyHeld = true
                event.accepted = true
            }
            Keys.onReleased: event => {
                if (!holdKey(event))
                    return
                if (!event.isAutoRepeat)
                    keyHeld = false
                event.accepted = true
            }
            onActiveFocusChanged: if (!activeFocus) keyHeld = false
            onComparingChanged: FontProperties.showComparison = comparing

            FocusFrame { shown: compareButton.visualFocus }
            contentItem: T.Label {
                text: "\ue3b9" // compare
                font.family: "Material Icons"
                Accessible.ignored: true
                font.pixelSize: 24
                color: ThemeSwitch.theme.textColor
                horizontalAlignment: Text.AlignHCenter
                verticalAlignment: Text.AlignVCenter
            }
            // As on the icon buttons: a press spends the tip until the pointer leaves.
            property bool toolTipSpent: false
            onHoveredChanged: if (!hovered) toolTipSpent = false
            T.ToolTip.visible: (hovered || visualFocus) && !comparing && !toolTipSpent
            T.ToolTip.delay: 600
            T.ToolTip.text: qsTr("Hold to compare with the base font")
            Accessible.name: T.ToolTip.text
            onPressedChanged: if (pressed) toolTipSpent = true
        }

        Item { width: 15; height: 1 }
    }
}
