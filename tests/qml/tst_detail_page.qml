import QtQuick
import QtQuick.Controls
import QtTest

import Glyphwick

// The detail page on a real page stack: its sections, the pairing cards it builds, the reset
// after its first frame and the heart.
TestCase {
    id: testCase
    name: "DetailPage"
    when: windowShown

    Component {
        id: windowComponent
        BrowserTestWindow {}
    }

    function init() { failOnWarning(/Binding loop/) }

    function entry(method) {
        const model = browserFixture.fonts("snippets/fontlist.json")
        for (let row = 0; row < model.rowCount(); ++row) {
            const info = model.data(model.index(row, 0), FontListModel.FontInfoRole)
            if (info.method === method)
                return info
        }
        fail("no fixture entry " + method)
    }

    function openPage(method, expanded) {
        const window = createTemporaryObject(windowComponent, testCase)
        waitForRendering(window.contentItem)
        const page = window.pushPage(Qt.resolvedUrl("../../src/ui/DetailPage.qml"),
                                     { fontInfo: entry(method), startExpanded: !!expanded })
        verify(page)
        return page
    }

    // The rows of the list as the page built them, e.g. ["header:Styles", "variant:regular", ...].
    function rows(page) {
        return page.rows.map(r => r.kind + ":" + r.value)
    }

    function cleanup() {
        BaseFont.fontName = "Roboto"
        FontProperties.fontWeight2 = 400
        FontProperties.fontSize = 20
        FontProperties.resetDetailValues()
        if (Favorites.isFavorite("lato"))
            Favorites.remove("lato")
    }

    function test_sections() {
        const page = openPage("lato")
        compare(rows(page), ["header:Styles", "variant:regular", "variant:700", "variant:700italic", "gap:",
                             "header:Font Pairings", "pairing:Open Sans", "pairing:Roboto"])
        const list = findChild(page, "detailList")
        tryVerify(() => findChild(list, "sectionHeader") !== null)
        const header = findChild(list, "sectionHeader")
        compare(header.text, "STYLES")
        compare(header.fontFamily, "Bebas Neue")
        compare(header.fontSize, 20 * 1.618 * 1.618)
        FontProperties.fontSize = 30
        compare(header.fontSize, 30 * 1.618 * 1.618)
    }

    function findAll(item, name, found) {
        found = found || []
        if (item.objectName === name)
            found.push(item)
        for (let i = 0; i < item.children.length; ++i)
            findAll(item.children[i], name, found)
        return found
    }

    // A wide window lays the styles side by side, tops aligned; a right click on one opens
    // its menu at the pointer, headed by the style it shows.
    function test_wideWindow() {
        const page = openPage("lato")
        page.Window.window.width = 1280
        const list = findChild(page, "detailList")
        tryCompare(list, "columns", 3)
        tryVerify(() => findAll(list, "variantName").length === 3)
        const names = findAll(list, "variantName").map(n => ({ text: n.text, at: n.mapToItem(list, 0, 0) }))
        compare(names.map(n => n.text), ["regular", "700", "700italic"])
        compare(names[1].at.y, names[0].at.y)
        compare(names[2].at.y, names[0].at.y)
        verify(names[1].at.x > names[0].at.x + 300 && names[2].at.x > names[1].at.x + 300)

        const text = findAll(list, "exampleText")[1]
        mouseClick(text, 10, 5, Qt.RightButton)
        const overlay = page.Window.window.Overlay.overlay
        tryVerify(() => findChild(overlay, "menuHeading") !== null)
        compare(findChild(overlay, "menuHeading").text, "Lato 700")
        compare(findChild(overlay, "setBaseItem"), null)
        verify(findChild(overlay, "editItem") !== null)
    }

    function test_pairingCards_data() {
        return [
            { tag: "no pairings field: nothing", method: "openSans", base: "Roboto", cards: [] },
            { tag: "empty list: the base card", method: "lora", base: "Roboto", cards: ["Roboto"] },
            { tag: "base is the entry", method: "roboto", base: "Roboto", cards: [] },
            { tag: "base already listed", method: "lato", base: "Open Sans", cards: ["Open Sans"] },
            { tag: "unknown family skipped", method: "lato", base: "Roboto", cards: ["Open Sans", "Roboto"] },
        ]
    }
    function test_pairingCards(data) {
        BaseFont.fontName = data.base
        const page = openPage(data.method)
        compare(page.rows.filter(r => r.kind === "pairing").map(r => r.value), data.cards)
        verify(rows(page).indexOf("header:Font Pairings") >= 0)
    }

    function test_resetAfterFirstFrameKeepsWeights() {
        FontProperties.ratio = 3.0
        FontProperties.letterSpacing = 2.0
        FontProperties.lineSpacing = 1.2
        FontProperties.letterSpacing2 = -1.0
        FontProperties.lineSpacing2 = 2.0
        FontProperties.fontWeight2 = 700
        FontProperties.fontSize = 30
        openPage("lato")
        tryCompare(FontProperties, "ratio", 1.618)
        compare(FontProperties.letterSpacing, 0.0)
        compare(FontProperties.lineSpacing, 0.5)
        compare(FontProperties.letterSpacing2, 0.0)
        compare(FontProperties.lineSpacing2, 0.5)
        compare(FontProperties.fontWeight2, 700)
        compare(FontProperties.fontSize, 30)
    }

    function test_heart() {
        const page = openPage("lato")
        const button = findChild(page, "favoriteButton")
        verify(!Favorites.isFavorite("lato"))
        mouseClick(button)
        verify(Favorites.isFavorite("lato"))
        compare(button.contentItem.color, Qt.color("white"))
        mouseClick(button)
        verify(!Favorites.isFavorite("lato"))
        verify(button.contentItem.color !== Qt.color("white"))
    }

    function test_startExpanded() {
        verify(!findChild(openPage("lato"), "styleBar").expanded)
        verify(findChild(openPage("lato", true), "styleBar").expanded)
    }
}
