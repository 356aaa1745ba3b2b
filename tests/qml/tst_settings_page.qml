import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtTest

import Glyphwick

TestCase {
    id: testCase
    name: "SettingsPage"
    when: windowShown

    property string builtInApps

    Component {
        id: windowComponent
        ApplicationWindow {
            property alias stack: stack
            function pushPage(url, properties) {
                return stack.push(url, properties || {})
            }
            width: 420
            height: 800
            visible: true
            StackView {
                id: stack
                anchors.fill: parent
                initialItem: Item { }
            }
        }
    }

    Component {
        id: settingsComponent
        SettingsPage { }
    }

    function findAll(item, name, found) {
        found = found || []
        if (item.objectName === name)
            found.push(item)
        for (let i = 0; i < item.children.length; ++i)
            findAll(item.children[i], name, found)
        return found
    }

    // Opens the page in a window of its own and waits for the push to end.
    function openSettings() {
        const window = createTemporaryObject(windowComponent, testCase)
        const page = window.stack.push(settingsComponent)
        tryCompare(window.stack, "busy", false)
        return { window: window, page: page }
    }

    function closeSettings(opened) {
        opened.window.stack.pop()
        tryCompare(opened.window.stack, "busy", false)
    }

    function appRows(page) {
        return findAll(page, "appRowBody").map(body => body.parent)
    }

    function initTestCase() {
        serviceFixture.clearStore()
        builtInApps = Settings.otherApps
    }

    function init() {
        failOnWarning(/Binding loop/)
        serviceFixture.clearStore()
        serviceFixture.stopService()
        serviceFixture.captureLinks()
    }

    function cleanup() {
        ThemeSwitch.changeBrightness(ThemeSwitch.Light)
        serviceFixture.stopService()
        serviceFixture.clearStore()
    }

    function test_infoRows() {
        const page = openSettings().page
        const version = findChild(page, "versionRow")
        compare(findChild(version, "value").text, "1.2.0 (3)")
        verify(!findChild(version, "chevron").visible)
        const edit = findChild(page, "editExampleTextRow")
        verify(!findChild(edit, "value").visible)
        verify(findChild(edit, "chevron").visible)
        compare(findChild(findChild(page, "platformsRow"), "value").text, "iOS/Android/\nMac/Windows/Linux")
        compare(findChild(findChild(page, "developerRow"), "value").text, ServiceConfig.contactMail)
    }

    // The linked project (the bundle page's folder is the same preference): its release, or why
    // it gives none, and what its Dart code asks that the release cannot give.
    function test_flutterProjectRow_data() {
        return [
            { tag: "none linked", lock: null, dart: "", lines: ["Copies are for google_fonts 8.2.1, the newest release known."] },
            { tag: "never resolved", lock: null, dart: "", linked: true,
              lines: [" has no pubspec.lock yet: run flutter pub get"] },
            { tag: "no google_fonts in the lock", lock: "packages:\n  http:\n    version: \"1.2.0\"\n", dart: "",
              linked: true, lines: ["the pubspec.lock of ", "has no google_fonts: run flutter pub add google_fonts"] },
            { tag: "6.3.3 with a family it lacks", lock: "packages:\n  google_fonts:\n    version: \"6.3.3\"\n",
              dart: "final a = GoogleFonts.googleSans();\nfinal b = GoogleFonts.lato();\n", linked: true,
              lines: [": google_fonts 6.3.3",
                      "lib/main.dart:1: GoogleFonts.googleSans(): Google Sans is not in google_fonts 6.3.3 (added in 8.0.0)",
                      "2 uses of google_fonts in lib/: 1 finding"] },
        ]
    }
    function test_flutterProjectRow(data) {
        const project = bundleFixture.newProject()
        if (data.lock !== null)
            bundleFixture.writeFile(project + "/pubspec.lock", data.lock)
        if (data.dart !== "")
            bundleFixture.writeFile(project + "/lib/main.dart", data.dart)
        Settings.bundleProjectFolder = data.linked ? project : ""
        const page = openSettings().page
        const row = findChild(page, "flutterProjectRow")
        compare(findChild(row, "value").text, data.linked ? project.split("/").pop() : "none")
        verify(row.tappable)
        const state = findChild(page, "flutterProjectState")
        tryVerify(() => Catalogue.loaded)
        for (const line of data.lines)
            verify(state.text.indexOf(line) >= 0, state.text)
        Settings.bundleProjectFolder = ""
    }

    function test_links_data() {
        return [
            { tag: "platforms open the home page", row: "platformsRow", links: [ServiceConfig.homePageUrl] },
            { tag: "developer opens a mail", row: "developerRow",
              links: ["mailto:" + ServiceConfig.contactMail + "?subject=Glyphwick%201.2.0%20" + ServiceConfig.platformName] },
            { tag: "version opens nothing", row: "versionRow", links: [] },
        ]
    }
    function test_links(data) {
        const page = openSettings().page
        mouseClick(findChild(page, data.row))
        compare(serviceFixture.openedLinks(), data.links)
    }

    function test_mailSubjectNamesThisPlatform() {
        const link = ServiceConfig.developerMailLink("1.2.0")
        verify(link.endsWith("%20" + ServiceConfig.platformName), link)
        verify(["windows", "linux", "macos"].indexOf(ServiceConfig.platformName) >= 0)
    }

    // Tab walks every control that does something, in reading order, and round again; each
    // shows the focus ring's cue and Space or Enter acts.
    function test_tabOrder() {
        const opened = openSettings()
        const page = opened.page
        const stores = []
        for (const row of appRows(page)) {
            for (const name of ["androidIcon", "iosIcon"]) {
                if (findChild(row, name).visible)
                    stores.push(name)
            }
        }
        verify(stores.length > 0, "the built-in apps have store links")
        const expected = ["backButton", "darkModeRow", "editExampleTextRow", "intFontSizeRow", "flutterProjectRow", "platformsRow",
                          "developerRow"].concat(stores).concat(["backButton"])
        const seen = []
        findChild(page, "backButton").forceActiveFocus(Qt.TabFocusReason)
        seen.push(opened.window.activeFocusItem.objectName)
        for (let i = 1; i < expected.length; ++i) {
            browserFixture.keyClick(opened.window, Qt.Key_Tab)
            const item = opened.window.activeFocusItem
            verify(item.visualFocus, item.objectName + " shows its focus")
            seen.push(item.objectName)
        }
        compare(seen, expected)
        // Shift+Tab goes back.
        browserFixture.keyClick(opened.window, Qt.Key_Tab, Qt.ShiftModifier)
        compare(opened.window.activeFocusItem.objectName, stores[stores.length - 1])

        // Space flips the dark-mode row; Enter opens a link row.
        findChild(page, "darkModeRow").forceActiveFocus(Qt.TabFocusReason)
        browserFixture.keyClick(opened.window, Qt.Key_Space)
        compare(ThemeSwitch.brightness, ThemeSwitch.Dark)
        findChild(page, "platformsRow").forceActiveFocus(Qt.TabFocusReason)
        browserFixture.keyClick(opened.window, Qt.Key_Return)
        compare(serviceFixture.openedLinks(), [ServiceConfig.homePageUrl])
    }

    function test_darkModeRow() {
        let opened = openSettings()
        const row = findChild(opened.page, "darkModeRow")
        verify(!findChild(row, "switch").checked)
        mouseClick(row)
        compare(ThemeSwitch.brightness, ThemeSwitch.Dark)
        verify(findChild(row, "switch").checked)
        closeSettings(opened)

        opened = openSettings()
        const again = findChild(opened.page, "darkModeRow")
        verify(findChild(again, "switch").checked)
        // Moving the switch itself reports its new position.
        mouseClick(findChild(again, "switch"))
        compare(ThemeSwitch.brightness, ThemeSwitch.Light)
        verify(!findChild(again, "switch").checked)
        mouseClick(again)
        verify(findChild(again, "switch").checked)
        compare(ThemeSwitch.brightness, ThemeSwitch.Dark)
    }

    // The page can be open before the stored choice has been read (a start on the settings
    // page), and the drawer's switch is another way to change it: the row follows the theme.
    function test_darkModeRowFollowsTheThemeSwitch() {
        const opened = openSettings()
        const row = findChild(opened.page, "darkModeRow")
        const control = findChild(row, "switch")
        verify(!control.checked)
        ThemeSwitch.changeBrightness(ThemeSwitch.Dark)
        verify(control.checked)
        // Its own taps still work from the new position.
        mouseClick(row)
        compare(ThemeSwitch.brightness, ThemeSwitch.Light)
        verify(!control.checked)
        ThemeSwitch.changeBrightness(ThemeSwitch.Dark)
        verify(control.checked)
        keyClick(Qt.Key_Tab) // any stop, then back to the row with the keyboard
        row.forceActiveFocus(Qt.TabFocusReason)
        keyClick(Qt.Key_Space)
        compare(ThemeSwitch.brightness, ThemeSwitch.Light)
        verify(!control.checked)
    }

    function test_intFontSizeIsStoredAtOnce() {
        const page = openSettings().page
        const row = findChild(page, "intFontSizeRow")
        mouseClick(findChild(row, "switch"))
        verify(Settings.intFontSize)
        serviceFixture.restartStore()
        verify(Settings.intFontSize)
        mouseClick(row)
        verify(!Settings.intFontSize)
        verify(!findChild(row, "switch").checked)
    }

    function test_editRowOpensTheEditor() {
        const opened = openSettings()
        mouseClick(findChild(opened.page, "editExampleTextRow"))
        tryCompare(opened.window.stack, "busy", false)
        compare(opened.window.stack.currentItem.objectName, "editExampleTextPage")
    }

    function test_titleInBaseFont() {
        const before = BaseFont.fontName
        BaseFont.fontName = "Lora"
        const page = openSettings().page
        compare(findChild(page, "pageTitle").fontFamily, "Lora")
        BaseFont.fontName = "Roboto"
        compare(findChild(page, "pageTitle").fontFamily, "Roboto")
        BaseFont.fontName = before
    }

    function test_escapeAndBackClose() {
        const opened = openSettings()
        serviceFixture.keyClick(opened.window, Qt.Key_Escape)
        tryCompare(opened.window.stack, "depth", 1)
        const again = openSettings()
        mouseClick(findChild(again.page, "backButton"))
        tryCompare(again.window.stack, "depth", 1)
    }

    function test_storeIcons_data() {
        const entry = (extra) => Object.assign({ title: "App", desc: "d", image: "i" }, extra)
        return [
            { tag: "both, no flutter", entry: entry({ ios_url: "https://i.example", android_url: "https://a.example" }),
              android: "default", ios: "default" },
            { tag: "ios only", entry: entry({ ios_url: "https://i.example" }), android: "", ios: "default" },
            { tag: "neither", entry: entry({}), android: "", ios: "" },
            { tag: "flutter on both", entry: entry({ ios_url: "https://i", android_url: "https://a", flutter: "ios,android" }),
              android: "flutter", ios: "flutter" },
            { tag: "flutter on android", entry: entry({ ios_url: "https://i", android_url: "https://a", flutter: "android" }),
              android: "flutter", ios: "default" },
        ]
    }
    function test_storeIcons(data) {
        Settings.setOtherApps(JSON.stringify([data.entry]))
        const page = openSettings().page
        const rows = appRows(page)
        compare(rows.length, 1)
        const colourOf = (icon) => !icon.visible ? ""
            : Qt.colorEqual(icon.Material.foreground, ThemeSwitch.theme.flutterColor) ? "flutter"
            : Qt.colorEqual(icon.Material.foreground, ThemeSwitch.theme.textColor) ? "default" : "other"
        compare(colourOf(findChild(rows[0], "androidIcon")), data.android)
        compare(colourOf(findChild(rows[0], "iosIcon")), data.ios)
    }

    function test_storeLinksOpenOnlyThroughTheLauncher() {
        Settings.setOtherApps(JSON.stringify([
            { title: "A", desc: "d", image: "i", android_url: "javascript:alert(1)", ios_url: "https://apps.example/a" }]))
        const row = appRows(openSettings().page)[0]
        mouseClick(findChild(row, "androidIcon"))
        compare(serviceFixture.openedLinks(), [])
        mouseClick(findChild(row, "iosIcon"))
        compare(serviceFixture.openedLinks(), ["https://apps.example/a"])
        // The row body gives feedback only.
        mouseClick(findChild(row, "appRowBody"))
        compare(serviceFixture.openedLinks(), ["https://apps.example/a"])
    }

    function test_feedTextIsPlain() {
        Settings.setOtherApps(JSON.stringify([{ title: "<b>Bold?</b>", desc: "<i>x</i>", image: "i" }]))
        const row = appRows(openSettings().page)[0]
        compare(findChild(row, "appTitle").text, "<b>Bold?</b>")
        compare(findChild(row, "appTitle").textFormat, Text.PlainText)
        compare(findChild(row, "appDesc").textFormat, Text.PlainText)
    }

    function test_noNetworkShowsTheBuiltInList() {
        const page = openSettings().page
        const rows = appRows(page)
        compare(rows.length, 1)
        compare(rows[0].title, "Colorwick")
        compare(Settings.otherApps, builtInApps)
    }

    function test_undecodableStoredTextShowsNoRows() {
        Settings.setOtherApps("[{\"title\":")
        const page = openSettings().page
        compare(appRows(page).length, 0)
        verify(findChild(page, "versionRow").visible)
    }

    function test_fetch_data() {
        const body = '[ {"title": "Nib", "desc": "Notes", "image": "n.png", "flutter": "android",'
                   + ' "android_url": "https://a"}, {"title": "Ink", "desc": "d", "image": "i"} ]'
        return [
            { tag: "plain text, stored as received", type: "text/plain", status: 200, body: body, stored: body,
              titles: ["Nib", "Ink"] },
            { tag: "only the rows shown are stored", type: "text/plain", status: 200,
              body: '[{"title": 5, "desc": "d", "image": "i"}, {"title": "Ink", "desc": "d", "image": "i"}]',
              stored: '[{"desc":"d","image":"i","title":"Ink"}]', titles: ["Ink"] },
            { tag: "json, stored re-encoded", type: "application/json", status: 200, body: body,
              stored: JSON.stringify(JSON.parse(body).map(o => Object.keys(o).sort().reduce((r, k) => (r[k] = o[k], r), {}))),
              titles: ["Nib", "Ink"] },
            { tag: "undecodable keeps the stored list", type: "text/plain", status: 200, body: "[{", stored: "",
              titles: ["Colorwick"] },
            { tag: "only unreadable entries keep the stored list", type: "application/json", status: 200,
              body: '[{"title": 1, "desc": "d", "image": "i"}, {"title": "A", "desc": null, "image": "i"}]', stored: "",
              titles: ["Colorwick"] },
            { tag: "error status keeps the stored list", type: "application/json", status: 500, body: "[]", stored: "",
              titles: ["Colorwick"] },
        ]
    }
    function test_fetch(data) {
        serviceFixture.startService()
        serviceFixture.serve("/otherapps/info.php", data.status, data.type, data.body)
        const before = Settings.otherApps
        const opened = openSettings()
        tryVerify(() => serviceFixture.requestedPaths().length === 1)
        compare(serviceFixture.requestedPaths()[0],
                "/otherapps/info.php?app=gwk&o=" + ServiceConfig.platformCode + "&v=1.2.0")
        if (data.stored !== "")
            tryCompare(Settings, "otherApps", data.stored)
        tryVerify(() => appRows(opened.page).map(r => r.title).join() === data.titles.join(),
                  5000, appRows(opened.page).map(r => r.title).join())
        if (data.stored === "")
            compare(Settings.otherApps, before)
    }

    // A feed of 10000 entries: a bounded number of rows, an icon asked for each row built
    // and no other, and only those rows kept for the next visit.
    function test_longFeedIsBounded() {
        serviceFixture.startService()
        serviceFixture.serveIcon("/icons/a.png", "red")
        const feed = []
        for (let i = 0; i < 10000; ++i)
            feed.push({ title: "App " + i, desc: "d", image: serviceFixture.url("/icons/a.png?n=" + i) })
        serviceFixture.serve("/otherapps/info.php", 200, "application/json", JSON.stringify(feed))
        const opened = openSettings()
        tryVerify(() => appRows(opened.page).length > 1, 10000)
        const rows = appRows(opened.page)
        verify(rows.length <= 20, rows.length)
        compare(rows[0].title, "App 0")
        compare(rows[rows.length - 1].title, "App " + (rows.length - 1))
        tryVerify(() => rows.every(r => findChild(r, "appIcon").status === Image.Ready), 10000)
        const icons = serviceFixture.requestedPaths().filter(p => p.startsWith("/icons/"))
        compare(icons.length, rows.length)
        compare(JSON.parse(Settings.otherApps).length, rows.length)
    }

    function test_storedListShowsWhileTheFetchIsOpen() {
        serviceFixture.startService()
        serviceFixture.serve("/otherapps/info.php", 200, "text/plain", "[]", 0)
        Settings.setOtherApps('[{"title":"Stored","desc":"d","image":"i"}]')
        serviceFixture.stall("/otherapps/info.php")
        const page = openSettings().page
        tryVerify(() => serviceFixture.requestedPaths().length === 1)
        compare(appRows(page).map(r => r.title), ["Stored"])
    }

    function test_answerAfterClosingIsStillStored() {
        serviceFixture.startService()
        const body = '[{"title":"Late","desc":"d","image":"i"}]'
        serviceFixture.serve("/otherapps/info.php", 200, "text/plain", body, 300)
        const opened = openSettings()
        tryVerify(() => serviceFixture.requestedPaths().length === 1)
        closeSettings(opened)
        tryCompare(Settings, "otherApps", body)
        // The next visit shows it at once.
        serviceFixture.stopService()
        const rows = appRows(openSettings().page)
        compare(rows.length, 1)
        compare(rows[0].title, "Late")
    }

    function test_icons_data() {
        return [
            { tag: "http icon loads", path: "/icons/a.png", scheme: "", loads: true },
            { tag: "javascript gives no image", path: "", scheme: "javascript:alert(1)", loads: false },
            { tag: "file gives no image", path: "", scheme: "file:///etc/hostname", loads: false },
        ]
    }
    function test_icons(data) {
        serviceFixture.startService()
        serviceFixture.serve("/otherapps/info.php", 500, "text/plain", "")
        let image = data.scheme
        if (data.path !== "") {
            serviceFixture.serveIcon(data.path, "red")
            image = serviceFixture.url(data.path)
        }
        Settings.setOtherApps(JSON.stringify([{ title: "A", desc: "d", image: image }]))
        const icon = findChild(appRows(openSettings().page)[0], "appIcon")
        if (data.loads) {
            tryCompare(icon, "status", Image.Ready)
            verify(icon.implicitWidth > 0)
        } else {
            compare(icon.source.toString(), "")
            compare(icon.status, Image.Null)
        }
    }
}
