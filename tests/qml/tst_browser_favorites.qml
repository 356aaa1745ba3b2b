import QtQuick
import QtQuick.Controls
import QtTest

import Glyphwick

// The favourites page: stored order, unknown names left out, a list fixed for the page's life.
TestCase {
    id: testCase
    name: "BrowserFavorites"
    when: windowShown

    property var fixture: browserFixture.fonts("browser/fontlist.json")
    property var window: null

    Component { id: windowComponent; BrowserTestWindow {} }
    Component { id: favoritesPageComponent; FavoritesPage {} }
    Component { id: mainPageComponent; MainPage {} }

    function openFavorites() {
        if (!window)
            window = createTemporaryObject(windowComponent, testCase)
        const page = window.stack.push(favoritesPageComponent, { sourceFonts: fixture }, StackView.Immediate)
        tryVerify(() => page.favoriteFonts.resolved, 2000)
        waitForRendering(page)
        return page
    }

    function shownNames(page) {
        const list = findChild(page, "fontList")
        const names = []
        for (let row = 0; row < list.count; ++row) {
            list.positionViewAtIndex(row, ListView.Contain)
            names.push(list.itemAtIndex(row).fontInfo.name)
        }
        return names
    }

    function setFavorites(methods) {
        Settings.saveFavorites([])
        Favorites.load() // an emptied store reads back as one empty entry, which the page skips
        for (const m of methods)
            Favorites.add(m)
    }

    function init() {
        failOnWarning(/Binding loop/)
        window = null
    }

    function test_order_data() {
        return [
            { tag: "none", methods: [], names: [] },
            { tag: "in the order marked", methods: ["gammaRoboSerif", "alphaSans", "betaSerif"],
              names: ["Gamma Robo Serif", "Alpha Sans", "Beta Serif"] },
            { tag: "unknown left out", methods: ["gone", "deltaDisplay"], names: ["Delta Display"] },
        ]
    }
    function test_order(data) {
        setFavorites(data.methods)
        const page = openFavorites()
        compare(shownNames(page), data.names)
        compare(findChild(page.header, "pageTitle").text, "Favorites")
        compare(findChild(page.header, "pageTitle").fontFamily, BaseFont.fontName)
        verify(findChild(page, "sizeSlider"), "the size bar")
        verify(!findChild(page, "updateBanner"))
        const stored = Settings.getFavorites().filter(e => e !== "")
        compare(stored, data.methods, "the stored favourites are not changed")
    }

    function test_listIsFixedForThePage() {
        setFavorites(["alphaSans", "betaSerif"])
        const page = openFavorites()
        const list = findChild(page, "fontList")
        const heart = findChild(list.itemAtIndex(0), "favoriteButton")
        mouseClick(heart)
        verify(!Favorites.isFavorite("alphaSans"))
        compare(shownNames(page), ["Alpha Sans", "Beta Serif"])
        verify(!heart.contentItem.isFavorite)
        mouseClick(heart)
        verify(heart.contentItem.isFavorite)
        compare(Favorites.entries.filter(e => e !== ""), ["betaSerif", "alphaSans"])
        compare(shownNames(page), ["Alpha Sans", "Beta Serif"])
        // Opened again, the page follows the new order.
        window.stack.pop(StackView.Immediate)
        compare(shownNames(openFavorites()), ["Beta Serif", "Alpha Sans"])
    }

    function test_markedOnMainPageComesLast() {
        setFavorites(["betaSerif"])
        window = createTemporaryObject(windowComponent, testCase)
        const main = window.stack.push(mainPageComponent, { title: "All", sourceFonts: fixture }, StackView.Immediate)
        tryVerify(() => findChild(main, "fontList").count === 7, 2000)
        waitForRendering(main)
        mouseClick(findChild(findChild(main, "fontList").itemAtIndex(0), "favoriteButton"))
        compare(shownNames(openFavorites()), ["Beta Serif", "Alpha Sans"])
    }
}
