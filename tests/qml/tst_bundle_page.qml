import QtQuick
import QtQuick.Controls
import QtTest

import Glyphwick

// Bundling from the detail page: the app-bar action, the files with their check boxes, the
// run against the loopback font server into a real folder, the result and the Dart lines,
// and failures told on the page. The project folder is set directly: no folder dialog opens.
TestCase {
    id: testCase
    name: "BundlePage"
    when: windowShown

    Component { id: windowComponent; BrowserTestWindow {} }

    property var window: null

    function init() { failOnWarning(/Binding loop/) }
    function cleanup() {
        window = null
        distinctFonts.finish()
        Settings.bundleProjectFolder = ""
    }

    function laidOut(item) {
        for (let i = item.parent; i; i = i.parent) {
            if (isPolishScheduled(i))
                return false
        }
        return true
    }

    function press(button) {
        verify(button.enabled)
        // The result's rows show as the bundling ends: click the button once every layout above
        // it is done, or one run between the press and the release moves it from under both.
        tryVerify(() => button.visible && button.width > 0 && laidOut(button))
        mouseClick(button)
    }

    function entry() {
        const model = distinctFonts.start(1, 256 * 1024)
        return model.data(model.index(0, 0), FontListModel.FontInfoRole)
    }

    // The bundle page as the detail page's action opens it.
    function openBundlePage(project, height) {
        Settings.bundleProjectFolder = project
        window = createTemporaryObject(windowComponent, testCase, height ? { height: height } : {})
        waitForRendering(window.contentItem)
        const detail = window.pushPage(Qt.resolvedUrl("../../src/ui/DetailPage.qml"), { fontInfo: entry() })
        const action = findChild(detail, "bundleAction")
        compare(action.toolTipText, "Bundle into a Flutter project…")
        mouseClick(action)
        tryVerify(() => window.stack.currentItem && window.stack.currentItem.objectName === "bundlePage")
        // A page takes no clicks while it slides in.
        tryCompare(window.stack, "busy", false)
        return window.stack.currentItem
    }

    function test_bundleIntoProject() {
        const project = bundleFixture.newProject()
        // Tall enough that the result and both Dart blocks show without scrolling.
        const page = openBundlePage(project, 1100)
        compare(findChild(page, "projectFolderLabel").text, project)
        // No google_fonts release has the fixture's family: it goes in as an app font.
        const box = findChild(page, "variantBox_regular")
        verify(box.checked)
        compare(box.text, "fonts/Distinct001-Regular.ttf")
        // Raised buttons keep their backgrounds in the software renderer (this test's), which
        // draws the style's shadow layer as nothing.
        for (const name of ["chooseFolderButton", "bundleButton"])
            verify(!findChild(page, name).background.layer.enabled, name)

        press(findChild(page, "bundleButton"))
        tryVerify(() => page.helper.finished, 10000)
        verify(!page.helper.failed)
        const result = findChild(page, "resultText")
        verify(result.text.indexOf("Written: fonts/Distinct001-Regular.ttf, fonts/Distinct001-OFL.txt.") >= 0,
               result.text)
        verify(bundleFixture.exists(project + "/fonts/Distinct001-Regular.ttf"))
        compare(bundleFixture.fileText(project + "/pubspec.yaml"),
                "name: app\n\nflutter:\n  fonts:\n    - family: Distinct 001\n      fonts:\n"
                + "        - asset: fonts/Distinct001-Regular.ttf\n          weight: 400\n"
                + "  assets:\n    - fonts/Distinct001-OFL.txt\n")

        // Each Dart line with its copy button.
        const runtime = findChild(page, "runtimeSnippet").text
        verify(runtime.endsWith("TextStyle(fontFamily: 'Distinct 001')"), runtime)
        press(findChild(page, "runtimeSnippetCopy"))
        compare(Clipboard.text(), runtime)
        const licence = findChild(page, "licenceSnippet").text
        verify(licence.indexOf("for (final path in ['fonts/Distinct001-OFL.txt'])") >= 0, licence)
        press(findChild(page, "licenceSnippetCopy"))
        compare(Clipboard.text(), licence)
        compare(Settings.bundleProjectFolder, project)

        // Esc goes back to the detail page.
        keyClick(Qt.Key_Escape)
        tryVerify(() => window.stack.depth === 1)
    }

    function test_failureInWords_data() {
        return [
            { tag: "not a Flutter project", flutter: false, uncheck: false, message: "is not a Flutter project" },
            { tag: "nothing chosen", flutter: true, uncheck: true, message: "" },
        ]
    }
    function test_failureInWords(data) {
        const project = bundleFixture.newProject(data.flutter)
        const page = openBundlePage(project)
        const button = findChild(page, "bundleButton")
        if (data.uncheck) {
            mouseClick(findChild(page, "variantBox_regular"))
            // Nothing to write: the button waits for a check.
            verify(!button.enabled)
            return
        }
        press(button)
        tryVerify(() => page.helper.finished, 10000)
        verify(page.helper.failed)
        const result = findChild(page, "resultText")
        verify(result.visible)
        verify(result.text.indexOf(data.message) >= 0, result.text)
        verify(result.text.indexOf("Nothing was written.") >= 0, result.text)
        verify(!bundleFixture.exists(project + "/google_fonts"))
        verify(!bundleFixture.exists(project + "/fonts"))
        verify(!findChild(page, "runtimeSnippet").parent.visible)
    }

    // One check box per variant the family has, no more: the best ones and the style bar's
    // two styles (where the family has them) ticked, and exactly the ticked ones written.
    function test_variantRows_data() {
        return [
            { tag: "one variant", method: "oneStyle", rows: ["regular"], ticked: ["regular"] },
            { tag: "three variants", method: "threeStyles", rows: ["regular", "italic", "700"],
              ticked: ["regular", "italic", "700"] },
            { tag: "eighteen variants, the bar at 500 and 600 italic", method: "everyStyle",
              rows: ["100", "200", "300", "regular", "500", "600", "700", "800", "900", "100italic", "200italic",
                     "300italic", "italic", "500italic", "600italic", "700italic", "800italic", "900italic"],
              ticked: ["regular", "500", "700", "600italic"] },
            { tag: "no regular", method: "boldOnly", rows: ["700"], ticked: ["700"] },
        ]
    }
    function test_variantRows(data) {
        FontProperties.fontWeight = 500
        FontProperties.italic = false
        FontProperties.fontWeight2 = 600
        FontProperties.italic2 = true
        const model = browserFixture.fonts("bundle/fontlist.json")
        let info = null
        for (let row = 0; row < model.rowCount(); ++row) {
            const i = model.data(model.index(row, 0), FontListModel.FontInfoRole)
            if (i.method === data.method)
                info = i
        }
        verify(info)
        Settings.bundleProjectFolder = bundleFixture.newProject()
        window = createTemporaryObject(windowComponent, testCase)
        waitForRendering(window.contentItem)
        const page = window.pushPage(Qt.resolvedUrl("../../src/ui/BundlePage.qml"), { fontInfo: info })
        tryCompare(window.stack, "busy", false)
        const rows = []
        const ticked = []
        for (const v of ["regular", "italic", "100", "200", "300", "500", "600", "700", "800", "900", "100italic",
                         "200italic", "300italic", "500italic", "600italic", "700italic", "800italic", "900italic"]) {
            const box = findChild(page, "variantBox_" + v)
            if (box) {
                rows.push(v)
                if (box.checked)
                    ticked.push(v)
            }
        }
        compare(rows.sort(), data.rows.slice().sort())
        compare(ticked.sort(), data.ticked.slice().sort())
        compare(page.checkedVariants.slice().sort(), data.ticked.slice().sort())
        // One press ticks every style the family has.
        const every = findChild(page, "everyStyleButton")
        compare(every.enabled, data.rows.length > data.ticked.length)
        if (every.enabled) {
            mouseClick(every)
            compare(page.checkedVariants.slice().sort(), data.rows.slice().sort())
            verify(findChild(page, "variantBox_" + data.rows[0]).checked)
            verify(!every.enabled)
        }
        FontProperties.fontWeight = 400
        FontProperties.fontWeight2 = 400
        FontProperties.italic2 = false
    }
}
