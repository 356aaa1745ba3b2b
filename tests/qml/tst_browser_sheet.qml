import QtQuick
import QtQuick.Controls
import QtTest

import Glyphwick

// The information sheet over a real main page: its lines, variant blocks, chips, sizing,
// and the pages it opens above itself.
TestCase {
    id: testCase
    name: "BrowserSheet"
    when: windowShown

    property var fixture: browserFixture.fonts("browser/fontlist.json")
    property var window: null
    property var page: null

    Component { id: windowComponent; BrowserTestWindow {} }
    Component { id: mainPageComponent; MainPage {} }

    function infoOf(method) {
        for (let row = 0; row < page.fonts.count; ++row)
            if (page.fonts.fontInfoAt(row).method === method)
                return page.fonts.fontInfoAt(row)
        return null
    }

    function sheetPart(name) { return findChild(window.Overlay.overlay, name) }

    // Opens the sheet of `method` and waits for its first measurement.
    function openSheet(method) {
        window = createTemporaryObject(windowComponent, testCase)
        page = window.stack.push(mainPageComponent, { title: "All", sourceFonts: fixture }, StackView.Immediate)
        tryVerify(() => page.fonts.count === 7, 2000)
        page.openSheet(infoOf(method))
        tryVerify(() => sheetPart("sheetCard").height > 130, 2000, "measured")
        tryVerify(() => findChild(page, "sheetHost").sheet.opened, 2000, "past the slide")
        return sheetPart("sheetCard")
    }

    function texts(objectName) {
        const out = []
        const walk = item => {
            if (item.objectName === objectName && item.visible)
                out.push(item.text)
            for (let i = 0; i < item.children.length; ++i)
                walk(item.children[i])
        }
        walk(window.Overlay.overlay)
        return out
    }

    function items(objectName) {
        const out = []
        const walk = item => {
            if (item.objectName === objectName && item.visible)
                out.push(item)
            for (let i = 0; i < item.children.length; ++i)
                walk(item.children[i])
        }
        walk(window.Overlay.overlay)
        return out
    }

    function init() {
        failOnWarning(/Binding loop/)
        Settings.saveFavorites([])
        Favorites.load()
        FontProperties.fontSize = 20
    }

    function test_designerLine_data() {
        return [
            { tag: "one designer", method: "alphaSans", line: "Designer: Ann Able", linked: false },
            { tag: "two designers", method: "betaSerif", line: "Designers: Bo Bell, Cy Cole", linked: false },
            { tag: "listed first designer", method: "roboGrotesk", line: "Designer: Christian Robertson", linked: true },
            { tag: "listed only later", method: "gammaRoboSerif", line: "Designers: Cy Cole, Christian Robertson", linked: false },
        ]
    }
    function test_designerLine(data) {
        if (!FontRules.isListedDesigner("Christian Robertson"))
            skip("the generated designer list does not hold the fixture's listed designer")
        openSheet(data.method)
        const line = sheetPart("designerLine")
        compare(line.text, data.line)
        compare(line.textFormat, Text.PlainText)
        compare(sheetPart("designerLink").enabled, data.linked)
        compare(Qt.colorEqual(line.color, "#448AFF"), data.linked)
        compare(sheetPart("licenseLine").text.indexOf("License: "), 0)
    }

    function test_designerLinkOpensPageAndSheetReturns() {
        if (!FontRules.isListedDesigner("Christian Robertson"))
            skip("the generated designer list does not hold the fixture's listed designer")
        openSheet("roboGrotesk")
        mouseClick(sheetPart("designerLine"))
        tryCompare(window.stack, "depth", 2, 2000)
        const top = window.stack.currentItem
        compare(top.title, "Christian Robertson")
        compare(top.designerFilter, "Christian Robertson")
        compare(top.categoryFilter, "")
        compare(top.checkUpgrade, false)
        tryVerify(() => top.fonts.count === 2, 2000)
        tryVerify(() => sheetPart("sheetCard") === null || !sheetPart("sheetCard").visible, 2000, "no sheet over the page")
        window.stack.pop(StackView.Immediate)
        tryVerify(() => sheetPart("sheetCard") !== null && sheetPart("sheetCard").visible, 2000, "the sheet is back")
        compare(sheetPart("sheetName").text, "Robo Grotesk")
    }

    // A page opened from the sheet slides in over everything, and closing it shows the very
    // sheet that was left, without a second entrance, its chips scrolled where they were.
    function test_pageAboveLeavesSheetAsItWas() {
        openSheet("zetaHand")
        window.animated = true
        const card = sheetPart("sheetCard")
        const strip = sheetPart("chipStrip")
        verify(strip.contentWidth > strip.width)
        strip.contentX = 30
        const seen = []
        const scrimShown = () => {
            const children = window.Overlay.overlay.children
            for (let i = 0; i < children.length; ++i)
                if (children[i].objectName === "scrim" && children[i].visible && children[i].opacity > 0)
                    return true
            return false
        }
        // What lies over the page below as a slide starts: the stack makes that page
        // visible only then, so the picture's readiness is asked, not its visibility.
        const record = () => {
            if (!window.stack.busy)
                return
            const snapshot = findChild(page, "sheetSnapshot")
            seen.push(JSON.stringify({ depth: window.stack.depth, sheetShown: card.visible, scrim: scrimShown(),
                                       picture: snapshot.status === Image.Ready && snapshot.opacity > 0 }))
        }
        window.stack.busyChanged.connect(record)
        mouseClick(items("scriptChip")[0])
        tryCompare(window.stack, "depth", 2, 2000)
        tryCompare(window.stack, "busy", false, 2000)
        compare(seen.length, 1)
        compare(seen[0], JSON.stringify({ depth: 2, sheetShown: false, scrim: false, picture: true }), "as the page slides in")
        verify(!scrimShown())

        const sheet = findChild(page, "infoSheet")
        const positions = []
        const follow = () => positions.push(sheet.position)
        sheet.positionChanged.connect(follow)
        window.stack.pop()
        tryCompare(window.stack, "busy", false, 2000)
        compare(seen[1], JSON.stringify({ depth: 1, sheetShown: false, scrim: false, picture: true }), "as the page slides out")
        verify(sheetPart("sheetCard") === card, "the same sheet")
        tryVerify(() => sheet.opened, 1000)
        sheet.positionChanged.disconnect(follow)
        verify(card.visible)
        compare(positions.filter(p => p > 0 && p < 1), [], "no entrance")
        compare(sheet.position, 1)
        compare(strip.contentX, 30)
        verify(!findChild(page, "sheetSnapshot").visible)
        window.stack.busyChanged.disconnect(record)
    }

    function test_variantBlocks_data() {
        return [
            { tag: "no variants list", method: "betaSerif", captions: ["regular", "700", "italic"] },
            { tag: "only regular", method: "roboGrotesk", captions: ["regular"] },
            { tag: "best three in preference order", method: "alphaSans", captions: ["regular", "700", "italic"] },
        ]
    }
    function test_variantBlocks(data) {
        openSheet(data.method)
        compare(texts("variantCaption"), data.captions)
        const samples = items("variantSample")
        compare(samples.length, data.captions.length)
        for (let i = 0; i < samples.length; ++i) {
            const v = data.captions[i]
            compare(samples[i].fontWeight, v === "700" ? 700 : 400, v)
            compare(samples[i].fontItalic, v === "italic", v)
            compare(samples[i].text, FontProperties.exampleText)
            compare(samples[i].maximumLineCount, 1)
        }
    }

    function test_sampleLineHeight_data() {
        return [{ tag: "20", size: 20, factor: 1.5 }, { tag: "10", size: 10, factor: 2 }]
    }
    function test_sampleLineHeight(data) {
        FontProperties.fontSize = data.size
        openSheet("alphaSans")
        for (const sample of items("variantSample"))
            compare(sample.lineHeightFactor, data.factor)
    }

    function test_chips() {
        openSheet("alphaSans")
        compare(texts("categoryChip"), ["Sans Serif"])
        compare(texts("scriptChip"), ["Latin", "Latin-ext"])
        // They fit: centred by the leading gap.
        const strip = sheetPart("chipStrip")
        const row = sheetPart("chipRow")
        const gap = row.mapToItem(strip, 0, 0).x
        verify(gap > 0)
        fuzzyCompare(gap, (strip.width - row.width) / 2, 1)
        wait(1300) // the later measurements leave them where they are
        fuzzyCompare(row.mapToItem(strip, 0, 0).x, gap, 0.5)
    }

    function test_chipsThatDoNotFitScroll() {
        openSheet("zetaHand")
        const strip = sheetPart("chipStrip")
        const row = sheetPart("chipRow")
        verify(row.width > strip.width)
        compare(row.mapToItem(strip, 0, 0).x, 0)
        verify(strip.contentWidth > strip.width)
        compare(texts("sheetName"), ["<b>Zeta</b> Hand"])
    }

    function test_scriptChipOpensFilteredPage() {
        openSheet("alphaSans")
        const chip = items("scriptChip").find(c => c.text === "Latin-ext")
        mouseClick(chip)
        tryCompare(window.stack, "depth", 2, 2000)
        const top = window.stack.currentItem
        compare(top.title, "Latin-ext")
        compare(top.coverageFilter, "latin-ext")
        compare(top.categoryFilter, "")
        tryVerify(() => top.fonts.count === 3, 2000)
    }

    function test_categoryChipOpensFilteredPage() {
        openSheet("betaSerif")
        mouseClick(sheetPart("categoryChip"))
        tryCompare(window.stack, "depth", 2, 2000)
        const top = window.stack.currentItem
        compare(top.title, "Serif")
        compare(top.categoryFilter, "Serif")
        tryVerify(() => top.fonts.count === 2, 2000)
    }

    function test_heartFollowsCards() {
        openSheet("betaSerif")
        const heart = sheetPart("sheetFavoriteButton")
        compare(heart.contentItem.isFavorite, false)
        mouseClick(heart)
        verify(Favorites.isFavorite("betaSerif"))
        verify(heart.contentItem.isFavorite)
        mouseClick(heart)
        verify(!Favorites.isFavorite("betaSerif"))
        verify(!heart.contentItem.isFavorite)
    }

    function test_sizeFollowsUpperBox() {
        const card = openSheet("alphaSans")
        const upper = sheetPart("upperBox")
        // The card area is the upper box + 85 + 45, with 8 around the card.
        fuzzyCompare(card.height + 16, upper.height + 130, 1)
    }

    function test_closedSheetMeasuresNothing() {
        window = createTemporaryObject(windowComponent, testCase)
        page = window.stack.push(mainPageComponent, { title: "All", sourceFonts: fixture }, StackView.Immediate)
        tryVerify(() => page.fonts.count === 7, 2000)
        page.openSheet(infoOf("alphaSans"))
        verify(page.popupOpen)
        browserFixture.keyClick(window, Qt.Key_Escape) // before the first measurement
        tryVerify(() => !page.popupOpen, 2000)
        wait(1700) // every measurement time has passed: nothing may act or warn
        verify(!page.popupOpen)
    }

    function test_cardTapOpensSheet() {
        window = createTemporaryObject(windowComponent, testCase)
        page = window.stack.push(mainPageComponent, { title: "All", sourceFonts: fixture }, StackView.Immediate)
        tryVerify(() => page.fonts.count === 7, 2000)
        waitForRendering(page)
        const cell = findChild(page, "fontList").itemAtIndex(1).cellAt(0)
        mouseClick(cell, cell.width / 2, cell.height - 10)
        tryVerify(() => sheetPart("sheetName") !== null, 2000)
        compare(sheetPart("sheetName").text, "Robo Grotesk")
        browserFixture.keyClick(window, Qt.Key_Escape)
        tryVerify(() => !page.popupOpen, 2000, "Esc closes the sheet")
    }
}
