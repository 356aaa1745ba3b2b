import QtQuick
import QtQuick.Controls
import QtTest

import Glyphwick

// Every slider of the two bars by the keyboard and the wheel: each key press or wheel notch
// stores exactly the value the slider's rounding rule gives for one step.
TestCase {
    id: testCase
    name: "SliderKeys"
    width: 420
    height: 700
    visible: true
    when: windowShown

    Component {
        id: mainBarComponent
        BottomPropertiesBar { width: testCase.width }
    }
    Component {
        id: detailBarComponent
        BottomDetailPropertiesBar { width: testCase.width; expanded: true }
    }

    function init() { failOnWarning(/Binding loop/) }

    function cleanup() {
        Settings.intFontSize = false
        FontProperties.fontSize = 20
        FontProperties.fontWeight = 400
        FontProperties.fontWeight2 = 400
        FontProperties.resetDetailValues()
    }

    function sliderOf(data) {
        const bar = createTemporaryObject(data.bar === "main" ? mainBarComponent : detailBarComponent, testCase)
        const slider = findChild(bar, data.slider)
        verify(slider)
        waitForRendering(bar)
        return slider
    }

    // One key press or one wheel notch over the slider, upwards (1) or downwards (-1).
    function act(slider, how) {
        if (how.key !== undefined) {
            keyClick(how.key)
        } else {
            mouseWheel(slider, slider.width / 2, slider.height / 2, 0, 120 * how.wheel)
        }
    }

    function test_step_data() {
        const up = { key: Qt.Key_Right }, down = { key: Qt.Key_Left }
        const wheelUp = { wheel: 1 }, wheelDown = { wheel: -1 }
        return [
            { tag: "main size right", bar: "main", slider: "sizeSlider", how: up,
              field: "fontSize", start: 20, stored: [21, 22] },
            { tag: "main size wheel down", bar: "main", slider: "sizeSlider", how: wheelDown,
              field: "fontSize", start: 20, stored: [19, 18] },
            { tag: "main size whole sizes", whole: true, bar: "main", slider: "sizeSlider", how: up,
              field: "fontSize", start: 20, stored: [21, 22] },
            { tag: "main size fraction up", bar: "main", slider: "sizeSlider", how: { key: Qt.Key_Up },
              field: "fontSize", start: 23.4, stored: [24, 25] },
            { tag: "main size page up", bar: "main", slider: "sizeSlider", how: { key: Qt.Key_PageUp },
              field: "fontSize", start: 20, stored: [25, 30] },
            { tag: "main size end", bar: "main", slider: "sizeSlider", how: { key: Qt.Key_End },
              field: "fontSize", start: 20, stored: [50, 50] },
            { tag: "detail size whole sizes down", whole: true, bar: "detail", slider: "sizeSlider", how: down,
              field: "fontSize", start: 20, stored: [19, 18] },
            { tag: "detail size wheel", bar: "detail", slider: "sizeSlider", how: wheelUp,
              field: "fontSize", start: 20, stored: [21, 22] },
            { tag: "body weight right", bar: "detail", slider: "bodyWeightSlider", how: up,
              field: "fontWeight", start: 400, stored: [500, 600] },
            { tag: "title weight wheel down", bar: "detail", slider: "titleWeightSlider", how: wheelDown,
              field: "fontWeight2", start: 400, stored: [300, 200] },
            { tag: "weight page down", bar: "detail", slider: "bodyWeightSlider", how: { key: Qt.Key_PageDown },
              field: "fontWeight", start: 400, stored: [200, 100, 100] },
            { tag: "letter spacing down from 0", bar: "detail", slider: "bodyLetterSpacingSlider", how: down,
              field: "letterSpacing", start: 0, stored: [-0.1, -0.2, -0.3, -0.4, -0.5] },
            { tag: "letter spacing up from -0.5", bar: "detail", slider: "titleLetterSpacingSlider", how: up,
              field: "letterSpacing2", start: -0.5, stored: [-0.4, -0.3, -0.2, -0.1, 0] },
            { tag: "letter spacing wheel up", bar: "detail", slider: "bodyLetterSpacingSlider", how: wheelUp,
              field: "letterSpacing", start: 0.1, stored: [0.2, 0.3, 0.4] },
            { tag: "letter spacing page up", bar: "detail", slider: "bodyLetterSpacingSlider", how: { key: Qt.Key_PageUp },
              field: "letterSpacing", start: 0, stored: [1, 2] },
            { tag: "line height up", bar: "detail", slider: "bodyLineSpacingSlider", how: up,
              field: "lineSpacing", start: 0.5, stored: [0.6, 0.7, 0.8] },
            { tag: "line height down to neutral", bar: "detail", slider: "titleLineSpacingSlider", how: wheelDown,
              field: "lineSpacing2", start: 0.7, stored: [0.6, 0.5, 0.5] },
            { tag: "ratio up", bar: "detail", slider: "ratioSlider", how: up,
              field: "ratio", start: 1.618, stored: [DetailBarRules.ratioStep2, DetailBarRules.ratioStep3,
                                                      DetailBarRules.ratioStep3] },
            { tag: "ratio wheel down from between", bar: "detail", slider: "ratioSlider", how: wheelDown,
              field: "ratio", start: 2.0, stored: [1.618, 1] },
        ]
    }
    function test_step(data) {
        Settings.intFontSize = !!data.whole
        FontProperties[data.field] = data.start
        const slider = sliderOf(data)
        slider.forceActiveFocus()
        verify(slider.activeFocus)
        for (let i = 0; i < data.stored.length; ++i) {
            act(slider, data.how)
            // Exactly, not within a tolerance: the value decides the texts and the emphasis.
            verify(FontProperties[data.field] === data.stored[i],
                   "step " + (i + 1) + ": " + FontProperties[data.field] + " instead of " + data.stored[i])
            compare(slider.value, data.stored[i])
        }
    }

    // A drag still stores the value as moved, between the steps.
    function test_dragStaysContinuous() {
        const slider = sliderOf({ bar: "main", slider: "sizeSlider" })
        mouseDrag(slider, slider.leftPadding + slider.availableWidth * 0.25, slider.height / 2,
                  slider.availableWidth * 0.13, 0)
        verify(FontProperties.fontSize !== Math.round(FontProperties.fontSize),
               "a drag stored the whole size " + FontProperties.fontSize)
    }
}
