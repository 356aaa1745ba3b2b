import QtQuick
import QtQuick.Controls
import QtTest

import Glyphwick

// Tool tips as on the desktop: shown on hover, gone at a press and not back until the
// pointer has left and returned.
TestCase {
    id: testCase
    name: "PointerHabits"
    width: 420
    height: 300
    visible: true
    when: windowShown

    Component {
        id: buttonComponent
        IconButton {
            x: 100
            y: 100
            glyph: "\ue8b6"
            toolTipText: "Close the search"
            hoverEnabled: true // as on a desktop with a mouse; the offscreen platform has none
        }
    }

    function init() { failOnWarning(/Binding loop/) }

    // The shared tool tip popup, shown with `text`.
    function toolTipShown(text) {
        const overlay = testCase.Overlay.overlay
        for (let i = 0; i < overlay.children.length; ++i) {
            const child = overlay.children[i]
            if (child.visible && child.opacity > 0 && hasText(child, text))
                return true
        }
        return false
    }
    function hasText(item, text) {
        if (item.text === text)
            return true
        for (let i = 0; i < item.children.length; ++i) {
            if (hasText(item.children[i], text))
                return true
        }
        return false
    }

    function test_pressHidesTheTip() {
        const button = createTemporaryObject(buttonComponent, testCase)
        mouseMove(button, button.width / 2, button.height / 2)
        tryVerify(() => toolTipShown("Close the search"), 3000, "shown on hover")
        mousePress(button)
        tryVerify(() => !toolTipShown("Close the search"), 2000, "hidden at the press")
        mouseRelease(button)
        // Still over the button, it stays hidden.
        mouseMove(button, button.width / 2 + 1, button.height / 2)
        wait(800)
        verify(!toolTipShown("Close the search"))
        // Away and back: the tip comes again; away, it goes.
        mouseMove(testCase, 10, 10)
        mouseMove(button, button.width / 2, button.height / 2)
        tryVerify(() => toolTipShown("Close the search"), 3000, "shown again after leaving")
        mouseMove(testCase, 10, 10)
        tryVerify(() => !toolTipShown("Close the search"), 2000, "hidden when the pointer leaves")
    }
}
