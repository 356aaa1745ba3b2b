import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import QtQuick.Templates as T

import Glyphwick

// One variant of a family on the detail page: its name, a copy button and the example text
// in that weight and style with the detail spacings.
Item {
    id: root

    property string variant
    property var fontInfo

    function handleLongPress() {
        (menuComponent.createObject(root, { showSetBase: false }) as T.Menu).open()
    }

    // The right click's menu, at the pointer, headed by what the card shows.
    function openMenuAt(x, y) {
        const menuComponent = Qt.createComponent(Qt.resolvedUrl("CardMenu.qml"))
        menuComponent.createObject(root, { fontName: root.fontInfo ? root.fontInfo.name + " " + root.variant : "", showSetBase: false, destroyOnClose: true })
            .popup(x, y)
    }

    // Takes only the right button: left presses still reach the buttons and texts below.
    MouseArea {
        anchors.fill: parent
        acceptedButtons: Qt.RightButton
        onClicked: mouse => root.openMenuAt(mouse.x, mouse.y)
    }

    implicitHeight: column.implicitHeight

    ColumnLayout {
        id: column
        width: parent.width
        spacing: 0

        RowLayout {
            Layout.fillWidth: true
            Layout.leftMargin: 20
            Layout.rightMargin: 10
            Layout.topMargin: 4

            Label {
                objectName: "variantName"
                text: root.variant
                textFormat: Text.PlainText
                color: {
                    const c = ThemeSwitch.theme.bodyMediumColor
                    return Qt.rgba(c.r, c.g, c.b, 0.5)
                }
                elide: Text.ElideRight
                Layout.fillWidth: true
            }
            FontStateMark {
                objectName: "fontStateMark"
                labels: [exampleText]
                families: [root.fontInfo.name]
                maximumNoteWidth: root.width * 0.55
            }
            IconButton {
                objectName: "copyButton"
                implicitWidth: 36
                implicitHeight: 36
                padding: 0
                topInset: 0
                bottomInset: 0
                glyph: "\ue14d" // content_copy
                glyphSize: 20
                glyphColor: ThemeSwitch.theme.faintIconColor
                toolTipText: qsTr("Copy the text style")
                onClicked: Snippets.copyVariantToClipboard(root.fontInfo, root.variant)
            }
        }

        FontLabel {
            id: exampleText
            objectName: "exampleText"
            sampleSource: FontProperties.exampleText
            fontCoverage: root.fontInfo ? root.fontInfo.coverage || [] : []
            scriptSamples: true
            fontFamily: root.fontInfo ? root.fontInfo.name : ""
            fontSize: FontProperties.fontSize
            fontLetterSpacing: FontProperties.letterSpacing
            lineHeightFactor: DetailPageRules.lineHeightFactor(FontProperties.lineSpacing)
            fontWeight: FontRules.variantWeight(root.variant)
            fontItalic: FontRules.variantIsItalic(root.variant)
            wrapMode: Text.Wrap
            Layout.fillWidth: true
            Layout.leftMargin: 20
            Layout.rightMargin: 20
            Layout.bottomMargin: 8

            TapHandler {
                onLongPressed: root.handleLongPress()
            }
        }
    }

    Component {
        id: menuComponent
        LongPressMenu { destroyOnClose: true }
    }
}
