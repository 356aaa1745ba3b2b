import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts

import Glyphwick

// One family on the comparison board: its name, its role in the TextTheme, its weight and
// style, moving and removing it, and the example text in it.
Pane {
    id: root

    property int boardIndex: 0
    property bool wide: false
    // A text, so that the panel's family and weights are looked up again only when it changes,
    // not at every change of the board.
    readonly property string method: ComparisonBoard.methods[boardIndex] ?? ""
    readonly property var fontInfo: Catalogue.loaded && method !== "" ? Catalogue.fontInfo(method) : null
    readonly property int weight: ComparisonBoard.weights[boardIndex] ?? 400
    readonly property bool italic: ComparisonBoard.italics[boardIndex] ?? false
    readonly property var weights: fontInfo ? FontRules.weightsOf(fontInfo) : [400]
    readonly property string name: fontInfo && fontInfo.valid ? fontInfo.name : method

    objectName: "boardPanel"
    padding: 12
    Material.elevation: 1
    Accessible.name: name

    background: Rectangle {
        color: ThemeSwitch.theme.pageBackground
        border.color: ThemeSwitch.theme.dividerColor
        radius: 4
    }

    ColumnLayout {
        width: parent.width
        spacing: 6

        RowLayout {
            Layout.fillWidth: true
            spacing: 0
            Label {
                objectName: "panelName"
                Layout.fillWidth: true
                text: root.name
                textFormat: Text.PlainText
                elide: Text.ElideRight
                font.pixelSize: 14
                font.weight: Font.Medium
                color: ThemeSwitch.theme.bodyMediumColor
            }
            IconButton {
                objectName: "moveBackButton"
                glyph: root.wide ? "\ue5cb" : "\ue5ce" // chevron_left / expand_less
                enabled: root.boardIndex > 0
                toolTipText: root.wide ? qsTr("Move left") : qsTr("Move up")
                onClicked: ComparisonBoard.move(root.boardIndex, root.boardIndex - 1)
            }
            IconButton {
                objectName: "moveOnButton"
                glyph: root.wide ? "\ue5cc" : "\ue5cf" // chevron_right / expand_more
                enabled: root.boardIndex < ComparisonBoard.count - 1
                toolTipText: root.wide ? qsTr("Move right") : qsTr("Move down")
                onClicked: ComparisonBoard.move(root.boardIndex, root.boardIndex + 1)
            }
            IconButton {
                objectName: "removeButton"
                glyph: "\ue5cd" // close
                toolTipText: qsTr("Remove %1 from the comparison").arg(root.name)
                onClicked: ComparisonBoard.remove(root.boardIndex)
            }
        }

        Flow {
            Layout.fillWidth: true
            spacing: 8

            ComboBox {
                objectName: "weightBox"
                // The style's shadow layers, drawn as nothing by the software renderer, take the box and its list with them.
                Component.onCompleted: {
                    SoftwareLayers.keepDrawn(background)
                    SoftwareLayers.keepDrawn(popup.background)
                }
                width: 130
                model: root.weights
                displayText: qsTr("Weight %1").arg(root.weight)
                currentIndex: Math.max(0, root.weights.indexOf(root.weight))
                Accessible.name: qsTr("Weight of %1").arg(root.name)
                onActivated: index => ComparisonBoard.setWeight(root.boardIndex, root.weights[index])
            }
            CheckBox {
                objectName: "italicBox"
                text: qsTr("Italic")
                checked: root.italic
                enabled: root.italic || (root.fontInfo !== null && FontRules.hasStyle(root.fontInfo, root.weight, true))
                onToggled: ComparisonBoard.setItalic(root.boardIndex, checked)
            }
            RadioButton {
                objectName: "titleRole"
                text: qsTr("Titles")
                checked: ComparisonBoard.titleIndex === root.boardIndex
                autoExclusive: false
                onToggled: { ComparisonBoard.titleIndex = root.boardIndex; checked = Qt.binding(() => ComparisonBoard.titleIndex === root.boardIndex) }
            }
            RadioButton {
                objectName: "bodyRole"
                text: qsTr("Body")
                checked: ComparisonBoard.bodyIndex === root.boardIndex
                autoExclusive: false
                onToggled: { ComparisonBoard.bodyIndex = root.boardIndex; checked = Qt.binding(() => ComparisonBoard.bodyIndex === root.boardIndex) }
            }
        }

        FontLabel {
            objectName: "panelSample"
            Layout.fillWidth: true
            text: FontProperties.exampleText
            fontFamily: root.name
            fontSize: FontProperties.fontSize
            fontWeight: root.weight
            fontItalic: root.italic
            fontLetterSpacing: FontProperties.letterSpacing
            lineHeightFactor: FontProperties.lineSpacing === 0.5 ? 0 : FontProperties.lineSpacing
            wrapMode: Text.Wrap
            color: ThemeSwitch.theme.textColor
        }
        Label {
            objectName: "panelStyle"
            text: qsTr("%1 · weight %2%3").arg(root.fontInfo ? root.fontInfo.category : "").arg(root.weight)
                .arg(root.italic ? qsTr(", italic") : "")
            textFormat: Text.PlainText
            font.pixelSize: 12
            color: ThemeSwitch.theme.bodyMediumColor
        }
    }
}
