import QtQuick
import QtQuick.Controls
import QtQuick.Layouts

import Glyphwick

// One value cell of the detail style bar: an icon (or a label) over the value text, 35 px
// wide; a tap resets the value when the row gives an action.
AbstractButton {
    id: root

    property string label
    property string valueText
    // The label's colour; the bar's dim colour when none is given.
    property color fontColor: DetailBarRules.dimColor(ThemeSwitch.theme.bodyMediumColor)
    // Drawn instead of the label when given.
    property Component iconComponent: null
    property real valueFontSize: 0 // 0: the default size
    property bool tappable: false

    implicitWidth: 35
    implicitHeight: implicitContentHeight
    enabled: tappable
    hoverEnabled: tappable
    // The cells that reset a value are stops of the Tab chain; Space or Enter resets.
    focusPolicy: tappable ? Qt.StrongFocus : Qt.NoFocus
    Keys.onReturnPressed: clicked()
    Keys.onEnterPressed: clicked()

    FocusFrame { shown: root.visualFocus }

    contentItem: ColumnLayout {
        spacing: 0

        Loader {
            objectName: "iconLoader"
            active: root.iconComponent !== null
            sourceComponent: root.iconComponent
            Layout.alignment: Qt.AlignHCenter
        }
        Label {
            objectName: "label"
            visible: root.iconComponent === null
            text: root.label
            textFormat: Text.PlainText
            color: root.fontColor
            horizontalAlignment: Text.AlignHCenter
            Layout.alignment: Qt.AlignHCenter
        }
        Label {
            objectName: "value"
            text: root.valueText
            textFormat: Text.PlainText
            // A disabled control would grey its text; the value keeps the default colour.
            color: ThemeSwitch.theme.textColor
            font.pixelSize: root.valueFontSize > 0 ? root.valueFontSize : ThemeSwitch.theme.bodyMediumSize
            horizontalAlignment: Text.AlignHCenter
            Layout.alignment: Qt.AlignHCenter
        }
    }
}
