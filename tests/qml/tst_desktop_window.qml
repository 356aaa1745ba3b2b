import QtQuick
import QtQuick.Controls
import QtTest

import Glyphwick

// The family list as a desktop user drives it: a current card moved by the keys and kept in
// view, the comparison held by a key, and columns that follow the window's width.
TestCase {
    id: testCase
    name: "DesktopWindow"
    when: windowShown

    property var fixture: browserFixture.fonts("browser/fontlist.json")
    property var window: null

    Component { id: windowComponent; BrowserTestWindow {} }
    Component { id: mainPageComponent; MainPage {} }
    SignalSpy { id: copies; target: Snippets; signalName: "copied" }

    function openPage(width, height) {
        window = createTemporaryObject(windowComponent, testCase, { width: width, height: height })
        const page = window.stack.push(mainPageComponent, { title: "All", sourceFonts: fixture }, StackView.Immediate)
        tryVerify(() => findChild(page, "fontList").count > 0, 2000)
        waitForRendering(page)
        return page
    }

    function key(k, modifiers) { browserFixture.keyClick(window, k, modifiers || 0) }

    function inView(list, card) {
        const cell = list.cardItem(card)
        if (!cell)
            return false
        const top = cell.mapToItem(list, 0, 0).y
        return top >= -1 && top + cell.height <= list.height + 1
    }

    function init() {
        failOnWarning(/Binding loop/)
        browserFixture.keepServicesLocal()
        copies.clear()
    }
    function cleanup() { FontProperties.showComparison = false }

    function test_currentCardFollowsTheKeys() {
        const page = openPage(420, 360)
        const list = findChild(page, "fontList")
        list.forceActiveFocus()
        compare(list.currentCard, -1)
        key(Qt.Key_Down)
        compare(list.currentCard, 0, "the first key picks the first card in view")
        verify(list.cardItem(0).current)
        key(Qt.Key_Down)
        key(Qt.Key_Down)
        compare(list.currentCard, 2)
        verify(!list.cardItem(0).current)
        key(Qt.Key_End)
        compare(list.currentCard, page.fonts.count - 1)
        tryVerify(() => inView(list, list.currentCard), 2000, "the last card is scrolled into view")
        key(Qt.Key_Up)
        compare(list.currentCard, page.fonts.count - 2)
        verify(inView(list, list.currentCard))
        key(Qt.Key_Home)
        compare(list.currentCard, 0)
        tryVerify(() => inView(list, 0), 2000)
        key(Qt.Key_PageDown)
        verify(list.currentCard > 0)
        tryVerify(() => inView(list, list.currentCard), 2000, "a page down keeps the current card in view")

        // Ctrl+C copies the current card's snippet, as its copy button does.
        const name = page.fonts.fontInfoAt(list.currentCard).name
        key(Qt.Key_C, Qt.ControlModifier)
        compare(copies.count, 1)
        // A family the google_fonts release lacks is copied as an app font.
        const opening = GoogleFontsTarget.has(name) ? "GoogleFonts." : "TextStyle(fontFamily: '" + name + "'"
        verify(copies.signalArguments[0][0].indexOf(opening) === 0, copies.signalArguments[0][0])
        mouseClick(findChild(list.cardItem(list.currentCard), "copyButton"))
        compare(copies.count, 2)
        compare(copies.signalArguments[1][0], copies.signalArguments[0][0])

        // Enter opens its information sheet; Escape closes it and the keys act on the list again.
        key(Qt.Key_Return)
        tryVerify(() => findChild(window.Overlay.overlay, "sheetName") !== null, 2000)
        compare(findChild(window.Overlay.overlay, "sheetName").text, name)
        key(Qt.Key_Escape)
        tryVerify(() => !page.popupOpen, 2000)
        tryVerify(() => list.activeFocus, 2000)
        key(Qt.Key_Up)
        compare(page.fonts.fontInfoAt(list.currentCard + 1).name, name)
    }

    // Space held on the comparison button shows the base font while it is down, however often
    // the key repeats, and a release ends it.
    function test_heldKeyCompares() {
        const page = openPage(420, 500)
        const button = findChild(page, "compareButton")
        findChild(page, "fontList").forceActiveFocus()
        for (let i = 0; i < 6 && window.activeFocusItem !== button; ++i)
            key(Qt.Key_Tab)
        verify(window.activeFocusItem === button, "Tab reaches the comparison button")
        verify(button.visualFocus)
        for (const held of [Qt.Key_Space, Qt.Key_Return]) {
            browserFixture.keyPress(window, held)
            verify(FontProperties.showComparison)
            browserFixture.keyPress(window, held) // as a repeat would
            verify(FontProperties.showComparison)
            browserFixture.keyRelease(window, held)
            verify(!FontProperties.showComparison)
        }
        // Focus leaving while the key is down ends it too.
        browserFixture.keyPress(window, Qt.Key_Space)
        verify(FontProperties.showComparison)
        findChild(page, "fontList").forceActiveFocus()
        verify(!FontProperties.showComparison)
    }

    function test_columnsFollowTheWidth_data() {
        return [
            { tag: "phone width", width: 420, columns: 1 },
            { tag: "just under two cards", width: 719, columns: 1 },
            { tag: "two cards", width: 760, columns: 2 },
            { tag: "wide", width: 1280, columns: 3 },
        ]
    }
    function test_columnsFollowTheWidth(data) {
        const page = openPage(data.width, 700)
        const list = findChild(page, "fontList")
        compare(list.columns, data.columns)
        const row = list.itemAtIndex(0)
        let tallest = 0
        for (let c = 0; c < data.columns; ++c) {
            const cell = row.cellAt(c)
            verify(cell.visible)
            compare(cell.y, 0, "tops aligned")
            fuzzyCompare(cell.x, c * list.cardWidth, 0.5)
            verify(cell.width >= 360 && cell.width <= (data.columns === 1 ? data.width : 560), cell.width)
            compare(cell.fontInfo.name, page.fonts.fontInfoAt(c).name)
            tallest = Math.max(tallest, cell.height)
        }
        compare(row.height, tallest + 1, "the row is as tall as its tallest card")
        compare(list.itemAtIndex(1).firstCard, data.columns)

        // Back to one column keeps the first card in view.
        if (data.columns > 1) {
            window.width = 420
            tryCompare(list, "columns", 1)
            tryVerify(() => inView(list, 0))
        }
    }
}
