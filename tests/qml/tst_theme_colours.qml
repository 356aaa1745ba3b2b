import QtQuick
import QtQuick.Controls
import QtTest

import Glyphwick

// The colours the two looks give the switches, the sliders and the shade behind modal
// popups, read back from the pixels the real window draws.
TestCase {
    id: testCase
    name: "ThemeColours"
    when: windowShown

    property var window: null
    property var home: null

    function init() { failOnWarning(/Binding loop/) }

    function initTestCase() {
        appRootFixture.resetStore()
        const component = Qt.createComponent("qrc:/qt/qml/Glyphwick/ui/Main.qml")
        verify(component.status === Component.Ready, component.errorString())
        window = component.createObject(null)
        verify(window)
        const stack = findChild(window.contentItem, "pageStack")
        tryVerify(() => stack.currentItem !== null)
        home = stack.currentItem
        // The drawer is made after the first frame with cards.
        tryVerify(() => findChild(home, "drawer") !== null, 10000)
    }

    function cleanupTestCase() {
        window.destroy()
        ThemeSwitch.changeBrightness(ThemeSwitch.Light)
        appRootFixture.resetStore()
    }

    function useTheme(dark) {
        ThemeSwitch.changeBrightness(dark ? ThemeSwitch.Dark : ThemeSwitch.Light)
        // The page background fades over 200 ms.
        tryVerify(() => Qt.colorEqual(window.color, ThemeSwitch.theme.pageBackground))
    }

    // The colour `top` at `alpha` (0 to 1) laid over the opaque `below`.
    function over(top, alpha, below) {
        const t = Qt.color(top), b = Qt.color(below)
        return Qt.rgba(t.r * alpha + b.r * (1 - alpha), t.g * alpha + b.g * (1 - alpha),
                       t.b * alpha + b.b * (1 - alpha), 1)
    }

    // grabImage() draws the window afresh, so no frame need be awaited.
    function pixelAt(item, x, y) {
        const content = window.contentItem
        const p = item.mapToItem(content, x, y)
        return grabImage(content).pixel(Math.floor(p.x), Math.floor(p.y))
    }

    // Within two steps of 255 per channel: the renderer rounds blends.
    function near(actual, expected) {
        const a = Qt.color(actual), e = Qt.color(expected)
        return Math.abs(a.r - e.r) * 255 <= 2 && Math.abs(a.g - e.g) * 255 <= 2 && Math.abs(a.b - e.b) * 255 <= 2
    }

    function compareColor(actual, expected, what) {
        verify(near(actual, expected), what + ": drawn " + actual + ", expected " + Qt.color(expected))
    }

    // The switch's thumb at its centre, and its track at the end the thumb is not on.
    function switchColours(control) {
        const thumb = findChild(control, "switchThumb")
        const track = findChild(control, "switchTrack")
        const trackX = control.checked ? 3 : track.width - 3
        return {
            thumb: pixelAt(thumb, thumb.width / 2, thumb.height / 2),
            track: pixelAt(track, trackX, track.height / 2)
        }
    }

    // The settings page stays open across the switch cases; showHome() closes it.
    function openSettings() {
        const stack = findChild(window.contentItem, "pageStack")
        if (stack.depth === 1) {
            window.pushPage(Qt.resolvedUrl("qrc:/qt/qml/Glyphwick/ui/settings/SettingsPage.qml"))
            tryCompare(stack, "busy", false)
        }
        return stack.currentItem
    }

    function showHome() {
        const stack = findChild(window.contentItem, "pageStack")
        if (stack.depth > 1) {
            stack.pop()
            tryCompare(stack, "busy", false)
        }
    }

    // The settings rows' switches: the look's thumb and track in the light theme, whatever the
    // state, except the blue 400 thumb the row asks for while on; the style's own in the dark.
    function test_settingsSwitch_data() {
        const blue400 = "#42A5F5"
        return [
            { tag: "light off", dark: false, on: false, enabled: true, thumb: "#757575", track: "#BBDEFB" },
            { tag: "light on", dark: false, on: true, enabled: true, thumb: blue400, track: "#BBDEFB" },
            { tag: "light disabled off", dark: false, on: false, enabled: false, thumb: "#757575", track: "#BBDEFB" },
            { tag: "light disabled on", dark: false, on: true, enabled: false, thumb: "#757575", track: "#BBDEFB" },
            { tag: "dark off", dark: true, on: false, enabled: true, thumb: "#BDBDBD", track: over("white", 0.3, "#424242") },
            { tag: "dark on", dark: true, on: true, enabled: true, thumb: blue400, track: over(blue400, 0.5, "#424242") },
        ]
    }

    function test_settingsSwitch(data) {
        useTheme(data.dark)
        const page = openSettings()
        const row = findChild(page, "intFontSizeRow")
        const control = findChild(row, "switch")
        if (control.checked !== data.on)
            row.clicked()
        compare(control.checked, data.on)
        control.enabled = data.enabled
        tryCompare(findChild(control, "switchThumb"), "x", data.on ? control.indicator.width - 20 : 0)
        const drawn = switchColours(control)
        compareColor(drawn.thumb, data.thumb, "thumb")
        compareColor(drawn.track, data.track, "track")
        control.enabled = true
        if (control.checked)
            row.clicked()
    }

    // Held down, a light switch keeps its track (the press shade lies over the thumb only).
    function test_pressedSwitchKeepsItsTrack() {
        useTheme(false)
        const page = openSettings()
        const control = findChild(findChild(page, "intFontSizeRow"), "switch")
        const thumb = findChild(control, "switchThumb")
        mousePress(thumb, thumb.width / 2, thumb.height / 2)
        verify(control.pressed)
        compareColor(switchColours(control).track, "#BBDEFB", "track")
        mouseRelease(thumb, thumb.width / 2, thumb.height / 2)
        if (control.checked)
            findChild(page, "intFontSizeRow").clicked()
    }

    // The size slider: the light default (blue 500, its inactive part at a third), and in the
    // dark blue 500 with an inactive track at alpha 100.
    function test_slider_data() {
        const blue500 = "#2196F3"
        return [
            { tag: "light", dark: false, active: blue500, inactive: over(blue500, 0.33, "white") },
            { tag: "dark", dark: true, active: blue500, inactive: over(blue500, 100 / 255, "#424242") },
        ]
    }

    function test_slider(data) {
        showHome()
        useTheme(data.dark)
        FontProperties.fontSize = 20
        const slider = findChild(home, "sizeSlider")
        const track = slider.background
        const handle = slider.handle
        const y = track.height / 2
        compareColor(pixelAt(track, track.width * slider.position / 2, y), data.active, "active track")
        compareColor(pixelAt(track, track.width * (1 + slider.position) / 2, y), data.inactive, "inactive track")
        compareColor(pixelAt(handle, handle.width / 2, handle.height / 2), data.active, "thumb")
    }

    // The drawer's switch is off in the light theme and on in the dark one.
    function test_drawerSwitch_data() {
        return [
            { tag: "light", dark: false, thumb: "#757575", track: "#BBDEFB", background: "#2196F3" },
            // The standard dark theme's primary, grey 900: the blue switch stands out on it.
            { tag: "dark", dark: true, thumb: "#42A5F5", track: over("#42A5F5", 0.5, "#212121"), background: "#212121" },
        ]
    }

    function test_drawerSwitch(data) {
        showHome()
        useTheme(data.dark)
        const drawer = findChild(home, "drawer")
        home.openDrawer()
        tryCompare(drawer, "position", 1)
        const control = findChild(drawer.contentItem, "darkSwitch")
        compare(control.checked, data.dark)
        tryVerify(() => near(pixelAt(drawer.background, 2, drawer.background.height - 3), data.background))
        tryCompare(findChild(control, "switchThumb"), "x", data.dark ? control.indicator.width - 20 : 0)
        const drawn = switchColours(control)
        compareColor(drawn.thumb, data.thumb, "thumb")
        compareColor(drawn.track, data.track, "track")
        drawer.close()
        tryCompare(drawer, "position", 0)
    }

    Component {
        id: menuComponent
        LongPressMenu { destroyOnClose: true }
    }

    // Behind the drawer and a long-press menu the page is darker in both looks: the style's
    // light-theme shade, grey at 60 %.
    function test_scrimDarkens_data() {
        return [
            { tag: "drawer light", popup: "drawer", dark: false },
            { tag: "drawer dark", popup: "drawer", dark: true },
            { tag: "menu light", popup: "menu", dark: false },
            { tag: "menu dark", popup: "menu", dark: true },
        ]
    }

    function test_scrimDarkens(data) {
        showHome()
        useTheme(data.dark)
        const content = window.contentItem
        // The app bar's far corner: clear of the drawer and of a menu from the bottom edge.
        const spot = { x: content.width - 2, y: 2 }
        const below = ThemeSwitch.theme.appBarBackground
        compareColor(grabImage(content).pixel(spot.x, spot.y), below, "page")

        let popup
        if (data.popup === "drawer") {
            popup = findChild(home, "drawer")
            home.openDrawer()
        } else {
            popup = menuComponent.createObject(home, { fontName: "Roboto" })
            popup.open()
        }
        tryCompare(popup, "opened", true)
        const expected = over("#303030", 0.6, below)
        tryVerify(() => near(grabImage(content).pixel(spot.x, spot.y), expected))
        const shaded = Qt.color(grabImage(content).pixel(spot.x, spot.y))
        const page = Qt.color(below)
        verify(shaded.hslLightness < page.hslLightness - 0.1, "darker: " + shaded)
        popup.close()
        tryVerify(() => near(grabImage(content).pixel(spot.x, spot.y), below))
    }
}
