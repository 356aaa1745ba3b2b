import QtQuick
import QtTest

import Glyphwick

// A pairing card: its label, roles, the swap memory and what its copy button puts on the
// system clipboard.
TestCase {
    id: testCase
    name: "PairingCell"
    width: 420
    height: 600
    visible: true
    when: windowShown

    Component {
        id: cellComponent
        PairingCell { width: testCase.width }
    }

    Component {
        id: labelComponent
        FontLabel { width: 200; wrapMode: Text.Wrap; fontFamily: "Roboto"; fontSize: 20 }
    }

    function init() { failOnWarning(/Binding loop/) }

    // A line-height factor gives Flutter's box: lines x factor x size, also below the
    // font's own line height, where Qt would let the last line overhang.
    function test_lineBoxFollowsFactor_data() {
        return [
            { tag: "one line, tight", text: "Ag", factor: 0.6, lines: 1 },
            { tag: "three lines, tight", text: "Ag\nAg\nAg", factor: 0.8, lines: 3 },
            { tag: "two lines, loose", text: "Ag\nAg", factor: 2.0, lines: 2 },
        ]
    }
    function test_lineBoxFollowsFactor(data) {
        const label = createTemporaryObject(labelComponent, testCase, { text: data.text, lineHeightFactor: data.factor })
        compare(label.lineCount, data.lines)
        fuzzyCompare(label.height, data.lines * data.factor * 20, 0.5)
    }

    function entry(method) {
        const model = browserFixture.fonts("snippets/fontlist.json")
        for (let row = 0; row < model.rowCount(); ++row) {
            const info = model.data(model.index(row, 0), FontListModel.FontInfoRole)
            if (info.method === method)
                return info
        }
        fail("no fixture entry " + method)
    }

    function makeCell(pairingFamily, method) {
        return createTemporaryObject(cellComponent, testCase,
                                     { pairingFamily: pairingFamily, fontInfo: entry(method || "lato") })
    }

    function cleanup() {
        PairingSwaps.setSwapped("Lato-Open Sans", false)
        Settings.intFontSize = false
        FontProperties.fontSize = 20
        FontProperties.fontWeight = 400
        FontProperties.fontWeight2 = 400
        FontProperties.italic = false
        FontProperties.italic2 = false
        FontProperties.resetDetailValues()
    }

    function test_label_data() {
        return [
            { tag: "one digit", whole: false, label: "Open Sans (32.4) - Lato (20.0)", titleSize: 20 * 1.618 },
            { tag: "whole sizes", whole: true, label: "Open Sans (32) - Lato (20)", titleSize: 32 },
        ]
    }
    function test_label(data) {
        Settings.intFontSize = data.whole
        const cell = makeCell("Open Sans")
        compare(findChild(cell, "pairingLabel").text, data.label)
        const title = findChild(cell, "titleText")
        compare(title.fontFamily, "Open Sans")
        compare(title.fontSize, data.titleSize)
        compare(findChild(cell, "bodyText").fontFamily, "Lato")
    }

    function test_stylesFollowRoles() {
        FontProperties.fontWeight2 = 700
        FontProperties.italic = true
        FontProperties.lineSpacing2 = 0.6
        const cell = makeCell("Open Sans")
        const title = findChild(cell, "titleText")
        const body = findChild(cell, "bodyText")
        compare(title.fontWeight, 700)
        compare(title.lineHeightFactor, 0.6)
        compare(body.fontItalic, true)
        compare(body.lineHeightFactor, 0) // 0.5: the font's own line height
        mouseClick(findChild(cell, "swapButton"))
        // Families change places; weights, italics and spacings stay with the role.
        compare(title.fontFamily, "Lato")
        compare(title.fontWeight, 700)
        compare(body.fontFamily, "Open Sans")
        compare(body.fontItalic, true)
        compare(findChild(cell, "pairingLabel").text, "Lato (32.4) - Open Sans (20.0)")
    }

    function test_swapMemory() {
        const first = makeCell("Lora")
        verify(!first.swapped)
        mouseClick(findChild(first, "swapButton"))
        verify(first.swapped)
        compare(PairingSwaps.isSwapped("Lato-Lora"), true)
        first.destroy()
        // Reopened during the same run: still swapped.
        verify(makeCell("Lora").swapped)
        // The same family under another entry keeps its own choice.
        verify(!makeCell("Lora", "roboto").swapped)
        PairingSwaps.setSwapped("Lato-Lora", false)
    }

    function test_copyButtonWritesClipboard_data() {
        return [
            { tag: "not swapped", swap: false,
              text: "final titleStyle = GoogleFonts.openSans(fontSize: 32.4, fontWeight: FontWeight.w700);\n"
                  + "final textStyle = GoogleFonts.lato(fontSize: 20.0);" },
            { tag: "swapped", swap: true,
              text: "final titleStyle = GoogleFonts.lato(fontSize: 32.4, fontWeight: FontWeight.w700);\n"
                  + "final textStyle = GoogleFonts.openSans(fontSize: 20.0);" },
        ]
    }
    function test_copyButtonWritesClipboard(data) {
        FontProperties.fontWeight2 = 700
        // Copied sizes are never whole, whatever the label shows.
        Settings.intFontSize = true
        Clipboard.setText("")
        const cell = makeCell("Open Sans")
        if (data.swap)
            mouseClick(findChild(cell, "swapButton"))
        mouseClick(findChild(cell, "copyButton"))
        compare(Clipboard.text(), data.text)
    }

    // A family the target release lacks: the card names it, and its copy is a TextStyle for
    // an app font with the same values; the family the release has keeps its GoogleFonts call.
    function test_familyTheReleaseLacks() {
        FontProperties.fontWeight2 = 700
        Clipboard.setText("")
        const cell = makeCell("Lato", "robotoCondensed")
        compare(GoogleFontsTarget.release, "8.2.1")
        compare(findChild(cell, "packageMark").text,
                "Roboto Condensed: not in google_fonts 8.2.1 (removed in 7.0.0, now the wdth axis of Roboto)")
        mouseClick(findChild(cell, "copyButton"))
        compare(Clipboard.text(),
                "final titleStyle = GoogleFonts.lato(fontSize: 32.4, fontWeight: FontWeight.w700);\n"
                + "final textStyle = TextStyle(fontFamily: 'Roboto Condensed', fontSize: 20.0);\n"
                + "// Roboto Condensed is not in google_fonts 8.2.1: bundle it as an app font (fonts: in pubspec.yaml).")
        // A family every release has shows no mark.
        compare(findChild(makeCell("Open Sans"), "packageMark").visible, false)
    }

    // A weight the family lacks: the card draws the face the google_fonts package picks and
    // says so; the copy keeps the weight asked for.
    function test_faceTheFamilyLacks() {
        Catalogue.load()
        tryVerify(() => Catalogue.loaded, 5000)
        FontProperties.fontWeight2 = 600
        FontProperties.italic2 = false
        const cell = makeCell("Open Sans")
        compare(findChild(cell, "faceNote").text, "")
        const lato = makeCell("Lato", "lato")
        compare(findChild(lato, "faceNote").text, "Lato w600 \u2192 w700")
        compare(findChild(lato, "titleText").fontWeight, 700)
        Clipboard.setText("")
        mouseClick(findChild(lato, "copyButton"))
        verify(Clipboard.text().startsWith("final titleStyle = GoogleFonts.lato(fontSize: 32.4, fontWeight: FontWeight.w600);"),
               Clipboard.text())
        FontProperties.fontWeight2 = 400
    }
}
