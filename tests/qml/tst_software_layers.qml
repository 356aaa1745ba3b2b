import QtQuick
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
