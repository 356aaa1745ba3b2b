import QtQuick
import QtQuick.Controls
import QtQuick.Templates as T
import QtTest

import Glyphwick

// Family cards, the long-press menu and the size and comparison bar on real pages.
TestCase {
    id: testCase
    name: "BrowserCards"
    when: windowShown

    property var fixture: browserFixture.fonts("browser/fontlist.json")
    property var window: null
    property string savedBase

    Component { id: windowComponent; BrowserTestWindow {} }
    Component { id: mainPageComponent; MainPage {} }
    TextMetrics { id: metrics }

    function openPage(title) {
        window = createTemporaryObject(windowComponent, testCase)
        const page = window.stack.push(mainPageComponent, { title: title || "All", sourceFonts: fixture }, StackView.Immediate)
        tryVerify(() => findChild(page, "fontList").count === 7, 2000)
        waitForRendering(page)
        return page
    }

    // The built card of the family with `method`, scrolled into view.
    function card(page, method) {
        const list = findChild(page, "fontList")
        for (let row = 0; row < page.fonts.count; ++row) {
            if (page.fonts.fontInfoAt(row).method !== method)
                continue
            list.positionViewAtIndex(row, ListView.Beginning)
            list.forceLayout()
            const item = list.itemAtIndex(row)
            return item ? item.cellAt(0) : null
        }
        return null
    }

    function visibleTags(page) {
        const list = findChild(page, "fontList")
        const tagged = []
        for (let row = 0; row < list.count; ++row) {
            list.positionViewAtIndex(row, ListView.Contain)
            const item = list.itemAtIndex(row)
            if (item && findChild(item, "baseTag").visible)
                tagged.push(item.fontInfo.name)
        }
        return tagged
    }

    function initTestCase() { savedBase = BaseFont.fontName }
    function init() {
        failOnWarning(/Binding loop/)
        Settings.saveFavorites([])
        Favorites.load()
        Settings.intFontSize = false
        FontProperties.fontSize = 20
        FontProperties.showComparison = false
        BaseFont.fontName = "Beta Serif"
    }
    function cleanupTestCase() { BaseFont.fontName = savedBase }

    function test_oneBaseTagAndSetAsBaseFont() {
        const home = openPage("Home")
        const other = window.stack.push(mainPageComponent, { title: "Serif", categoryFilter: "Serif", sourceFonts: fixture }, StackView.Immediate)
        tryVerify(() => findChild(other, "fontList").count === 2, 2000)
        compare(visibleTags(other), ["Beta Serif"])
        // Long press on another card: "Set as Base Font".
        const target = card(other, "gammaRoboSerif")
        mousePress(target, 20, target.height - 10)
        tryVerify(() => findChild(window.Overlay.overlay, "setBaseRow") !== null
                  && findChild(window.Overlay.overlay, "setBaseRow").visible, 3000)
        mouseRelease(target, 20, target.height - 10)
        const row = findChild(window.Overlay.overlay, "setBaseRow")
        tryVerify(() => row.width > 0 && row.y >= 0, 1000)
        tryVerify(() => target.menu && target.menu.opened, 2000, "the menu has opened")
        mouseClick(row)
        compare(BaseFont.fontName, "Gamma Robo Serif")
        compare(Settings.baseFontName, "Gamma Robo Serif")
        compare(visibleTags(other), ["Gamma Robo Serif"])
        // Every main page's title is drawn in the new base font, the one below too.
        for (const page of [home, other])
            compare(findChild(page.header, "pageTitle").fontFamily, "Gamma Robo Serif")
        // The heart follows `method`, the tag the name: neither touched the other.
        verify(!Favorites.isFavorite("gammaRoboSerif"))
    }

    function test_noTagWhenBaseNotListed() {
        BaseFont.fontName = "Roboto"
        const page = openPage()
        compare(visibleTags(page), [])
    }

    function test_menuCancelChangesNothing() {
        const page = openPage()
        const target = card(page, "alphaSans")
        mousePress(target, 20, target.height - 10)
        tryVerify(() => findChild(window.Overlay.overlay, "cancelRow") !== null
                  && findChild(window.Overlay.overlay, "cancelRow").visible, 3000)
        mouseRelease(target, 20, target.height - 10)
        const cancel = findChild(window.Overlay.overlay, "cancelRow")
        tryVerify(() => cancel && cancel.visible && cancel.width > 0, 2000)
        tryVerify(() => target.menu && target.menu.opened, 2000, "the menu has opened")
        mouseClick(cancel)
        tryVerify(() => !cancel.visible, 2000, "the menu is closed")
        compare(BaseFont.fontName, "Beta Serif")
        compare(window.stack.depth, 1)
    }

    // A right click opens the menu where the pointer is, headed by the family it acts on.
    function test_rightClickMenuAtPointer() {
        const page = openPage()
        const target = card(page, "gammaRoboSerif")
        const at = target.mapToItem(null, 120, target.height / 2)
        mouseClick(target, 120, target.height / 2, Qt.RightButton)
        const heading = findChild(window.Overlay.overlay, "menuHeading")
        verify(heading)
        tryVerify(() => heading.visible && heading.width > 0, 2000)
        compare(heading.text, "Gamma Robo Serif")
        compare(heading.textFormat, Text.PlainText)
        tryVerify(() => {
            const top = heading.mapToItem(null, 0, 0)
            return Math.abs(top.x - at.x) < 40 && Math.abs(top.y - at.y) < 40
        }, 2000, "the menu opens at the pointer")
        const item = findChild(window.Overlay.overlay, "setBaseItem")
        tryVerify(() => item.width > 0, 1000)
        tryVerify(() => target.menu && target.menu.opened, 2000, "the menu has opened")
        // The software renderer (this test's) draws the style's shadow layer as nothing, and
        // the menu's background with it.
        verify(SoftwareLayers.drawnBySoftware(target))
        verify(target.menu.background.visible)
        verify(!target.menu.background.layer.enabled)
        mouseClick(item)
        compare(BaseFont.fontName, "Gamma Robo Serif")
        // A second card: its own name heads the menu and is the one set.
        const other = card(page, "alphaSans")
        tryVerify(() => findChild(window.Overlay.overlay, "menuHeading") === null
                  || !findChild(window.Overlay.overlay, "menuHeading").visible, 2000)
        mouseClick(other, 60, other.height / 2, Qt.RightButton)
        tryVerify(() => {
            const h = findChild(window.Overlay.overlay, "menuHeading")
            return h !== null && h.visible && h.text === "Alpha Sans"
        }, 2000)
        const setBase = findChild(window.Overlay.overlay, "setBaseItem")
        tryVerify(() => setBase.width > 0, 1000)
        tryVerify(() => other.menu && other.menu.opened, 2000, "the menu has opened")
        mouseClick(setBase)
        compare(BaseFont.fontName, "Alpha Sans")
    }

    function test_heartsFollowMethod() {
        const page = openPage()
        const other = window.stack.push(mainPageComponent, { title: "Serif", categoryFilter: "Serif", sourceFonts: fixture }, StackView.Immediate)
        tryVerify(() => findChild(other, "fontList").count === 2, 2000)
        waitForRendering(other)
        const otherHeart = findChild(card(other, "betaSerif"), "favoriteButton")
        compare(otherHeart.contentItem.isFavorite, false)
        mouseClick(otherHeart)
        // (An emptied store reads back as one empty entry.)
        compare(Favorites.entries.filter(e => e !== ""), ["betaSerif"])
        compare(Settings.getFavorites().filter(e => e !== ""), ["betaSerif"]) // stored at once: survives a restart
        compare(otherHeart.contentItem.color, Qt.color("#F44336"))
        verify(!findChild(card(other, "gammaRoboSerif"), "favoriteButton").contentItem.isFavorite)
        // The page below shows it as well; un-marking there clears both.
        window.stack.pop(StackView.Immediate)
        tryVerify(() => page.StackView.status === StackView.Active, 1000)
        waitForRendering(page)
        const heart = findChild(card(page, "betaSerif"), "favoriteButton")
        verify(heart.contentItem.isFavorite)
        mouseClick(heart)
        compare(Favorites.entries.filter(e => e !== ""), [])
        verify(!heart.contentItem.isFavorite)
        fuzzyCompare(heart.contentItem.color.a, 50 / 255, 0.01)
        // The base tag did not move with the heart.
        compare(BaseFont.fontName, "Beta Serif")
    }

    // The press ripple is built late, at the first hover, and still follows the press.
    function test_rippleAtFirstHoverFollowsPress() {
        const page = openPage()
        const beta = card(page, "betaSerif")
        compare(findChild(beta, "cardRipple"), null)
        mouseMove(beta, 20, beta.height - 6)
        tryVerify(() => findChild(beta, "cardRipple") !== null, 1000)
        const ripple = findChild(beta, "cardRipple")
        verify(ripple.active)
        mousePress(beta, 20, beta.height - 6)
        verify(ripple.pressed)
        mouseRelease(beta, 20, beta.height - 6)
        verify(!ripple.pressed)
        // The keyboard's current card builds it too.
        const zeta = card(page, "zetaHand")
        compare(findChild(zeta, "cardRipple"), null)
        const list = findChild(page, "fontList")
        list.forceActiveFocus(Qt.TabFocusReason)
        for (let i = 0; i < 8 && !zeta.current; ++i)
            keyClick(Qt.Key_Down)
        verify(zeta.current)
        tryVerify(() => findChild(zeta, "cardRipple") !== null, 1000)
    }

    // A recycled card showing another family lets its ripple go unless the pointer is on it:
    // a pointer resting over the list while the wheel turns left one in every card it passed.
    function test_rippleGoesWithTheFamily() {
        const page = openPage()
        const list = findChild(page, "fontList")
        const first = list.itemAtIndex(0).cellAt(0)
        const shown = first.fontInfo.method
        mouseMove(first, 20, first.height - 6)
        tryVerify(() => findChild(first, "cardRipple") !== null, 1000)
        mouseMove(page, page.width - 2, page.height - 2)
        tryVerify(() => !first.hovered, 1000)
        page.fonts.searchText = "zeta"
        page.fonts.applyFilter()
        tryVerify(() => list.itemAtIndex(0) && list.itemAtIndex(0).cellAt(0).fontInfo.method === "zetaHand", 1000)
        compare(list.itemAtIndex(0).cellAt(0), first) // the same card, recycled
        verify(shown !== "zetaHand")
        verify(!first.rippleWanted)
        tryVerify(() => findChild(first, "cardRipple") === null, 1000)
    }

    // A card's icon button builds its ripple at a hover and lets it go once it has faded:
    // every button of every card kept one.
    function test_iconButtonRippleComesAndGoes() {
        const page = openPage()
        const heart = findChild(card(page, "betaSerif"), "favoriteButton")
        compare(findChild(heart, "buttonRipple"), null)
        mouseMove(heart, heart.width / 2, heart.height / 2)
        tryVerify(() => findChild(heart, "buttonRipple") !== null, 1000)
        verify(findChild(heart, "buttonRipple").active)
        mouseMove(page, page.width - 2, page.height - 2)
        tryVerify(() => !heart.hovered, 1000)
        verify(findChild(heart, "buttonRipple") !== null) // still fading
        tryVerify(() => findChild(heart, "buttonRipple") === null, 3000)
    }

    // A card's icon buttons show the style's tool tip on hover, and its text follows the heart.
    function test_iconButtonToolTip() {
        const page = openPage()
        const heart = findChild(card(page, "betaSerif"), "favoriteButton")
        mouseMove(heart, heart.width / 2, heart.height / 2)
        const tip = heart.T.ToolTip.toolTip
        tryVerify(() => tip.visible, 2000)
        compare(tip.text, "Add to favourites")
        compare(tip.parent, heart)
        verify(tip instanceof ToolTip)
        mouseClick(heart)
        tryCompare(tip, "text", "Remove from favourites")
        mouseMove(page, 5, page.height / 2)
        tryVerify(() => !tip.visible, 2000)
    }

    function test_markupShownLiterally() {
        const page = openPage()
        const zeta = card(page, "zetaHand")
        const name = findChild(zeta, "cardName")
        compare(name.text, "<b>Zeta</b> Hand")
        metrics.font = name.font
        metrics.text = "<b>Zeta</b> Hand"
        fuzzyCompare(name.implicitWidth, metrics.advanceWidth, 1)
        FontProperties.exampleText = "<img src=\"http://127.0.0.1:9/x.png\"> <b>x</b>"
        // Drawn by QPainter as the characters they are.
        compare(findChild(zeta, "paintedSample").text, FontProperties.exampleText)
        FontProperties.exampleText = Settings.exampleText
    }

    function test_sizeSlider_data() {
        return [
            { tag: "fraction kept", intSize: false, moved: 23.44, size: 23.44, label: "23.4" },
            { tag: "half up with intFontSize", intSize: true, moved: 23.5, size: 24, label: "24.0" },
            { tag: "below half down", intSize: true, moved: 23.49, size: 23, label: "23.0" },
            { tag: "low end", intSize: false, moved: 10, size: 10, label: "10.0" },
            { tag: "high end", intSize: true, moved: 50, size: 50, label: "50.0" },
        ]
    }
    function test_sizeSlider(data) {
        const page = openPage()
        Settings.intFontSize = data.intSize
        const slider = findChild(page, "sizeSlider")
        slider.value = data.moved
        slider.moved()
        compare(FontProperties.fontSize, data.size)
        compare(findChild(page, "sizeValue").text, data.label)
        compare(card(page, "alphaSans") !== null, true)
        compare(findChild(card(page, "alphaSans"), "sampleText").fontSize, data.size)
    }

    function test_sliderDragWithIntFontSize() {
        const page = openPage()
        Settings.intFontSize = true
        const slider = findChild(page, "sizeSlider")
        mouseDrag(slider.handle, slider.handle.width / 2, slider.handle.height / 2, 37, 0)
        verify(FontProperties.fontSize !== 20)
        compare(FontProperties.fontSize, Math.round(FontProperties.fontSize))
        compare(slider.value, FontProperties.fontSize, "the thumb sits on the whole size")
        verify(findChild(page, "sizeValue").text.endsWith(".0"))
    }

    function test_comparisonOnlyWhileHeld() {
        const page = openPage()
        const button = findChild(page, "compareButton")
        const alpha = card(page, "alphaSans")
        compare(findChild(alpha, "comparison").item, null)
        mousePress(button)
        verify(FontProperties.showComparison)
        const overlay = findChild(alpha, "comparison").item
        verify(overlay && overlay.visible)
        compare(overlay.fontFamily, "Beta Serif")
        compare(overlay.y, findChild(alpha, "sampleText").y)
        mouseRelease(button)
        verify(!FontProperties.showComparison)
        compare(findChild(alpha, "comparison").item, null)
        // A press that leaves the button ends the comparison too.
        mousePress(button)
        verify(FontProperties.showComparison)
        mouseMove(button, -200, -200)
        verify(!FontProperties.showComparison)
        mouseRelease(button, -200, -200)
        verify(!FontProperties.showComparison)
    }
}
