import QtQuick
import QtQuick.Controls
import QtQuick.Layouts

import Glyphwick

// One characteristic variant in the information sheet: its name and one line of the
// example text in that weight and style, clipped at the edge.
ColumnLayout {
    id: root

    required property string modelData
    property var fontInfo

    spacing: 0

    Label {
        objectName: "variantCaption"
        Layout.fillWidth: true
        text: root.modelData
        textFormat: Text.PlainText
        horizontalAlignment: Text.AlignHCenter
        color: ThemeSwitch.theme.bodyMediumColor
        opacity: 0.5
        transform: Translate { y: 5 }
    }
    FontStateMark {
        objectName: "fontStateMark"
        Layout.alignment: Qt.AlignHCenter
        labels: [variantSample]
    }
    FontLabel {
        id: variantSample
        objectName: "variantSample"
        Layout.fillWidth: true
        sampleSource: FontProperties.exampleText
        fontCoverage: root.fontInfo.coverage || []
        scriptSamples: true
        fontFamily: root.fontInfo.name
        fontSize: FontProperties.fontSize
        fontWeight: FontRules.variantWeight(root.modelData)
        fontItalic: FontRules.variantIsItalic(root.modelData)
        lineHeightFactor: BrowserRules.sampleLineHeightFactor(FontProperties.fontSize)
        wrapMode: Text.NoWrap
        maximumLineCount: 1
        clip: true
        color: ThemeSwitch.theme.textColor
    }
}
