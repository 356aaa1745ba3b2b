import QtQuick
import QtQuick.Controls
import QtTest

import Glyphwick

TestCase {
    id: testCase
    name: "EditExampleTextPage"
    when: windowShown

    Component {
        id: windowComponent
        ApplicationWindow {
            property alias stack: stack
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
        id: editorComponent
        EditExampleTextPage { }
    }

    function init() { failOnWarning(/Binding loop/) }

    function openEditor() {
        const window = createTemporaryObject(windowComponent, testCase)
        const page = window.stack.push(editorComponent)
        tryCompare(window.stack, "busy", false)
        return {
            window: window,
            page: page,
            example: findChild(page, "exampleTextInput"),
            title: findChild(page, "pairingTitleInput"),
            sub: findChild(page, "pairingSubInput")
        }
    }

    // The fields keep 12 pixels around their text, and the body field's box holds ten
    // whole lines; the eleventh scrolls.
    function test_bodyFieldShowsTenLines() {
        const editor = openEditor()
        for (const field of [editor.example, editor.title, editor.sub])
            compare([field.leftPadding, field.topPadding, field.rightPadding, field.bottomPadding], [12, 12, 12, 12])
        const lines = []
        for (let i = 1; i <= 14; ++i)
            lines.push("line " + i)
        editor.sub.text = lines.join("\n")
        const scroll = findChild(editor.page, "pairingSubScroll")
        const tenth = editor.sub.positionToRectangle(editor.sub.text.indexOf("line 10"))
        const eleventh = editor.sub.positionToRectangle(editor.sub.text.indexOf("line 11"))
        compare(editor.sub.positionToRectangle(0).y, 12)
        fuzzyCompare(scroll.availableHeight, eleventh.y + 12, 0.5)
        verify(editor.sub.height > scroll.availableHeight, "the rest scrolls")
    }

    function closedBy(editor, how) {
        if (how === "save")
            mouseClick(findChild(editor.page, "saveButton"))
        else if (how === "back")
            mouseClick(findChild(editor.page, "backButton"))
        else
            serviceFixture.keyClick(editor.window, Qt.Key_Escape)
        tryCompare(editor.window.stack, "depth", 1)
    }

    function shared() {
        return [FontProperties.exampleText, FontProperties.pairingTitleText, FontProperties.pairingSubText]
    }
    function stored() {
        return [Settings.exampleText, Settings.pairingExampleTitleText, Settings.pairingExampleSubText]
    }
    function defaults() {
        return [ExampleTexts.defaultExampleText, ExampleTexts.defaultPairingTitleText, ExampleTexts.defaultPairingSubText]
    }

    function cleanup() {
        serviceFixture.clearStore()
        FontProperties.exampleText = ExampleTexts.defaultExampleText
        FontProperties.pairingTitleText = ExampleTexts.defaultPairingTitleText
        FontProperties.pairingSubText = ExampleTexts.defaultPairingSubText
    }

    function test_opensWithTheTextsInForce() {
        FontProperties.exampleText = "Sphinx of black quartz"
        FontProperties.pairingTitleText = "A title"
        FontProperties.pairingSubText = "Body\nsecond line"
        const editor = openEditor()
        compare([editor.example.text, editor.title.text, editor.sub.text],
                ["Sphinx of black quartz", "A title", "Body\nsecond line"])
    }

    function test_closingWithoutSavingDropsEdits_data() {
        return [{ tag: "back arrow", how: "back" }, { tag: "escape", how: "escape" }]
    }
    function test_closingWithoutSavingDropsEdits(data) {
        const before = shared()
        const storedBefore = stored()
        const editor = openEditor()
        editor.example.forceActiveFocus()
        editor.example.selectAll()
        serviceFixture.keyClick(editor.window, Qt.Key_X)
        compare(editor.example.text, "x")
        editor.title.text = "changed"
        mouseClick(findChild(editor.page, "resetPairingButton"))
        closedBy(editor, data.how)
        compare(shared(), before)
        compare(stored(), storedBefore)
    }

    function test_saveWritesTheStoreThenTheSharedState() {
        const order = []
        const watchers = [
            [Settings, "exampleTextChanged", "store example"],
            [Settings, "pairingExampleTitleTextChanged", "store title"],
            [Settings, "pairingExampleSubTextChanged", "store body"],
            [FontProperties, "exampleTextChanged", "shared example"],
            [FontProperties, "pairingTitleTextChanged", "shared title"],
            [FontProperties, "pairingSubTextChanged", "shared body"],
        ]
        const handlers = watchers.map(w => () => order.push(w[2]))
        watchers.forEach((w, i) => w[0][w[1]].connect(handlers[i]))

        const editor = openEditor()
        editor.example.text = "One"
        editor.title.text = "Two"
        editor.sub.text = "Three"
        closedBy(editor, "save")
        watchers.forEach((w, i) => w[0][w[1]].disconnect(handlers[i]))

        compare(order, ["store example", "store title", "store body", "shared example", "shared title", "shared body"])
        compare(shared(), ["One", "Two", "Three"])
        serviceFixture.restartStore()
        compare(stored(), ["One", "Two", "Three"])
    }

    // The fields take no more than the pages draw, pasted or typed, and the page says so.
    function test_lengthIsLimited() {
        const editor = openEditor()
        editor.example.text = "e".repeat(200000)
        editor.title.text = "t".repeat(200000)
        editor.sub.text = "b".repeat(200000)
        compare(editor.example.text.length, FontProperties.maxExampleTextLength)
        compare(editor.title.text.length, FontProperties.maxExampleTextLength)
        compare(editor.sub.text.length, FontProperties.maxPairingSubTextLength)
        editor.sub.forceActiveFocus()
        editor.sub.cursorPosition = editor.sub.length
        keyClick(Qt.Key_X)
        compare(editor.sub.text.length, FontProperties.maxPairingSubTextLength)
        const note = findChild(editor.page, "lengthNote")
        verify(note.visible)
        verify(note.text.indexOf("" + FontProperties.maxExampleTextLength) >= 0, note.text)
        verify(note.text.indexOf("" + FontProperties.maxPairingSubTextLength) >= 0, note.text)
        closedBy(editor, "save")
        compare(shared().map(t => t.length),
                [FontProperties.maxExampleTextLength, FontProperties.maxExampleTextLength, FontProperties.maxPairingSubTextLength])
        compare(stored().map(t => t.length), shared().map(t => t.length))
    }

    function test_saveWithoutChangesWritesAllThree() {
        const editor = openEditor()
        subStoredSpy.clear()
        closedBy(editor, "save")
        compare(subStoredSpy.count, 1)
    }

    function test_resets_data() {
        return [
            { tag: "example reset", button: "resetExampleButton", resetsExample: true, resetsPairing: false },
            { tag: "pairing reset", button: "resetPairingButton", resetsExample: false, resetsPairing: true },
        ]
    }
    function test_resets(data) {
        FontProperties.exampleText = "E"
        FontProperties.pairingTitleText = "T"
        FontProperties.pairingSubText = "S"
        const editor = openEditor()
        mouseClick(findChild(editor.page, data.button))
        const expected = [data.resetsExample ? defaults()[0] : "E",
                          data.resetsPairing ? defaults()[1] : "T",
                          data.resetsPairing ? defaults()[2] : "S"]
        compare([editor.example.text, editor.title.text, editor.sub.text], expected)
        // Nothing changes before "Save".
        compare(shared(), ["E", "T", "S"])
        closedBy(editor, "save")
        compare(shared(), expected)
        serviceFixture.restartStore()
        compare(stored(), expected)
    }

    function test_emptyExampleTextSurvivesARestart() {
        const editor = openEditor()
        editor.example.text = ""
        closedBy(editor, "save")
        compare(FontProperties.exampleText, "")
        serviceFixture.restartStore()
        compare(Settings.exampleText, "")
    }

    function test_paragraphsKeepTheirLineBreaks() {
        const editor = openEditor()
        editor.sub.text = "First paragraph."
        editor.sub.forceActiveFocus()
        editor.sub.cursorPosition = editor.sub.length
        // Enter inserts a line break in the body field.
        serviceFixture.keyClick(editor.window, Qt.Key_Return)
        serviceFixture.keyClick(editor.window, Qt.Key_Return)
        editor.sub.insert(editor.sub.length, "Second, with a comma.\nThird.")
        compare(editor.window.stack.depth, 2)
        closedBy(editor, "save")
        const expected = "First paragraph.\n\nSecond, with a comma.\nThird."
        compare(FontProperties.pairingSubText, expected)
        serviceFixture.restartStore()
        compare(Settings.pairingExampleSubText, expected)
    }

    function test_textsAreShownAsTyped() {
        FontProperties.exampleText = "<b>not bold</b>"
        const editor = openEditor()
        compare(editor.example.text, "<b>not bold</b>")
        compare(editor.sub.textFormat, TextEdit.PlainText)
    }

    function test_titleAndSaveInBaseFont() {
        const before = BaseFont.fontName
        BaseFont.fontName = "Lora"
        const editor = openEditor()
        compare(findChild(editor.page, "pageTitle").fontFamily, "Lora")
        compare(findChild(editor.page, "saveButton").contentItem.fontFamily, "Lora")
        BaseFont.fontName = before
    }

    SignalSpy {
        id: subStoredSpy
        target: Settings
        signalName: "pairingExampleSubTextChanged"
    }
}
