import QtQuick
import QtQuick.Controls
import QtTest

import Glyphwick

// The sort and style filters on a main page: the page as it was while none is in force,
// the strip with its counts while one is, the drawer's controls by keyboard.
TestCase {
    id: testCase
    name: "BrowseOptions"
    when: windowShown

    property var fixture: browserFixture.fonts("browser/fontlist.json")
    property var window: null

    Component { id: windowComponent; BrowserTestWindow {} }
    Component { id: mainPageComponent; MainPage {} }

    function openMain(home) {
        window = createTemporaryObject(windowComponent, testCase)
        const page = window.stack.push(mainPageComponent, { sourceFonts: fixture, checkUpgrade: home }, StackView.Immediate)
        tryVerify(() => page.fonts.count > 0, 2000)
        waitForRendering(page)
        return page
    }

    function shownNames(page) {
        const names = []
        for (let row = 0; row < page.fonts.count; ++row)
            names.push(page.fonts.fontInfoAt(row).name)
        return names
    }

    function init() {
        failOnWarning(/Binding loop/)
        BrowseOptions.clearFilters()
        BrowseOptions.sortOrder = "catalogue"
    }
    function cleanup() {
        BrowseOptions.clearFilters()
        BrowseOptions.sortOrder = "catalogue"
    }

    function test_noStripWithoutSortOrFilter() {
        const page = openMain(false)
        verify(!findChild(page, "browseStrip").visible)
        compare(findChild(page, "browseStrip").height, 0)
        compare(page.fonts.count, 7)
    }

    function test_filterStripAndClear() {
        const page = openMain(false)
        BrowseOptions.italicsOnly = true
        compare(shownNames(page), ["Alpha Sans", "Gamma Robo Serif"])
        const strip = findChild(page, "browseStrip")
        verify(strip.visible)
        compare(findChild(strip, "browseSummary").text, "2 of 7 families · with italics")
        page.search("gamma")
        compare(findChild(strip, "browseSummary").text, "1 of 1 families · with italics")
        page.search("")
        const clear = findChild(strip, "clearFiltersButton")
        clear.forceActiveFocus(Qt.TabFocusReason)
        keyClick(Qt.Key_Space)
        verify(!BrowseOptions.filtering)
        verify(!strip.visible)
        compare(page.fonts.count, 7)
    }

    function test_sortIsKeptAndFollowed() {
        const page = openMain(false)
        BrowseOptions.sortOrder = "name"
        compare(Settings.sortOrder, "name")
        compare(shownNames(page)[0], "<b>Zeta</b> Hand") // "<" sorts before letters
        compare(shownNames(page)[1], "Alpha Sans")
        const strip = findChild(page, "browseStrip")
        verify(strip.visible)
        verify(!findChild(strip, "clearFiltersButton").visible) // the sort is a preference, not a filter
        compare(findChild(strip, "browseSummary").text, "7 of 7 families · sorted: name")
    }

    // The contrast ratio of two colours, as the accessibility guidelines reckon it.
    function contrast(a, b) {
        const lum = c => {
            const lin = v => v <= 0.03928 ? v / 12.92 : Math.pow((v + 0.055) / 1.055, 2.4)
            return 0.2126 * lin(c.r) + 0.7152 * lin(c.g) + 0.0722 * lin(c.b)
        }
        const hi = Math.max(lum(a), lum(b)), lo = Math.min(lum(a), lum(b))
        return (hi + 0.05) / (lo + 0.05)
    }

    function test_drawerControls() {
        const page = openMain(true)
        page.openDrawer()
        tryVerify(() => findChild(page, "drawer") && findChild(page, "drawer").opened, 5000)
        const drawer = findChild(page, "drawer")
        const variable = findChild(drawer, "variableChip")
        verify(variable)
        variable.forceActiveFocus(Qt.TabFocusReason)
        keyClick(Qt.Key_Space)
        verify(BrowseOptions.variableOnly)
        verify(variable.checked)
        keyClick(Qt.Key_Space)
        verify(!BrowseOptions.variableOnly)
        const sortBox = findChild(drawer, "sortBox")
        compare(sortBox.displayText, "Catalogue order")
        sortBox.forceActiveFocus(Qt.TabFocusReason)
        keyClick(Qt.Key_Down)
        compare(BrowseOptions.sortOrder, "popular")
        compare(sortBox.displayText, "Most popular")
        // It reads against its box, as does its list: white on the white box, it showed
        // nothing.
        verify(contrast(sortBox.contentItem.color, sortBox.background.color) >= 4.5,
               "text " + sortBox.contentItem.color + " on " + sortBox.background.color)
        // The box and its list keep their backgrounds in the software renderer (this test's),
        // which draws the style's shadow layers as nothing.
        verify(SoftwareLayers.drawnBySoftware(sortBox))
        verify(!sortBox.background.layer.enabled)
        sortBox.popup.open()
        tryVerify(() => sortBox.popup.opened, 2000)
        const item = sortBox.popup.contentItem.itemAtIndex(0)
        verify(contrast(item.contentItem.color, sortBox.popup.background.color) >= 4.5,
               "list text " + item.contentItem.color + " on " + sortBox.popup.background.color)
        verify(!sortBox.popup.background.layer.enabled)
        sortBox.popup.close()
    }
}
