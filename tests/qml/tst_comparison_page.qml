import QtQuick
import QtQuick.Controls
import QtTest

import Glyphwick

// The comparison board page: columns on a wide window, rows on a narrow one; moving,
// removing, clearing, weights and the TextTheme copy, by keyboard where a user would.
TestCase {
    id: testCase
    name: "ComparisonPage"
    when: windowShown

    property var window: null

    Component { id: windowComponent; BrowserTestWindow {} }
    Component { id: pageComponent; ComparisonPage {} }

    SignalSpy { id: copiedSpy; target: Snippets; signalName: "copied" }

    function openBoard(width, height) {
        window = createTemporaryObject(windowComponent, testCase, { width: width, height: height })
        const page = window.stack.push(pageComponent, {}, StackView.Immediate)
        tryVerify(() => Catalogue.loaded, 5000)
        waitForRendering(page)
        return page
    }

    function panels(page) {
        const out = []
        for (let i = 0; i < ComparisonBoard.count; ++i) {
            const grid = findChild(page, "boardPanel").parent
            for (let c = 0; c < grid.children.length; ++c) {
                const item = grid.children[c]
                if (item.objectName === "boardPanel" && item.boardIndex === i)
                    out.push(item)
            }
        }
        return out
    }

    function init() {
        failOnWarning(/Binding loop/)
        ComparisonBoard.clear()
        for (const m of ["lato", "roboto", "lora"])
            verify(ComparisonBoard.add(m))
        copiedSpy.clear()
    }

    function cleanup() {
        ComparisonBoard.clear()
    }

    function test_layout_data() {
        return [
            { tag: "narrow: rows", width: 420, height: 800, wide: false },
            { tag: "full HD: columns", width: 1920, height: 1080, wide: true },
            { tag: "wider still: columns", width: 2560, height: 1080, wide: true },
        ]
    }
    function test_layout(data) {
        const page = openBoard(data.width, data.height)
        const shown = panels(page)
        compare(shown.length, 3)
        for (let i = 1; i < shown.length; ++i) {
            if (data.wide) {
                compare(shown[i].y, shown[0].y)
                verify(shown[i].x >= shown[i - 1].x + shown[i - 1].width)
            } else {
                compare(shown[i].x, shown[0].x)
                verify(shown[i].y >= shown[i - 1].y + shown[i - 1].height)
            }
        }
        compare(findChild(shown[0], "panelName").text, "Lato")
        compare(findChild(shown[0], "panelSample").text, FontProperties.exampleText)
        compare(findChild(shown[0], "panelSample").fontSize, FontProperties.fontSize)
        verify(!findChild(page, "emptyHint").visible)
    }

    function test_moveRemoveClearByKeyboard() {
        const page = openBoard(420, 800)
        const moveOn = findChild(panels(page)[0], "moveOnButton")
        moveOn.forceActiveFocus(Qt.TabFocusReason)
        keyClick(Qt.Key_Space)
        compare(ComparisonBoard.methods, ["roboto", "lato", "lora"])
        const remove = findChild(panels(page)[2], "removeButton")
        remove.forceActiveFocus(Qt.TabFocusReason)
        keyClick(Qt.Key_Space)
        compare(ComparisonBoard.methods, ["roboto", "lato"])
        verify(!findChild(panels(page)[0], "moveBackButton").enabled)
        verify(!findChild(panels(page)[1], "moveOnButton").enabled)
        const clear = findChild(page.header, "clearButton")
        clear.forceActiveFocus(Qt.TabFocusReason)
        keyClick(Qt.Key_Space)
        compare(ComparisonBoard.count, 0)
        verify(findChild(page, "emptyHint").visible)
        verify(!findChild(page.header, "copyThemeButton").enabled)
    }

    function test_weightItalicAndTheme() {
        const page = openBoard(1920, 1080)
        const panel = panels(page)[1] // Roboto
        const weightBox = findChild(panel, "weightBox")
        verify(weightBox.model.indexOf(700) >= 0)
        weightBox.forceActiveFocus(Qt.TabFocusReason)
        verify(weightBox.activeFocus)
        for (let i = 0; i < 9 && ComparisonBoard.weightAt(1) !== 700; ++i)
            keyClick(Qt.Key_Down)
        compare(ComparisonBoard.weightAt(1), 700)
        compare(findChild(panel, "panelSample").fontWeight, 700)
        const italic = findChild(panel, "italicBox")
        verify(italic.enabled)
        mouseClick(italic)
        verify(ComparisonBoard.italicAt(1))
        compare(findChild(panel, "panelSample").fontItalic, true)

        mouseClick(findChild(panel, "titleRole"))
        compare(ComparisonBoard.titleIndex, 1)
        mouseClick(findChild(panels(page)[2], "bodyRole"))
        compare(ComparisonBoard.bodyIndex, 2)
        verify(!findChild(panels(page)[1], "bodyRole").checked)

        mouseClick(findChild(page.header, "copyThemeButton"))
        compare(copiedSpy.count, 1)
        const text = copiedSpy.signalArguments[0][0]
        verify(text.indexOf("GoogleFonts.loraTextTheme(textTheme).copyWith(") >= 0, text)
        verify(text.indexOf("displayLarge: GoogleFonts.roboto(textStyle: textTheme.displayLarge, fontWeight: FontWeight.w700, fontStyle: FontStyle.italic),") >= 0, text)
    }

    // A family without an italic at the chosen weight offers none.
    function test_italicOnlyWhereTheFamilyHasOne() {
        ComparisonBoard.clear()
        ComparisonBoard.add("bebasNeue")
        ComparisonBoard.add("lato")
        const page = openBoard(420, 800)
        verify(!findChild(panels(page)[0], "italicBox").enabled)
        compare(findChild(panels(page)[0], "weightBox").model, [400])
    }
}
