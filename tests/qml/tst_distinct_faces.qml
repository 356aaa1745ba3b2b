import QtQuick
import QtQuick.Controls
import QtTest

import Glyphwick

// The home page over families drawn from distinct real files, scrolled far past what a
// small memory budget holds, so that fonts are unregistered and registered again on the way:
// every card on screen is drawn from its own family's file, going down and coming back up.
TestCase {
    id: testCase
    name: "DistinctFaces"
    when: windowShown

    property var window: null
    property var page: null
    property string exampleTextBefore: ""

    Component { id: windowComponent; BrowserTestWindow {} }
    Component { id: mainPageComponent; MainPage {} }

    function list() { return findChild(page, "fontList") }

    function init() {
        failOnWarning(/Binding loop/)
        FontProperties.fontSize = 20
    }
    function cleanup() {
        // Before the loader lets go of the faces the cards still draw.
        if (exampleTextBefore !== "")
            FontProperties.exampleText = exampleTextBefore
        exampleTextBefore = ""
        window = null
        page = null
        distinctFonts.finish()
    }

    // The wheel's momentum is over once the view stops moving. Not only when `moving` ends: a
    // flick that ends against the top while the rows above it change height (fonts arriving)
    // can leave the view flagged as flicking at rest, until the next wheel notch.
    function waitForRest(l) {
        let last = NaN
        let still = 0
        tryVerify(() => {
            if (!l.moving)
                return true
            if (l.dragging || l.contentY !== last) {
                last = l.contentY
                still = 0
                return false
            }
            return ++still >= 4
        }, 10000, "the view never came to rest")
    }

    // The cards wholly on screen once their fonts have settled, each checked against its file.
    function checkCardsOnScreen() {
        const l = list()
        waitForRest(l)
        tryVerify(() => WebFontLoader.pendingCount === 0, 10000)
        waitForRendering(l)
        let checked = 0
        let last = null
        for (let y = l.contentY + 1; y < l.contentY + l.height; y += 10) {
            const card = l.itemAt(l.width / 2, y)
            if (!card || card === last)
                continue
            last = card
            const sample = findChild(card, "sampleText")
            tryVerify(() => sample.fontReady, 5000, card.fontInfo.name + " never drawn")
            compare(distinctFonts.wrongFace(sample.font, card.fontInfo.name), "")
            ++checked
        }
        verify(checked >= 3, "cards checked: " + checked)
        return checked
    }

    function test_scrollDownAndBack_data() {
        return [
            // Room for about two files: nearly every step unregisters some.
            { tag: "tiny budget", budgetKiB: 60 },
            // Nothing unregistered for memory, only idle files beyond the few kept.
            { tag: "default budget", budgetKiB: 256 * 1024 },
        ]
    }
    function test_scrollDownAndBack(data) {
        const fonts = distinctFonts.start(120, data.budgetKiB)
        window = createTemporaryObject(windowComponent, testCase)
        page = window.stack.push(mainPageComponent, { title: "Distinct", sourceFonts: fonts }, StackView.Immediate)
        tryVerify(() => page.fonts.count === 120, 5000)
        checkCardsOnScreen()
        const l = list()
        // Down to the end, a few notches at a time, then back to the top.
        for (let guard = 0; !l.atYEnd && guard < 200; ++guard) {
            const before = l.contentY
            for (let i = 0; i < 4; ++i)
                mouseWheel(l, l.width / 2, l.height / 2, 0, -120)
            checkCardsOnScreen()
            if (l.contentY === before)
                break // as far as the wheel goes
        }
        verify(l.indexAt(l.width / 2, l.contentY + l.height - 2) >= 110,
               "last row on screen: " + l.indexAt(l.width / 2, l.contentY + l.height - 2) + " at " + l.contentY)
        for (let guard = 0; !l.atYBeginning && guard < 200; ++guard) {
            const before = l.contentY
            for (let i = 0; i < 6; ++i)
                mouseWheel(l, l.width / 2, l.height / 2, 0, 120)
            checkCardsOnScreen()
            if (l.contentY === before)
                break
        }
        compare(l.indexAt(l.width / 2, l.contentY + 1), 0, "the first row is not at the top")
    }

    // The files fetched before the page exists are those of the cards it shows at least half
    // of before any font has come. The guess from the window's size takes every sample for one
    // line: it covers what the page shows, and with one-line samples not a row more.
    function test_firstScreenGuess_data() {
        return [
            { tag: "narrow", width: 420, height: 800, text: "" },
            { tag: "two columns, short", width: 800, height: 500, text: "Hamburgefonts" },
            { tag: "wide and tall", width: 1500, height: 1000, text: "Hamburgefonts" },
            { tag: "two columns, samples of two lines", width: 800, height: 500, text: "" },
        ]
    }
    function test_firstScreenGuess(data) {
        exampleTextBefore = FontProperties.exampleText
        if (data.text !== "")
            FontProperties.exampleText = data.text
        const fonts = distinctFonts.start(120, 256 * 1024, 5000)
        window = createTemporaryObject(windowComponent, testCase, { width: data.width, height: data.height })
        page = window.stack.push(mainPageComponent, { title: "Distinct", sourceFonts: fonts }, StackView.Immediate)
        tryVerify(() => page.fonts.count === 120, 5000)
        const l = list()
        waitForRendering(l)
        verify(WebFontLoader.pendingCount > 0, "the fonts arrived too soon")
        let shown = 0
        let oneLine = true
        for (; shown < page.fonts.count; ++shown) {
            const card = l.cardItem(shown)
            if (!card || card.mapToItem(l, 0, 0).y + card.height / 2 > l.height)
                break
            oneLine = oneLine && findChild(card, "paintedSample").lineCount === 1
        }
        const guess = BrowserRules.firstScreenCards(Qt.size(data.width, data.height))
        verify(guess >= shown, `${guess} guessed, ${shown} shown`)
        if (oneLine)
            verify(guess <= shown + l.columns, `${guess} guessed, ${shown} shown`)
    }

    // Fonts arrive while the pointer rests on a card low on the screen: the cards above it
    // change height as their faces replace the fallback, and that card stays under the pointer.
    function test_cardUnderPointerStaysWhileFontsArrive() {
        const fonts = distinctFonts.start(120, 256 * 1024, 400)
        window = createTemporaryObject(windowComponent, testCase)
        page = window.stack.push(mainPageComponent, { title: "Distinct", sourceFonts: fonts }, StackView.Immediate)
        tryVerify(() => page.fonts.count === 120, 5000)
        const l = list()
        l.contentY = 300 // room to move either way: at the top, the view cannot follow a shrink
        waitForRendering(l)
        verify(WebFontLoader.pendingCount > 0, "the fonts arrived before the pointer rested")
        mouseMove(l, l.width / 2, l.height - 150)
        const card = l.itemAt(l.width / 2, l.contentY + l.height - 150)
        verify(card)
        const row = card.index
        const top = card.mapToItem(l, 0, 0).y
        const heights = {}
        for (let r = 0; r < row; ++r) {
            if (l.itemAtIndex(r))
                heights[r] = l.itemAtIndex(r).height
        }
        tryVerify(() => WebFontLoader.pendingCount === 0, 10000)
        waitForRendering(l)
        let changed = 0
        for (const r in heights)
            changed += l.itemAtIndex(r) && l.itemAtIndex(r).height !== heights[r] ? 1 : 0
        verify(changed > 0, "no card above changed its height: nothing was shown")
        compare(l.itemAt(l.width / 2, l.contentY + l.height - 150).index, row)
        compare(card.mapToItem(l, 0, 0).y, top)
    }

    // The same at the top of the list, as a window opens under a resting pointer: the list
    // stays at its top, its first card whole, while the cards below it change height.
    function test_listAtItsTopStaysThereWhileFontsArrive() {
        const fonts = distinctFonts.start(120, 256 * 1024, 400)
        window = createTemporaryObject(windowComponent, testCase)
        page = window.stack.push(mainPageComponent, { title: "Distinct", sourceFonts: fonts }, StackView.Immediate)
        tryVerify(() => page.fonts.count === 120, 5000)
        const l = list()
        waitForRendering(l)
        verify(WebFontLoader.pendingCount > 0, "the fonts arrived before the pointer rested")
        mouseMove(l, l.width / 2, l.height - 150)
        const first = l.itemAtIndex(0)
        const heights = []
        for (let r = 0; l.itemAtIndex(r); ++r)
            heights.push(l.itemAtIndex(r).height)
        tryVerify(() => WebFontLoader.pendingCount === 0, 10000)
        waitForRendering(l)
        verify(heights.some((h, r) => l.itemAtIndex(r) && l.itemAtIndex(r).height !== h),
               "no card changed its height: nothing was shown")
        compare(l.contentY, l.originY)
        compare(first.mapToItem(l, 0, 0).y, 0)
    }
}
