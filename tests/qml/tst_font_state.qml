import QtQuick
import QtQuick.Controls
import QtTest

import Glyphwick

// Cards say whether their family's font is there, from what the loopback server does with
// each file: drawn, not found, not a font, refused, no glyphs for the text, and back again.
TestCase {
    id: testCase
    name: "FontState"
    when: windowShown

    property var window: null
    property var page: null
    readonly property string arabicSample: "مرحبا بالعالم"

    Component { id: windowComponent; BrowserTestWindow {} }
    Component { id: mainPageComponent; MainPage {} }

    function init() {
        FontProperties.exampleText = "The quick brown fox"
        FontProperties.fontSize = 20
    }
    function cleanup() {
        window = null
        page = null
        fontStates.finish()
        for (const m of ["statedrawn", "statemissing", "statebroken", "statedigits", "stateblank"])
            Favorites.remove(m)
    }

    function openPage(fonts, properties) {
        window = createTemporaryObject(windowComponent, testCase)
        const props = Object.assign({ title: "States", sourceFonts: fonts }, properties || {})
        page = window.stack.push(mainPageComponent, props, StackView.Immediate)
        tryVerify(() => page.fonts.count > 0, 5000)
    }
    function card(family) {
        const l = findChild(page, "fontList")
        for (let i = 0; i < l.count; ++i) {
            const item = l.itemAtIndex(i)
            const c = item ? item.cellAt(0) : null
            if (c && c.fontInfo && c.fontInfo.name === family)
                return c
        }
        return null
    }
    function settled(family, status) {
        let c = null
        tryVerify(() => (c = card(family)) !== null, 5000, family + " has no card")
        const sample = findChild(c, "sampleText")
        tryVerify(() => sample.fontStatus === status, 10000,
                  family + ": " + sample.fontStatus + " " + sample.statusReason)
        return c
    }
    function markOf(c) { return findChild(c, "fontStateMark") }

    function test_states_data() {
        return [
            { tag: "served", family: "State Drawn", status: "drawn", label: "", retry: false },
            { tag: "404", family: "State Missing", status: "unavailable", label: "download failed", retry: true },
            { tag: "invalid bytes", family: "State Broken", status: "unavailable", label: "not a valid font file", retry: true },
            { tag: "no glyphs", family: "State Digits", status: "unavailable", label: "no glyphs for this text", retry: false },
            // Its character map covers the text, but it draws no ink (a colour font Qt cannot draw).
            { tag: "no ink", family: "State Blank", status: "unavailable", label: "no glyphs for this text", retry: false },
        ]
    }
    function test_states(data) {
        openPage(fontStates.start())
        const c = settled(data.family, data.status)
        const sample = findChild(c, "sampleText")
        const label = findChild(c, "fontStatusLabel")
        const retry = findChild(c, "retryButton")
        compare(label.visible, data.label !== "")
        if (data.label !== "")
            compare(label.text, data.label)
        compare(retry.visible, data.retry)
        compare(findChild(c, "paintedSample").opacity < 1, data.status === "unavailable")
        compare(findChild(c, "fontLoading").visible, false)
        if (data.label === "no glyphs for this text") // drawn in the fallback face, not as boxes or nothing
            verify(sample.font.family.indexOf("Glyphwick Face") < 0, sample.font.family)
        // The family can still be kept and copied.
        mouseClick(findChild(c, "favoriteButton"))
        verify(Favorites.entries.indexOf(c.fontInfo.method) >= 0)
    }

    // Not found at first; once the server has the file, the card's retry draws it.
    function test_retryAfterServerFixed() {
        openPage(fontStates.start())
        const c = settled("State Missing", "unavailable")
        fontStates.serveFont("State Missing")
        mouseClick(findChild(c, "retryButton"))
        settled("State Missing", "drawn")
        compare(findChild(c, "fontStatusLabel").visible, false)
    }

    // Refused connections read as offline; when the host answers again (here for the one card
    // retried), the other offline cards are fetched again by themselves.
    function test_offlineThenBack() {
        const fonts = fontStates.start()
        fontStates.stopServer()
        openPage(fonts)
        const drawn = settled("State Drawn", "unavailable")
        const other = settled("State Other", "unavailable")
        compare(findChild(drawn, "fontStatusLabel").text, "offline")
        compare(findChild(other, "fontStatusLabel").text, "offline")
        const before = fontStates.requestCount("State Other")
        fontStates.restartServer()
        mouseClick(findChild(drawn, "retryButton"))
        settled("State Drawn", "drawn")
        settled("State Other", "drawn")
        verify(fontStates.requestCount("State Other") > before)
    }

    // A family made for Arabic, whose font has no Latin, shows the Arabic sample with the
    // script's name; a Latin family keeps the user's text.
    function test_ownScript() {
        openPage(fontStates.start())
        const arabic = settled("State Arabic", "drawn")
        compare(findChild(arabic, "paintedSample").text, arabicSample)
        compare(findChild(arabic, "scriptLabel").text, "Arabic")
        verify(findChild(arabic, "scriptLabel").visible)
        const latin = settled("State Drawn", "drawn")
        compare(findChild(latin, "paintedSample").text, FontProperties.exampleText)
        compare(findChild(latin, "scriptLabel").visible, false)
    }

    // A page filtered by script names that script on every card and shows its sample in
    // each family's own face; a family whose face cannot be had shows the user's text, dimmed.
    function test_scriptFilterPage() {
        openPage(fontStates.start(), { coverageFilter: "arabic", title: "Arabic" })
        compare(page.fonts.count > 0, true)
        const l = findChild(page, "fontList")
        tryVerify(() => l.count === 2, 5000)
        for (const family of ["State Arabic", "State Missing"]) {
            let c = null
            tryVerify(() => (c = card(family)) !== null, 5000)
            compare(findChild(c, "scriptLabel").text, "Arabic", family)
        }
        settled("State Arabic", "drawn")
        compare(findChild(card("State Arabic"), "paintedSample").text, arabicSample)
        settled("State Missing", "unavailable")
        const missing = findChild(card("State Missing"), "paintedSample")
        compare(missing.text, FontProperties.exampleText)
        verify(missing.opacity < 1)
        compare(findChild(card("State Missing"), "scriptLabel").visible, false)
    }

    // Offline, every card offers its retry button. Tab walks only what shows: the list (its
    // ring on a card in view at once), the retry buttons of the cards on screen, the bars;
    // cards built ahead of the scroll are no Tab stops, and a stop half in view is scrolled in.
    function test_tabStopsShowAndAreOnScreen() {
        const fonts = fontStates.start()
        fontStates.stopServer()
        FontProperties.fontSize = 40
        window = createTemporaryObject(windowComponent, testCase, { width: 420, height: 460 })
        page = window.stack.push(mainPageComponent, { title: "States", sourceFonts: fonts }, StackView.Immediate)
        tryVerify(() => page.fonts.count === 7, 5000)
        const list = findChild(page, "fontList")
        tryVerify(() => card("State Drawn") && findChild(card("State Drawn"), "retryButton").visible, 10000)
        verify(list.count > 3 && list.contentHeight > list.height * 1.5, "cards below the fold")
        const content = window.contentItem
        findChild(page.header, "searchButton").forceActiveFocus(Qt.TabFocusReason)
        let retries = 0
        let sawList = false
        for (let i = 0; i < 14; ++i) {
            browserFixture.keyClick(window, Qt.Key_Tab)
            waitForRendering(list)
            const item = window.activeFocusItem
            verify(item, "step " + i)
            // The list's focus rests on its current row, which is no control.
            if (list.activeFocus && item.focusPolicy === undefined) {
                sawList = true
                const cell = list.cardItem(list.currentCard)
                verify(cell && cell.current, "the list shows its ring at once")
                const top = cell.mapToItem(list, 0, 0).y
                verify(top + cell.height > 0 && top < list.height, "on a card in view")
                continue
            }
            verify(item.visualFocus === true, item.objectName + " shows its ring")
            const top = item.mapToItem(content, 0, 0).y
            verify(top >= 0 && top + item.height <= content.height, item.objectName + " is in the window")
            if (item.objectName === "retryButton") {
                ++retries
                const inList = item.mapToItem(list, 0, 0).y
                verify(inList >= 0 && inList + item.height <= list.height, "a retry button is scrolled into the list's view")
            }
        }
        verify(sawList)
        verify(retries >= 1 && retries < 6, "retry stops: " + retries)
        FontProperties.fontSize = 20
    }

    // Tab rests on a card's retry button; the arrows then move the list's ring to another
    // card, and the keys act on that card: Return opens its sheet and fetches nothing again.
    function test_arrowsFromARetryButtonGiveTheKeysToTheList() {
        const fonts = fontStates.start()
        fontStates.stopServer()
        window = createTemporaryObject(windowComponent, testCase, { width: 420, height: 800 })
        page = window.stack.push(mainPageComponent, { title: "States", sourceFonts: fonts }, StackView.Immediate)
        tryVerify(() => page.fonts.count === 7, 5000)
        const list = findChild(page, "fontList")
        tryVerify(() => card("State Drawn") && findChild(card("State Drawn"), "retryButton").visible, 10000)
        findChild(page.header, "searchButton").forceActiveFocus(Qt.TabFocusReason)
        for (let i = 0; i < 6 && window.activeFocusItem.objectName !== "retryButton"; ++i)
            browserFixture.keyClick(window, Qt.Key_Tab)
        const retry = window.activeFocusItem
        compare(retry.objectName, "retryButton")
        let retried = false
        retry.clicked.connect(() => { retried = true })
        const before = list.currentCard
        browserFixture.keyClick(window, Qt.Key_Down)
        verify(list.currentCard !== before, "the ring moved")
        verify(!retry.activeFocus, "the retry button kept the keys")
        verify(list.activeFocus)
        browserFixture.keyClick(window, Qt.Key_Return)
        tryVerify(() => page.popupOpen, 2000)
        verify(!retried)
    }
}
