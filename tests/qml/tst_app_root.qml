import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtTest

import Glyphwick

// The application root: the real Main.qml window on a store with nothing in it, and the
// theme switch reading a stored dark choice.
TestCase {
    id: testCase
    name: "AppRoot"
    when: windowShown

    function init() {
        failOnWarning(/Binding loop/)
        appRootFixture.resetStore()
    }

    // A profile that cannot be written is said once in the window: the folder, and that
    // changes will not be kept; dismissed, it stays away.
    function test_unwritableProfileIsSaid() {
        const folder = appRootFixture.useUnwritableStore()
        const root = createRoot()
        const loader = findChild(root.window.contentItem, "profileNoticeLoader")
        verify(loader)
        tryVerify(() => loader.item !== null && loader.item.opened)
        const text = findChild(loader.item.contentItem, "profileNoticeText")
        verify(text.text.indexOf(folder) >= 0, text.text)
        verify(text.text.indexOf("will not be kept") >= 0, text.text)
        compare(text.textFormat, Text.PlainText)
        mouseClick(findChild(loader.item.contentItem, "profileNoticeDismiss"))
        tryVerify(() => !loader.item.visible)
        Settings.saveFavorites(["", "openSans"]) // a later failing write says nothing more
        wait(50)
        verify(!loader.item.visible)
        appRootFixture.useWritableStore()
        tryVerify(() => loader.item === null)
    }

    function test_writableProfileSaysNothing() {
        const root = createRoot()
        const loader = findChild(root.window.contentItem, "profileNoticeLoader")
        verify(loader)
        compare(loader.active, false)
    }

    function cleanup() {
        appRootFixture.useWritableStore()
        // Shared singletons outlive this file: leave the light theme and an empty store.
        ThemeSwitch.changeBrightness(ThemeSwitch.Light)
        appRootFixture.resetStore()
    }

    function createRoot() {
        const component = Qt.createComponent("qrc:/qt/qml/Glyphwick/ui/Main.qml")
        verify(component.status === Component.Ready, component.errorString())
        const window = createTemporaryObject(component, null)
        verify(window)
        const stack = findChild(window.contentItem, "pageStack")
        verify(stack)
        tryVerify(() => stack.currentItem !== null)
        return { window: window, stack: stack }
    }

    // The desktop's keys, wherever the focus is: F1 the help page with the keys, Ctrl+, the
    // settings, Escape and Ctrl+W close the page on top (never the home page), Ctrl+Q quits.
    function test_desktopShortcuts() {
        const root = createRoot()
        const key = (k, modifiers) => browserFixture.keyClick(root.window, k, modifiers || 0)
        const top = () => root.stack.currentItem.objectName
        // Shortcuts answer in the window that has the keyboard.
        root.window.requestActivate()
        tryVerify(() => root.window.active)

        key(Qt.Key_F1)
        tryVerify(() => top() === "helpPage")
        const shortcuts = root.stack.currentItem.shortcuts.map(row => row[0]).join(" ")
        for (const shortcut of ["Ctrl+Q", "Ctrl+W", "Escape", "F1", "Ctrl+,", "Ctrl+F", "Ctrl+C"])
            verify(shortcuts.indexOf(shortcut) >= 0, shortcut)
        verify(findChild(root.stack.currentItem, "aboutTitle").text.indexOf(AppInfo.appVersion) > 0)
        key(Qt.Key_F1)
        compare(root.stack.depth, 2, "F1 on the help page opens no second one")
        key(Qt.Key_Comma, Qt.ControlModifier)
        tryVerify(() => top() === "settingsPage")
        key(Qt.Key_Comma, Qt.ControlModifier)
        compare(root.stack.depth, 3)
        key(Qt.Key_W, Qt.ControlModifier)
        tryVerify(() => top() === "helpPage")
        key(Qt.Key_Escape)
        tryCompare(root.stack, "depth", 1)
        key(Qt.Key_W, Qt.ControlModifier)
        compare(root.stack.depth, 1, "the home page stays")
        verify(root.window.visible)
        key(Qt.Key_Q, Qt.ControlModifier)
        tryVerify(() => !root.window.visible)
    }

    // One window for both checks: a second home page built over the loaded catalogue is slow.
    function test_emptyStoreStartsLightAndFollowsTheSwitch() {
        const root = createRoot()
        compare(root.window.title, "Glyphwick")
        compare(root.stack.depth, 1)
        compare(root.stack.currentItem.title, "Glyphwick")
        compare(root.stack.currentItem.checkUpgrade, true)
        wait(0) // the switch reads the stored choice right after it is made
        compare(ThemeSwitch.dark, false)
        compare(root.window.Material.theme, Material.Light)
        tryVerify(() => Qt.colorEqual(root.window.color, "#ffffff"))
        compare(appRootFixture.storedIsDark(), false)

        ThemeSwitch.changeBrightness(ThemeSwitch.Dark)
        compare(ThemeSwitch.dark, true)
        compare(root.window.Material.theme, Material.Dark)
        // The page background fades over 200 ms to grey 800.
        tryVerify(() => Qt.colorEqual(root.window.color, "#424242"))
        compare(appRootFixture.storedIsDark(), true)
        ThemeSwitch.changeBrightness(ThemeSwitch.Light)
        compare(appRootFixture.storedIsDark(), false)
        tryVerify(() => Qt.colorEqual(root.window.color, "#ffffff"))

        // The copy notice is made at the first copy and shows it; a later copy replaces it.
        const notice = findChild(root.window, "copyNotice")
        compare(notice.item, null)
        Snippets.copyPairingToClipboard("lato", "openSans", false)
        verify(notice.item !== null)
        verify(notice.item.showing)
        verify(notice.item.shownText.indexOf("GoogleFonts.openSans(") >= 0)
        Snippets.copyPairingToClipboard("lato", "roboto", false)
        verify(notice.item.shownText.indexOf("GoogleFonts.roboto(") >= 0)

        // It covers none of the bottom bar's controls: each one still takes a press.
        const box = findChild(notice.item, "copyNoticeBox")
        tryCompare(box, "opacity", 1)
        const page = root.stack.currentItem
        for (const name of ["sizeSlider", "compareButton"]) {
            const control = findChild(page, name)
            const top = control.mapToItem(null, 0, 0).y
            verify(box.mapToItem(null, 0, box.height).y <= top, name + " lies under the notice")
        }
        const compareButton = findChild(page, "compareButton")
        mousePress(compareButton)
        compare(FontProperties.showComparison, true)
        mouseRelease(compareButton)
        compare(FontProperties.showComparison, false)
    }

    function test_storedDarkIsReadAfterStart() {
        appRootFixture.storeIsDark(true)
        const themeSwitch = appRootFixture.freshThemeSwitch()
        // Light is in force until the stored value has been read.
        compare(themeSwitch.dark, false)
        compare(themeSwitch.brightness, ThemeSwitch.Light)
        tryCompare(themeSwitch, "dark", true)
        compare(themeSwitch.brightness, ThemeSwitch.Dark)
        verify(Qt.colorEqual(themeSwitch.theme.pageBackground, "#424242"))
        themeSwitch.destroy()
    }
}
