import QtQuick
import QtQuick.Controls
import QtTest

import Glyphwick

// The detail style bar: what each control stores, what the value cells read, which cells are
// emphasised, and the expand arrow.
TestCase {
    id: testCase
    name: "DetailBar"
    width: 420
    height: 700
    visible: true
    when: windowShown

    Component {
        id: barComponent
        BottomDetailPropertiesBar { width: testCase.width; expanded: true }
    }

    function init() { failOnWarning(/Binding loop/) }

    function cleanup() {
        Settings.intFontSize = false
        FontProperties.fontSize = 20
        FontProperties.fontWeight = 400
        FontProperties.fontWeight2 = 400
        FontProperties.italic = false
        FontProperties.italic2 = false
        FontProperties.resetDetailValues()
    }

    function value(bar, cell) {
        return findChild(findChild(bar, cell), "value").text
    }

    // A slider moved by the user to `v`: the value set and the moved() the control emits.
    function drag(bar, slider, v) {
        const s = findChild(bar, slider)
        s.value = v
        s.moved()
    }

    function test_defaults() {
        const bar = createTemporaryObject(barComponent, testCase)
        for (const prefix of ["title", "body"]) {
            compare(value(bar, prefix + "WeightCell"), "w400")
            compare(value(bar, prefix + "LetterSpacingCell"), "0.0")
            compare(value(bar, prefix + "LineSpacingCell"), "null")
            compare(findChild(bar, prefix + "LetterSpacingCell").contentItem.children[0].item.color, bar.emphasisColor)
            compare(findChild(bar, prefix + "LineSpacingCell").contentItem.children[0].item.color, bar.emphasisColor)
        }
        compare(value(bar, "ratioCell"), "1.618")
        compare(findChild(findChild(bar, "ratioCell"), "label").color, bar.emphasisColor)
        compare(value(bar, "sizeCell"), "20.0")
        compare(bar.emphasisColor, ThemeSwitch.dark ? Qt.color("white") : Qt.color("black"))
    }

    function test_sliders_data() {
        return [
            { tag: "ratio 2.65 to step 2", slider: "ratioSlider", v: 2.65, field: "ratio",
              stored: DetailBarRules.ratioStep2, cell: "ratioCell", text: "2.618" },
            { tag: "ratio 2.67 kept", slider: "ratioSlider", v: 2.67, field: "ratio",
              stored: 2.67, cell: "ratioCell", text: "2.670" },
            { tag: "title weight 449", slider: "titleWeightSlider", v: 449, field: "fontWeight2",
              stored: 400, cell: "titleWeightCell", text: "w400" },
            { tag: "body weight 450", slider: "bodyWeightSlider", v: 450, field: "fontWeight",
              stored: 500, cell: "bodyWeightCell", text: "w500" },
            { tag: "letter spacing 0.04", slider: "bodyLetterSpacingSlider", v: 0.04, field: "letterSpacing",
              stored: 0.0, cell: "bodyLetterSpacingCell", text: "0.0" },
            { tag: "letter spacing -0.04", slider: "titleLetterSpacingSlider", v: -0.04, field: "letterSpacing2",
              stored: -0.1, cell: "titleLetterSpacingCell", text: "-0.1" },
            { tag: "line height left end", slider: "bodyLineSpacingSlider", v: 0.5, field: "lineSpacing",
              stored: 0.5, cell: "bodyLineSpacingCell", text: "null" },
            { tag: "body line height 0.6", slider: "bodyLineSpacingSlider", v: 0.6, field: "lineSpacing",
              stored: 0.6, cell: "bodyLineSpacingCell", text: "12.0" },
            { tag: "title line height 0.6", slider: "titleLineSpacingSlider", v: 0.6, field: "lineSpacing2",
              stored: 0.6, cell: "titleLineSpacingCell", text: "19.4" },
            { tag: "size unrounded", slider: "sizeSlider", v: 23.6, field: "fontSize",
              stored: 23.6, cell: "sizeCell", text: "23.6" },
            { tag: "size whole", whole: true, slider: "sizeSlider", v: 23.6, field: "fontSize",
              stored: 24, cell: "sizeCell", text: "24.0" },
        ]
    }
    function test_sliders(data) {
        Settings.intFontSize = !!data.whole
        const bar = createTemporaryObject(barComponent, testCase)
        drag(bar, data.slider, data.v)
        compare(FontProperties[data.field], data.stored)
        compare(value(bar, data.cell), data.text)
    }

    function test_emphasisFollowsValues() {
        const bar = createTemporaryObject(barComponent, testCase)
        const ratioLabel = findChild(findChild(bar, "ratioCell"), "label")
        const letterIcon = findChild(bar, "titleLetterSpacingCell").contentItem.children[0].item
        drag(bar, "ratioSlider", 2.67)
        compare(ratioLabel.color, bar.dimColor)
        drag(bar, "titleLetterSpacingSlider", -0.04)
        compare(letterIcon.color, bar.dimColor)
        // The detail page's reset brings the emphasis back at once.
        FontProperties.resetDetailValues()
        compare(ratioLabel.color, bar.emphasisColor)
        compare(letterIcon.color, bar.emphasisColor)
    }

    function test_tapResetsOnlyItsValue() {
        FontProperties.letterSpacing2 = 2.0
        FontProperties.lineSpacing2 = 1.5
        FontProperties.fontWeight2 = 700
        FontProperties.italic2 = true
        FontProperties.ratio = 3.0
        const bar = createTemporaryObject(barComponent, testCase)
        mouseClick(findChild(bar, "titleLetterSpacingCell"))
        compare(FontProperties.letterSpacing2, 0.0)
        compare(FontProperties.lineSpacing2, 1.5)
        mouseClick(findChild(bar, "titleWeightCell"))
        compare(FontProperties.fontWeight2, 400)
        compare(FontProperties.italic2, true)
        mouseClick(findChild(bar, "ratioCell"))
        compare(FontProperties.ratio, 1.618)
        mouseClick(findChild(bar, "titleLineSpacingCell"))
        compare(FontProperties.lineSpacing2, 0.5)
        // The size cell has no action.
        FontProperties.fontSize = 30
        mouseClick(findChild(bar, "sizeCell"))
        compare(FontProperties.fontSize, 30)
    }

    function test_italicBox() {
        const bar = createTemporaryObject(barComponent, testCase)
        const box = findChild(bar, "bodyItalicBox")
        mouseClick(box)
        compare(FontProperties.italic, true)
        compare(FontProperties.italic2, false)
        FontProperties.italic = false
        verify(!box.checked)
    }

    function test_expandArrow() {
        const bar = createTemporaryObject(barComponent, testCase, { expanded: false })
        const rows = findChild(bar, "expandedRows")
        const arrow = findChild(bar, "expandButton")
        verify(!rows.visible)
        compare(arrow.glyph, "\ue5c7") // up while collapsed
        FontProperties.fontWeight2 = 700
        mouseClick(arrow)
        verify(rows.visible)
        compare(arrow.glyph, "\ue5c5")
        compare(value(bar, "titleWeightCell"), "w700")
    }
}
