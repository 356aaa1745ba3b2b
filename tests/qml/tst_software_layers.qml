import QtQuick
import QtQuick.Controls
import QtQuick.Window
import QtTest

import Glyphwick

// Where the software renderer draws a window, an item drawn through its layer shows what it
// holds now: also when that changes in the frame it moves, and frames that leave it alone
// follow.
TestCase {
    id: testCase
    name: "SoftwareLayers"
    when: windowShown

    Component {
        id: windowComponent
        Window {
            property alias row: row
            property alias ticker: ticker
            width: 200
            height: 200
            visible: true
            color: "white"
            Item {
                id: row
                property alias fill: inner.color
                width: 100
                height: 40
                layer.enabled: true
                layer.onEnabledChanged: SoftwareLayers.keepImageCurrent(row)
                Component.onCompleted: SoftwareLayers.keepImageCurrent(row)
                Rectangle {
                    id: inner
                    anchors.fill: parent
                    color: "red"
                }
            }
            Rectangle {
                id: ticker
                x: 150
                width: 10
                height: 10
                color: "black"
            }
        }
    }

    Component {
        id: controlsWindow
        ApplicationWindow {
            width: 420
            height: 400
            visible: true
            Component.onCompleted: SoftwareLayers.keepRipplesInPlace(contentItem)
        }
    }
    Component { id: itemDelegate; ItemDelegate { text: "Row"; hoverEnabled: true; width: 300; x: 100; y: 300 } }
    Component { id: switchControl; Switch { hoverEnabled: true; x: 200; y: 300 } }
    Component { id: checkBox; CheckBox { hoverEnabled: true; x: 200; y: 300 } }

    // Pixels of the window's top-left corner, far from any control, that are not the page's.
    function strayPixels(window) {
        const image = grabImage(window.contentItem)
        const page = image.pixel(79, 79)
        let stray = 0
        for (let x = 0; x < 80; x += 5) {
            for (let y = 0; y < 80; y += 5)
                stray += image.pixel(x, y) === page ? 0 : 1
        }
        return stray
    }

    // The style's hover and press marks show on their control, and nowhere else.
    function test_ripplesInPlace_data() {
        return [ { tag: "item delegate", control: itemDelegate }, { tag: "switch", control: switchControl },
                 { tag: "check box", control: checkBox },
                 { tag: "under a resting pointer", control: itemDelegate, appears: true } ]
    }
    function test_ripplesInPlace(data) {
        const window = createTemporaryObject(controlsWindow, testCase)
        waitForRendering(window.contentItem)
        const before = grabImage(window.contentItem).pixel(104, 304)
        // The pointer first, then the control under it: a page opened where the pointer rests.
        if (data.appears)
            mouseMove(window.contentItem, 250, 320)
        const control = data.control.createObject(window.contentItem)
        if (!SoftwareLayers.drawnBySoftware(control))
            skip("the window is not drawn by the software renderer")
        if (!data.appears)
            mouseMove(control, control.width / 2, control.height / 2)
        tryVerify(() => control.hovered, 2000)
        wait(500) // the hover's fade; a grab draws the window
        compare(strayPixels(window), 0)
        if (data.control === itemDelegate)
            verify(grabImage(window.contentItem).pixel(104, 304) !== before, "no hover shown")
        mousePress(control, control.width / 2, control.height / 2)
        wait(150)
        compare(strayPixels(window), 0)
        mouseRelease(control, control.width / 2, control.height / 2)
    }

    function shown(window) {
        return grabImage(window.contentItem).pixel(50, 20)
    }
    // Frames that change nothing in the row.
    function otherFrames(window) {
        for (let i = 0; i < 3; ++i) {
            window.ticker.color = i % 2 ? "black" : "gray"
            waitForRendering(window.contentItem)
        }
    }

    function test_layerShowsItsNewContent() {
        const window = createTemporaryObject(windowComponent, testCase)
        waitForRendering(window.contentItem)
        if (!SoftwareLayers.drawnBySoftware(window.row))
            skip("the window is not drawn by the software renderer")
        otherFrames(window)
        compare(shown(window), Qt.color("red"))
        // Moved first (its layer is then due for an update), then what it holds.
        window.row.y = 4
        window.row.fill = "blue"
        waitForRendering(window.contentItem)
        otherFrames(window)
        compare(shown(window), Qt.color("blue"))
    }
}
