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

    function press(button) {
        verify(button.enabled)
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
        const box = findChild(page, "variantBox_regular")
        verify(box.checked)
        compare(box.text, "google_fonts/Distinct001-Regular.ttf")

        press(findChild(page, "bundleButton"))
        tryVerify(() => page.helper.finished, 10000)
        verify(!page.helper.failed)
        const result = findChild(page, "resultText")
        verify(result.text.indexOf("Written: google_fonts/Distinct001-Regular.ttf, google_fonts/Distinct001-OFL.txt.") >= 0,
               result.text)
        verify(bundleFixture.exists(project + "/google_fonts/Distinct001-Regular.ttf"))
        compare(bundleFixture.fileText(project + "/pubspec.yaml"), "name: app\n\nflutter:\n  assets:\n    - google_fonts/\n")

        // Each Dart line with its copy button.
        const runtime = findChild(page, "runtimeSnippet").text
        verify(runtime.startsWith("// import 'package:google_fonts/google_fonts.dart';\n"
                                  + "GoogleFonts.config.allowRuntimeFetching = false;"), runtime)
        press(findChild(page, "runtimeSnippetCopy"))
        compare(Clipboard.text(), runtime)
        const licence = findChild(page, "licenceSnippet").text
        verify(licence.indexOf("for (final path in ['google_fonts/Distinct001-OFL.txt'])") >= 0, licence)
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
        verify(!findChild(page, "runtimeSnippet").parent.visible)
    }
}
