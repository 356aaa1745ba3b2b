import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts

import Glyphwick

// The detail page's style bar: the size slider, and when expanded the title font's and the
// body font's weight, italic and spacings and the title/body size ratio. Every control writes
// one FontProperties field; nothing is stored.
Pane {
    id: root

    property bool expanded: false

    readonly property color emphasisColor: DetailBarRules.emphasisColor(ThemeSwitch.dark)
    readonly property color dimColor: DetailBarRules.dimColor(ThemeSwitch.theme.bodyMediumColor)

    padding: 0
    // The controls keep a readable width, centred, in a wide window.
    horizontalPadding: (width - BrowserRules.readableWidth(width)) / 2
    Material.background: ThemeSwitch.theme.bottomAppBarColor

    component WeightIcon: Row {
        Label { id: bold; text: "A"; font.pixelSize: 14; font.weight: 700 }
        Label { text: "A"; font.pixelSize: 14; font.weight: 200; anchors.baseline: bold.baseline }
    }

    component SpacingIcon: Label {
        property bool horizontal: false
        property bool emphasised: false
        text: horizontal ? "\u{F084E}" : "\u{F084F}" // arrow-expand-horizontal, arrow-expand-vertical
        textFormat: Text.PlainText
        font.family: IconFont.community
        Accessible.ignored: true
        font.pixelSize: 18
        // Inline components do not see the file's ids; the colours come from the rules again.
        color: emphasised ? DetailBarRules.emphasisColor(ThemeSwitch.dark)
                          : DetailBarRules.dimColor(ThemeSwitch.theme.bodyMediumColor)
    }

    component WeightRow: RowLayout {
        id: weightRow
        property string prefix
        // What a screen reader says for the row's controls.
        readonly property string subject: prefix === "title" ? qsTr("title") : qsTr("body")
        property int weight
        property bool italic
        signal weightPicked(int weight)
        signal italicPicked(bool italic)

        PropertyValueCell {
            objectName: weightRow.prefix + "WeightCell"
            Accessible.name: qsTr("Reset the %1 weight to 400").arg(weightRow.subject)
            iconComponent: Component { WeightIcon {} }
            valueText: DetailBarRules.weightText(weightRow.weight)
            valueFontSize: 12
            tappable: true
            onClicked: weightRow.weightPicked(400)
        }
        ThemedSlider {
            objectName: weightRow.prefix + "WeightSlider"
            Accessible.name: qsTr("Weight of the %1").arg(weightRow.subject)
            from: 100
            to: 900
            value: weightRow.weight
            Layout.fillWidth: true
            onMoved: weightRow.weightPicked(DetailBarRules.snapWeight(value))
            step: (v, steps) => DetailBarRules.stepWeight(v, steps)
            pageSteps: 2
            onStepped: (v) => weightRow.weightPicked(v)
        }
        Item {
            implicitWidth: italicRow.implicitWidth
            implicitHeight: italicRow.implicitHeight
            // Tapping the word (or the space around the box) flips the flag.
            TapHandler { onTapped: weightRow.italicPicked(!weightRow.italic) }
            RowLayout {
                id: italicRow
                spacing: 0
                CheckBox {
                    id: italicBox
                    objectName: weightRow.prefix + "ItalicBox"
                    Accessible.name: qsTr("Italic %1").arg(weightRow.subject)
                    Keys.onReturnPressed: { toggle(); toggled() }
                    Keys.onEnterPressed: { toggle(); toggled() }
                    FocusFrame { shown: italicBox.visualFocus; anchors.margins: 6 }
                    checked: weightRow.italic
                    Material.accent: Material.Blue
                    onToggled: weightRow.italicPicked(checked)
                }
                Label {
                    text: qsTr("italic")
                    font.pixelSize: 12
                    font.italic: true
                    rightPadding: 8
                }
            }
        }
    }

    component SpacingRow: RowLayout {
        id: spacingRow
        property string prefix
        readonly property string subject: prefix === "title" ? qsTr("title") : qsTr("body")
        property real letterSpacing
        property real lineSpacing
        property string lineHeightText
        signal letterSpacingPicked(real value)
        signal lineSpacingPicked(real value)

        PropertyValueCell {
            objectName: spacingRow.prefix + "LetterSpacingCell"
            Accessible.name: qsTr("Reset the %1 letter spacing").arg(spacingRow.subject)
            iconComponent: Component {
                // Qt 6.4's qmllint sees no outer id inside a component here; marked bound, these
                // icon components could not be built by the cell's loader, in another file.
                SpacingIcon { horizontal: true; emphasised: DetailBarRules.isNeutralLetterSpacing(spacingRow.letterSpacing) } // qmllint disable unqualified
            }
            valueText: DetailBarRules.letterSpacingText(spacingRow.letterSpacing)
            valueFontSize: 12
            tappable: true
            onClicked: spacingRow.letterSpacingPicked(0.0)
        }
        ThemedSlider {
            objectName: spacingRow.prefix + "LetterSpacingSlider"
            Accessible.name: qsTr("Letter spacing of the %1").arg(spacingRow.subject)
            from: -3
            to: 10
            value: spacingRow.letterSpacing
            Layout.fillWidth: true
            onMoved: spacingRow.letterSpacingPicked(DetailBarRules.snapLetterSpacing(value))
            step: (v, steps) => DetailBarRules.stepLetterSpacing(v, steps)
            pageSteps: 10
            onStepped: (v) => spacingRow.letterSpacingPicked(v)
        }
        PropertyValueCell {
            objectName: spacingRow.prefix + "LineSpacingCell"
            Accessible.name: qsTr("Reset the %1 line height to the font's own").arg(spacingRow.subject)
            iconComponent: Component {
                SpacingIcon { emphasised: DetailBarRules.isNeutralLineSpacing(spacingRow.lineSpacing) } // qmllint disable unqualified
            }
            valueText: spacingRow.lineHeightText
            valueFontSize: 12
            tappable: true
            onClicked: spacingRow.lineSpacingPicked(0.5)
        }
        ThemedSlider {
            objectName: spacingRow.prefix + "LineSpacingSlider"
            Accessible.name: qsTr("Line height of the %1").arg(spacingRow.subject)
            from: 0.5
            to: 3
            value: spacingRow.lineSpacing
            Layout.fillWidth: true
            onMoved: spacingRow.lineSpacingPicked(DetailBarRules.snapLineSpacing(value))
            step: (v, steps) => DetailBarRules.stepLineSpacing(v, steps)
            onStepped: (v) => spacingRow.lineSpacingPicked(v)
        }
    }

    contentItem: ColumnLayout {
        spacing: 0

        Rectangle {
            implicitHeight: 1
            color: "grey"
            Layout.fillWidth: true
        }

        // Built only while shown: the ten controls cost more than the rest of the page open.
        Loader {
            objectName: "expandedRows"
            active: root.expanded
            visible: active
            Layout.fillWidth: true
            Layout.leftMargin: 8
            Layout.rightMargin: 8
            sourceComponent: ColumnLayout {
                spacing: 0

                WeightRow {
                    prefix: "title"
                    weight: FontProperties.fontWeight2
                    italic: FontProperties.italic2
                    Layout.fillWidth: true
                    onWeightPicked: (w) => FontProperties.fontWeight2 = w
                    onItalicPicked: (i) => FontProperties.italic2 = i
                }
                SpacingRow {
                    prefix: "title"
                    letterSpacing: FontProperties.letterSpacing2
                    lineSpacing: FontProperties.lineSpacing2
                    lineHeightText: DetailBarRules.titleLineHeightText(FontProperties.lineSpacing2, FontProperties.fontSize,
                                                                       FontProperties.ratio)
                    Layout.fillWidth: true
                    onLetterSpacingPicked: (v) => FontProperties.letterSpacing2 = v
                    onLineSpacingPicked: (v) => FontProperties.lineSpacing2 = v
                }
                RowLayout {
                    Layout.fillWidth: true
                    PropertyValueCell {
                        objectName: "ratioCell"
                        label: qsTr("ratio")
                        Accessible.name: qsTr("Reset the size ratio")
                        // Inside the loader's component, as the spacing icons above.
                        fontColor: DetailBarRules.isRatioStep(FontProperties.ratio) ? root.emphasisColor : root.dimColor // qmllint disable unqualified
                        valueText: DetailBarRules.ratioText(FontProperties.ratio)
                        valueFontSize: 12
                        tappable: true
                        onClicked: FontProperties.ratio = DetailBarRules.ratioStep1
                    }
                    ThemedSlider {
                        objectName: "ratioSlider"
                        Accessible.name: qsTr("Title size over body size")
                        from: 1
                        to: DetailBarRules.ratioStep3
                        value: FontProperties.ratio
                        Layout.fillWidth: true
                        onMoved: FontProperties.ratio = DetailBarRules.snapRatio(value)
                        step: (v, steps) => DetailBarRules.stepRatio(v, steps)
                        // A page is the far stop.
                        pageSteps: 3
                        onStepped: (v) => FontProperties.ratio = v
                    }
                }
                MenuSeparator {
                    Layout.fillWidth: true
                }
                WeightRow {
                    prefix: "body"
                    weight: FontProperties.fontWeight
                    italic: FontProperties.italic
                    Layout.fillWidth: true
                    onWeightPicked: (w) => FontProperties.fontWeight = w
                    onItalicPicked: (i) => FontProperties.italic = i
                }
                SpacingRow {
                    prefix: "body"
                    letterSpacing: FontProperties.letterSpacing
                    lineSpacing: FontProperties.lineSpacing
                    lineHeightText: DetailBarRules.lineHeightText(FontProperties.lineSpacing, FontProperties.fontSize)
                    Layout.fillWidth: true
                    onLetterSpacingPicked: (v) => FontProperties.letterSpacing = v
                    onLineSpacingPicked: (v) => FontProperties.lineSpacing = v
                }
            }
        }

        RowLayout {
            Layout.fillWidth: true
            Layout.leftMargin: 8
            Layout.rightMargin: 8

            PropertyValueCell {
                objectName: "sizeCell"
                label: qsTr("size")
                valueText: DetailBarRules.sizeText(FontProperties.fontSize)
            }
            ThemedSlider {
                objectName: "sizeSlider"
                Accessible.name: qsTr("Font size")
                from: 10
                to: 50
                value: FontProperties.fontSize
                Layout.fillWidth: true
                onMoved: FontProperties.fontSize = DetailBarRules.snapFontSize(value, Settings.intFontSize)
                step: (v, steps) => DetailBarRules.stepFontSize(v, steps)
                onStepped: (v) => FontProperties.fontSize = v
            }
            IconButton {
                objectName: "expandButton"
                glyph: root.expanded ? "\ue5c5" : "\ue5c7" // arrow_drop_down / arrow_drop_up
                toolTipText: root.expanded ? qsTr("Hide the style controls") : qsTr("Show the style controls")
                onClicked: root.expanded = !root.expanded
            }
        }
    }
}
