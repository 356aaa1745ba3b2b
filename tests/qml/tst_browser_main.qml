import QtQuick
import QtQuick.Controls
import QtTest

import Glyphwick

// The main page on a real stack: search, filters, the drawer's pages and keys.
TestCase {
    id: testCase
    name: "BrowserMain"
    when: windowShown

    property var fixture: browserFixture.fonts("browser/fontlist.json")
    property var window: null

    Component { id: windowComponent; BrowserTestWindow {} }
    Component { id: mainPageComponent; MainPage {} }

    function openPage(properties) {
        window = createTemporaryObject(windowComponent, testCase)
        properties.sourceFonts = fixture
        const page = window.stack.push(mainPageComponent, properties, StackView.Immediate)
        tryCompare(page.fonts, "count", page.fonts.count > 0 ? page.fonts.count : page.fonts.count, 1000)
        waitForRendering(page)
        return page
    }

    function openHome() {
        browserFixture.keepServicesLocal()
        return openPage({ checkUpgrade: true, title: "Glyphwick" })
    }

    function shownNames(page) {
        const names = []
        for (let i = 0; i < page.fonts.count; ++i)
            names.push(page.fonts.data(page.fonts.index(i, 0)))
        return names
    }

    function field(page) { return findChild(page.header, "searchField") }

    function typeInto(page, text) {
        field(page).forceActiveFocus()
        browserFixture.keyClicks(window, text)
    }

    function init() {
        failOnWarning(/Binding loop/)
        Favorites.load()
        FontProperties.showComparison = false
    }

    function test_searchTrimsAndFolds_data() {
        return [
            { tag: "upper case with blanks", text: "  ROBO ", names: ["Robo Grotesk", "Gamma Robo Serif"] },
            { tag: "only blanks", text: "   ", names: null },
            { tag: "no match", text: "qqq", names: [] },
        ]
    }
    function test_searchTrimsAndFolds(data) {
        const page = openPage({ title: "All" })
        const all = shownNames(page)
        page.startSearch(data.text)
        compare(shownNames(page), data.names === null ? all : data.names)
        const list = findChild(page, "fontList")
        compare(list.count, data.names === null ? all.length : data.names.length)
    }

    function test_typingNarrowsAndDeletingWidens() {
        const page = openPage({ title: "All" })
        mouseClick(findChild(page.header, "searchButton"))
        verify(page.isSearching)
        tryVerify(() => field(page).activeFocus, 1000, "the field takes the focus by itself")
        const steps = [["g", 2], ["a", 1], ["x", 0]]
        for (const [key, count] of steps) {
            browserFixture.keyClicks(window, key)
            compare(page.fonts.count, count, "after typing " + field(page).text)
        }
        browserFixture.keyClick(window, Qt.Key_Backspace)
        browserFixture.keyClick(window, Qt.Key_Backspace)
        compare(field(page).text, "g")
        compare(page.fonts.count, 2)
    }

    function test_searchWithinFilteredPage() {
        const page = openPage({ title: "Serif", categoryFilter: "Serif" })
        compare(shownNames(page), ["Beta Serif", "Gamma Robo Serif"])
        page.startSearch("robo")
        compare(shownNames(page), ["Gamma Robo Serif"])
    }

    function test_closingSearch_data() {
        return [
            { tag: "search button keeps the text", button: "searchButton", kept: "robo" },
            { tag: "clear button empties the field", button: "clearButton", kept: "" },
        ]
    }
    function test_closingSearch(data) {
        const page = openPage({ title: "All" })
        const all = page.fonts.count
        mouseClick(findChild(page.header, "searchButton"))
        typeInto(page, "robo")
        compare(page.fonts.count, 2)
        mouseClick(findChild(page.header, data.button))
        verify(!page.isSearching)
        verify(!field(page).activeFocus)
        compare(page.fonts.count, all)
        compare(field(page).text, data.kept)
        // Opening again shows the old text without applying it until it changes.
        mouseClick(findChild(page.header, "searchButton"))
        compare(field(page).text, data.kept)
        compare(page.fonts.count, all)
    }

    // Reopened, the field shows the old text selected: typing replaces it, and the arrow key
    // keeps it to go on typing after it.
    function test_reopenedSearchSelectsOldText_data() {
        return [
            { tag: "typing replaces", keys: "gam", text: "gam", names: ["Gamma Robo Serif"] },
            { tag: "end key keeps", end: true, keys: " s", text: "robo s", names: ["Gamma Robo Serif"] },
        ]
    }
    function test_reopenedSearchSelectsOldText(data) {
        const page = openPage({ title: "All" })
        mouseClick(findChild(page.header, "searchButton"))
        tryVerify(() => field(page).activeFocus, 1000)
        browserFixture.keyClicks(window, "robo")
        mouseClick(findChild(page.header, "searchButton"))
        verify(!page.isSearching)
        mouseClick(findChild(page.header, "searchButton"))
        tryVerify(() => field(page).activeFocus, 1000)
        compare(field(page).selectedText, "robo")
        if (data.end)
            browserFixture.keyClick(window, Qt.Key_End)
        browserFixture.keyClicks(window, data.keys)
        compare(field(page).text, data.text)
        compare(shownNames(page), data.names)
    }

    function test_clearOnEmptyFieldCloses() {
        const page = openPage({ title: "All" })
        mouseClick(findChild(page.header, "searchButton"))
        mouseClick(findChild(page.header, "clearButton"))
        verify(!page.isSearching)
    }

    function test_filters_data() {
        return [
            { tag: "category exact case", props: { categoryFilter: "Serif" }, names: ["Beta Serif", "Gamma Robo Serif"] },
            { tag: "other case", props: { categoryFilter: "serif" }, names: ["Delta Display"] },
            { tag: "script element", props: { coverageFilter: "latin-ext" }, names: ["Alpha Sans", "Beta Serif", "<b>Zeta</b> Hand"] },
            { tag: "designer", props: { designerFilter: "Christian Robertson" }, names: ["Robo Grotesk", "Gamma Robo Serif"] },
        ]
    }
    function test_filters(data) {
        const props = Object.assign({ title: "Filtered" }, data.props)
        const page = openPage(props)
        compare(shownNames(page), data.names)
        compare(findChild(page.header, "pageTitle").text, "Filtered")
        verify(findChild(page.header, "backButton"))
        verify(!findChild(page.header, "drawerButton"))
    }

    // The drawer is built after the home page's first frame: a part of it, once it is there.
    function drawerPart(name) {
        tryVerify(() => findChild(window.Overlay.overlay, name) !== null, 2000, name)
        tryVerify(() => {
            const drawer = findChild(window.stack.get(0), "drawer")
            return drawer !== null && drawer.opened
        }, 2000, "the drawer is open")
        return findChild(window.Overlay.overlay, name)
    }

    function test_drawerChipsOpenPagesWithoutDrawer_data() {
        return [
            { tag: "category", flow: "categoryChips", label: "Serif", title: "Serif", category: "Serif", coverage: "",
              names: ["Beta Serif", "Gamma Robo Serif"] },
            { tag: "script", flow: "scriptChips", label: "Latin-ext", title: "Latin-ext", category: "", coverage: "latin-ext",
              names: ["Alpha Sans", "Beta Serif", "<b>Zeta</b> Hand"] },
        ]
    }
    function test_drawerChipsOpenPagesWithoutDrawer(data) {
        const home = openHome()
        mouseClick(findChild(home.header, "drawerButton"))
        const chips = drawerPart(data.flow)
        tryVerify(() => chips.visible && chips.width > 0, 2000)
        let chip = null
        for (let i = 0; i < chips.children.length; ++i)
            if (chips.children[i].text === data.label)
                chip = chips.children[i]
        verify(chip, "a chip reads " + data.label)
        mouseClick(chip)
        tryCompare(window.stack, "depth", 2, 2000)
        const top = window.stack.currentItem
        compare(top.checkUpgrade, false)
        compare(top.title, data.title)
        compare(top.categoryFilter, data.category)
        compare(top.coverageFilter, data.coverage)
        compare(top.designerFilter, "")
        compare(shownNames(top), data.names)
        verify(!findChild(top.header, "drawerButton"))
        verify(findChild(top, "updateBanner") && !findChild(top, "updateBanner").checkUpgrade)
        tryVerify(() => !chips.visible, 1000, "no drawer over the new page")
        // Back: the home page with its drawer still open.
        mouseClick(findChild(top.header, "backButton"))
        tryCompare(window.stack, "depth", 1, 2000)
        tryVerify(() => chips.visible, 2000, "the drawer is open again")
    }

    // The drawer's entries are stops of the Tab chain, and Enter opens their page.
    function test_drawerByKeyboard() {
        const home = openHome()
        mouseClick(findChild(home.header, "drawerButton"))
        const entry = drawerPart("settingsEntry")
        for (let i = 0; i < 80 && window.activeFocusItem !== entry; ++i)
            browserFixture.keyClick(window, Qt.Key_Tab)
        verify(window.activeFocusItem === entry, "Tab reaches the settings entry")
        verify(entry.visualFocus)
        browserFixture.keyClick(window, Qt.Key_Return)
        tryCompare(window.stack, "depth", 2, 2000)
        compare(window.stack.currentItem.objectName, "settingsPage")
    }

    function test_drawerChipsReadVocabulary() {
        const home = openHome()
        mouseClick(findChild(home.header, "drawerButton"))
        const read = flow => {
            const chips = drawerPart(flow)
            const out = []
            for (let i = 0; i < chips.children.length; ++i)
                if (chips.children[i].text !== undefined)
                    out.push(chips.children[i].text)
            return out
        }
        tryVerify(() => read("categoryChips").length === 5, 2000)
        compare(read("categoryChips"), ["Sans Serif", "Display", "Serif", "Handwriting", "Monospace"])
        const scripts = read("scriptChips")
        compare(scripts.length, FontRules.coverageList.length)
        compare(scripts.slice(0, 3), ["Latin", "Latin-ext", "Vietnamese"])
        verify(scripts.indexOf("Chinese-simplified") >= 0)
    }

    function test_drawerEntriesCloseTheDrawer() {
        const home = openHome()
        mouseClick(findChild(home.header, "drawerButton"))
        const entry = drawerPart("favoritesEntry")
        tryVerify(() => entry.visible && entry.width > 0, 2000)
        mouseClick(entry)
        tryCompare(window.stack, "depth", 2, 2000)
        verify(window.stack.currentItem.favoriteFonts !== undefined, "the favourites page")
        tryVerify(() => !entry.visible, 1000, "the drawer closes")
        mouseClick(findChild(window.stack.currentItem.header, "backButton"))
        tryCompare(window.stack, "depth", 1, 2000)
        wait(300)
        verify(!entry.visible, "the drawer stays closed")
    }

    function test_darkModeRowToggles() {
        const home = openHome()
        const wasDark = ThemeSwitch.dark
        mouseClick(findChild(home.header, "drawerButton"))
        const row = drawerPart("themeRow")
        const toggle = drawerPart("darkSwitch")
        tryVerify(() => row.visible && row.width > 0, 2000)
        compare(toggle.checked, wasDark)
        mouseClick(row, 40, row.height / 2) // on the words
        compare(ThemeSwitch.dark, !wasDark)
        compare(toggle.checked, !wasDark)
        mouseClick(toggle)
        compare(ThemeSwitch.dark, wasDark)
        compare(toggle.checked, wasDark)
        verify(row.visible, "the drawer stays open")
        ThemeSwitch.changeBrightness(wasDark ? ThemeSwitch.Dark : ThemeSwitch.Light)
    }

    function test_keys() {
        const page = openPage({ title: "All" })
        browserFixture.keyClick(window, Qt.Key_F, Qt.ControlModifier)
        verify(page.isSearching)
        tryVerify(() => field(page).activeFocus, 1000)
        browserFixture.keyClicks(window, "robo")
        compare(page.fonts.count, 2)
        browserFixture.keyClick(window, Qt.Key_Escape)
        verify(!page.isSearching)
        compare(page.fonts.count, 7)
        // Esc on a page above another closes it.
        const second = window.stack.push(mainPageComponent, { title: "Two", sourceFonts: fixture }, StackView.Immediate)
        tryVerify(() => second.StackView.status === StackView.Active, 1000)
        browserFixture.keyClick(window, Qt.Key_Escape)
        tryCompare(window.stack, "depth", 1, 2000)
    }

    function test_keyboardScrollsTheList() {
        const page = openPage({ title: "All" })
        FontProperties.fontSize = 50
        const list = findChild(page, "fontList")
        list.forceActiveFocus()
        waitForRendering(list)
        verify(list.atYBeginning)
        const top = list.contentY
        browserFixture.keyClick(window, Qt.Key_PageDown)
        verify(list.contentY > top)
        verify(!list.atYBeginning)
        browserFixture.keyClick(window, Qt.Key_Down)
        browserFixture.keyClick(window, Qt.Key_Home)
        tryVerify(() => list.atYBeginning, 1000)
        FontProperties.fontSize = 20
    }

    // Wherever the list was, by the wheel or by the keyboard, a new search shows its results
    // from the first row, and the keyboard's card is the first of them.
    function test_newSearchShowsItsFirstRow_data() {
        return [ { tag: "wheel" }, { tag: "keyboard" } ]
    }
    function test_newSearchShowsItsFirstRow(data) {
        const page = openPage({ title: "All" })
        FontProperties.fontSize = 60
        const list = findChild(page, "fontList")
        list.forceActiveFocus()
        waitForRendering(list)
        if (data.tag === "wheel") {
            for (let i = 0; i < 40 && !list.atYEnd; ++i)
                mouseWheel(list, list.width / 2, list.height / 2, 0, -120)
        } else {
            browserFixture.keyClick(window, Qt.Key_Down)
            browserFixture.keyClick(window, Qt.Key_End)
            compare(list.currentCard, page.fonts.count - 1)
        }
        tryVerify(() => !list.moving && list.contentY > list.originY + list.height / 2, 3000)
        browserFixture.keyClick(window, Qt.Key_F, Qt.ControlModifier)
        tryVerify(() => field(page).activeFocus, 1000)
        browserFixture.keyClicks(window, "e")
        const names = shownNames(page)
        verify(names.length > 2 && names.length < 7, names)
        tryVerify(() => list.atYBeginning, 1000)
        compare(list.itemAt(0, list.contentY + 1).firstCard, 0)
        compare(list.currentCard, data.tag === "wheel" ? -1 : 0)
        // Narrowing further starts from the top again.
        list.contentY = list.contentY + 40
        browserFixture.keyClicks(window, "r")
        tryVerify(() => list.atYBeginning, 1000)
        FontProperties.fontSize = 20
    }
}
