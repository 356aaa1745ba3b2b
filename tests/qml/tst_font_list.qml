import QtQuick
import QtQuick.Controls
import QtQuick.Templates as T
import QtTest

import Glyphwick

// The home page's list over the shipped catalogue, driven by keys and the wheel: whatever
// searches, closings and filter pages come before, every card built stands for its own row.
TestCase {
    id: testCase
    name: "FontList"
    when: windowShown

    property var window: null
    property var page: null
    property string copied

    Component { id: windowComponent; BrowserTestWindow {} }
    Component { id: mainPageComponent; MainPage {} }
    Connections {
        target: Snippets
        function onCopied(text) { testCase.copied = text }
    }

    function list() { return findChild(page, "fontList") }
    function field() { return findChild(page.header, "searchField") }

    function openHome() {
        browserFixture.keepServicesLocal()
        window = createTemporaryObject(windowComponent, testCase)
        page = window.stack.push(mainPageComponent, { checkUpgrade: true, title: "Glyphwick" }, StackView.Immediate)
        tryVerify(() => Catalogue.loaded && page.fonts.count > 100, 5000)
        waitForRendering(page)
    }

    function key(k, modifiers) { browserFixture.keyClick(window, k, modifiers || 0) }

    // Ctrl+F, select what the field holds, type, Esc: as a user searches.
    function searchAndEscape(text) {
        key(Qt.Key_F, Qt.ControlModifier)
        tryVerify(() => field().activeFocus, 1000)
        key(Qt.Key_A, Qt.ControlModifier)
        browserFixture.keyClicks(window, text)
        compare(field().text, text)
        key(Qt.Key_Escape)
        verify(!page.isSearching)
    }

    function wheel(notches) {
        const l = list()
        for (let i = 0; i < Math.abs(notches); ++i)
            mouseWheel(l, l.width / 2, l.height / 2, 0, notches > 0 ? -120 : 120)
        waitForRendering(l)
    }

    // The cards on screen, in row order, each checked against the model's row. Recycled
    // cards wait in the view's pool with their last row, so the view is asked, not its children.
    function checkBuiltCards() {
        const l = list()
        for (let row = 0; row < page.fonts.count; ++row) {
            const item = l.itemAtIndex(row)
            if (!item)
                continue
            const expected = page.fonts.fontInfoAt(row)
            compare(item.index, row)
            compare(item.fontInfo.method, expected.method, "card at row " + row)
            compare(findChild(item, "cardName").text, expected.name, "name shown at row " + row)
        }
        const shown = []
        for (let y = l.contentY + 1; y < l.contentY + l.height; y += 20) {
            const item = l.itemAt(l.width / 2, y)
            if (item && (shown.length === 0 || shown[shown.length - 1].item !== item)) {
                verify(l.itemAtIndex(item.index) === item, "the card on screen at " + y + " is the view's own")
                shown.push({ row: item.index, item: item })
            }
        }
        return shown
    }

    // Every card on screen: its copy and heart buttons act on its own family. Returns the
    // names on screen.
    function checkCardButtons() {
        const l = list()
        l.cancelFlick() // the wheel's momentum would move the cards under the pointer
        waitForItemPolished(l)
        const names = []
        for (const s of checkBuiltCards()) {
            const expected = page.fonts.fontInfoAt(s.row)
            const copyButton = findChild(s.item, "copyButton")
            const heart = findChild(s.item, "favoriteButton")
            if (heart.mapToItem(l, 0, 0).y < 0 || copyButton.mapToItem(l, 0, copyButton.height).y > l.height)
                continue // cut off at the edge
            copied = ""
            mouseClick(copyButton)
            // A family the google_fonts release lacks is copied as an app font.
            verify(copied.startsWith(GoogleFontsTarget.has(expected.name) ? "GoogleFonts." + expected.method + "("
                                                                         : "TextStyle(fontFamily: '" + expected.name + "'"),
                   copied)
            mouseClick(heart)
            compare(Favorites.entries.filter(e => e !== ""), [expected.method])
            mouseClick(heart)
            compare(Favorites.entries.filter(e => e !== ""), [])
            names.push(expected.name)
        }
        verify(names.length > 2)
        return names
    }

    function init() {
        failOnWarning(/Binding loop/)
        FontProperties.fontSize = 20
        Settings.saveFavorites([])
        Favorites.load()
    }

    // The sequence a user reported: the second search and Esc left cards of the list's
    // top standing in rows further down.
    function test_repeatedSearchKeepsRows() {
        openHome()
        searchAndEscape("lato")
        wheel(6)
        checkCardButtons()
        wheel(-10)
        searchAndEscape("lato")
        wheel(6)
        // The wheel's momentum varies with timing, so not the same rows: rows of their own.
        checkCardButtons()
        // Later searches still find what they should.
        key(Qt.Key_F, Qt.ControlModifier)
        tryVerify(() => field().activeFocus, 1000)
        key(Qt.Key_A, Qt.ControlModifier)
        browserFixture.keyClicks(window, "o")
        waitForRendering(list())
        for (const s of checkBuiltCards())
            verify(s.item.fontInfo.name.toLowerCase().indexOf("o") >= 0, s.item.fontInfo.name)
    }

    function test_anySequenceKeepsRows_data() {
        return [
            { tag: "search button closes", steps: ["s:lato", "close", "w:6", "w:-10", "s:lato", "close", "w:6"] },
            { tag: "narrow, widen, narrow", steps: ["s:ro", "w:4", "s:r", "w:3", "s:", "w:8", "s:roboto", "esc", "w:5"] },
            { tag: "filter page and back", steps: ["w:5", "filter", "w:4", "back", "s:lato", "esc", "w:6"] },
            { tag: "sheet over a single result", steps: ["s:lato", "sheet", "esc", "esc", "w:6", "s:sans", "esc", "w:7"] },
        ]
    }
    function test_anySequenceKeepsRows(data) {
        openHome()
        for (const step of data.steps) {
            const [kind, arg] = step.split(":")
            if (kind === "s") {
                if (!page.isSearching)
                    key(Qt.Key_F, Qt.ControlModifier)
                tryVerify(() => field().activeFocus, 1000)
                key(Qt.Key_A, Qt.ControlModifier)
                if (arg)
                    browserFixture.keyClicks(window, arg)
                else
                    key(Qt.Key_Backspace)
            } else if (kind === "esc") {
                key(Qt.Key_Escape)
            } else if (kind === "close") {
                mouseClick(findChild(page.header, "searchButton"))
            } else if (kind === "w") {
                wheel(Number(arg))
            } else if (kind === "sheet") {
                const first = checkBuiltCards()[0].item
                mouseClick(first, first.width / 2, 40)
                tryVerify(() => page.popupOpen, 1000)
            } else if (kind === "filter") {
                const filtered = window.stack.push(mainPageComponent,
                    { title: "Serif", categoryFilter: "Serif" }, StackView.Immediate)
                tryVerify(() => filtered.fonts.count > 0, 2000)
                waitForRendering(filtered)
            } else if (kind === "back") {
                window.stack.pop(StackView.Immediate)
                waitForRendering(page)
            }
            waitForRendering(list())
            checkBuiltCards()
        }
    }

    // In rows of several cards, each keystroke of a search moves the cards of every row: each
    // card built shows the family at its own place in the results. (A row's cards, told late,
    // once stood one place behind, and a family showed twice.)
    function test_wideRowsFollowASearch_data() {
        return [ { tag: "1280", width: 1280 }, { tag: "1920", width: 1920 } ]
    }
    function test_wideRowsFollowASearch(data) {
        openHome()
        window.width = data.width
        const l = list()
        tryVerify(() => l.columns > 2, 2000)
        wheel(8)
        l.cancelFlick()
        key(Qt.Key_F, Qt.ControlModifier)
        tryVerify(() => field().activeFocus, 1000)
        for (const k of [Qt.Key_S, Qt.Key_A, Qt.Key_N, Qt.Key_S, Qt.Key_Backspace, Qt.Key_Backspace, Qt.Key_R,
                         Qt.Key_Backspace, Qt.Key_Backspace, Qt.Key_Backspace]) {
            key(k)
            waitForRendering(l)
            let cards = 0
            for (let r = 0; r < l.count; ++r) {
                const row = l.itemAtIndex(r)
                if (!row)
                    continue
                compare(row.firstCard, r * l.columns)
                for (let c = 0; c < l.columns && row.firstCard + c < page.fonts.count; ++c) {
                    compare(row.cellAt(c).fontInfo.name, page.fonts.fontInfoAt(row.firstCard + c).name,
                            "after '" + field().text + "', row " + r + ", card " + c)
                    ++cards
                }
            }
            verify(cards > l.columns, field().text)
        }
    }

    // The row under the list's point (x, y), and its card there.
    function cardAt(x, y) {
        const l = list()
        const row = l.itemAt(x, l.contentY + y)
        return row ? row.cellAt(Math.floor(x / l.cardWidth)) : null
    }

    // The wheel turns under a resting pointer: the cards it brings under it show no hover (a
    // ripple built and faded in each, and tool tips) while the list moves; once it stops, the
    // card under the pointer does.
    function test_noHoverWhileTheListMoves_data() {
        return [ { tag: "420", width: 420 }, { tag: "1280", width: 1280 } ]
    }
    function test_noHoverWhileTheListMoves(data) {
        openHome()
        window.width = data.width
        const l = list()
        waitForRendering(l)
        const x = l.width / 2, y = l.height / 2
        mouseMove(l, x, y)
        const first = cardAt(x, y)
        tryVerify(() => first.rippleWanted, 1000)
        for (let i = 0; i < 4; ++i)
            mouseWheel(l, x, y, 0, -120)
        verify(l.moving)
        let hoveredWhileMoving = 0
        for (let guard = 0; l.moving && guard < 400; ++guard) {
            const card = cardAt(x, y)
            if (card && card !== first) {
                if (card.hovered)
                    ++hoveredWhileMoving
                verify(!card.rippleWanted, card.fontInfo.name + " built a ripple while the list moved")
                verify(!findChild(card, "favoriteButton").T.ToolTip.visible)
            }
            wait(10)
        }
        verify(hoveredWhileMoving > 0, "no card came under the pointer")
        tryVerify(() => !l.moving, 5000)
        tryVerify(() => cardAt(x, y).rippleWanted, 1000)
    }

    // Where the software renderer draws the window, each row in view is drawn into an image of
    // its own, which a scroll moves as a whole; rows built ahead of the scroll keep none. The
    // row looks the same either way.
    function test_rowsInViewAreImages_data() {
        return [ { tag: "420", width: 420 }, { tag: "1280", width: 1280 } ]
    }
    function test_rowsInViewAreImages(data) {
        openHome()
        window.width = data.width
        const l = list()
        if (!SoftwareLayers.drawnBySoftware(l))
            skip("the window is not drawn by the software renderer")
        wheel(6)
        l.cancelFlick()
        l.contentY = Math.round(l.contentY)
        waitForRendering(l)
        let inView = null, ahead = 0
        for (let row = 0; row < l.count; ++row) {
            const item = l.itemAtIndex(row)
            if (!item)
                continue
            const shown = item.y + item.height > l.contentY && item.y < l.contentY + l.height
            compare(item.layer.enabled, shown, "row " + row)
            if (!shown)
                ++ahead
            else if (!inView && item.y >= l.contentY && item.y + item.height <= l.contentY + l.height)
                inView = item
        }
        verify(ahead > 0, "no row was built ahead of the scroll")
        verify(inView !== null)
        // The window as drawn, at the row's place: a grab of the row alone would crop it at
        // its place in the list's content.
        const at = inView.mapToItem(null, 0, 0)
        const top = l.contentY
        const asImage = grabImage(window.contentItem)
        inView.layer.enabled = false
        waitForRendering(l)
        compare(l.contentY, top)
        const drawn = grabImage(window.contentItem)
        // Glyph edges differ by a shade between the two, so what is compared is how much ink
        // each line of pixels holds: a blank, cut or upside-down image would not match.
        const ink = image => {
            const lines = []
            for (let py = Math.ceil(at.y); py < at.y + inView.height; ++py) {
                let sum = 0
                for (let px = 0; px < inView.width; ++px) {
                    const c = image.pixel(at.x + px, py)
                    sum += 3 - c.r - c.g - c.b
                }
                lines.push(sum)
            }
            return lines
        }
        const layered = ink(asImage), direct = ink(drawn)
        const total = lines => lines.reduce((a, b) => a + b, 0)
        // The line by which a share of the ink is drawn: the image may sit up to a pixel off,
        // at a row whose top is not on a whole pixel.
        const lineOf = (lines, share) => {
            const wanted = share * total(lines)
            let sum = 0
            for (let i = 0; i < lines.length; ++i) {
                sum += lines[i]
                if (sum >= wanted)
                    return i
            }
            return lines.length
        }
        verify(total(direct) > 0)
        fuzzyCompare(total(layered), total(direct), total(direct) * 0.05)
        for (const share of [0.1, 0.25, 0.5, 0.75, 0.9])
            fuzzyCompare(lineOf(layered, share), lineOf(direct, share), 1, "share " + share)
    }

    // A search after a scroll leaves rows of the last results waiting to be used again, where
    // they were: none of them keeps drawing its image over the new results.
    function test_rowsSetAsideDrawNoImage() {
        openHome()
        const l = list()
        if (!SoftwareLayers.drawnBySoftware(l))
            skip("the window is not drawn by the software renderer")
        wheel(4)
        l.cancelFlick()
        waitForRendering(l)
        key(Qt.Key_F, Qt.ControlModifier)
        tryVerify(() => field().activeFocus, 1000)
        browserFixture.keyClicks(window, "lobster")
        tryVerify(() => page.fonts.count < 10, 2000)
        waitForRendering(l)
        let layered = 0
        for (let i = 0; i < l.contentItem.children.length; ++i) {
            const row = l.contentItem.children[i]
            if (!row.layer.enabled)
                continue
            ++layered
            verify(row.index < l.count && l.itemAtIndex(row.index) === row,
                   "a row set aside draws its image at " + row.y)
        }
        verify(layered > 0)
    }
}
