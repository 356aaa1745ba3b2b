import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts

import Glyphwick

// The modal menu that a long press on a card raises from the bottom edge: "Set as Base
// Font" (when showSetBase), "Edit Example Text" and "Cancel". A tap outside closes it.
//     Component { id: menuComponent; LongPressMenu { destroyOnClose: true } }
//     menuComponent.createObject(card, { fontName: "Lora", showSetBase: true }).open()
Drawer {
    id: root

    property bool showSetBase: true
    // The family that "Set as Base Font" makes the base font.
    property string fontName
    property bool destroyOnClose: false

    function setBase() {
        const name = fontName
        close()
        BaseFont.fontName = name
    }

    function editExampleText() {
        const window = ApplicationWindow.window
        close()
        // Every window that holds the pages gives pushPage(); the tools know only its base type.
        window.pushPage(Qt.resolvedUrl("settings/EditExampleTextPage.qml"), {}) // qmllint disable type
    }

    edge: Qt.BottomEdge
    // Centred at a readable width in a wide window.
    width: parent ? BrowserRules.readableWidth(parent.Window.width) : 0
    x: parent ? (parent.Window.width - width) / 2 : 0
    height: column.implicitHeight
    modal: true
    dragMargin: 0 // only ever opened by open()
    focus: true
    background: Rectangle { color: ThemeSwitch.theme.pageBackground } // no shader shadow (software renderer)
    Overlay.modal: Scrim { }

    onClosed: if (destroyOnClose) destroy()

    ColumnLayout {
        id: column
        width: parent.width
        spacing: 0

        component MenuRow: ItemDelegate {
            Layout.fillWidth: true
            font.pixelSize: ThemeSwitch.theme.bodyMediumSize
            Material.foreground: ThemeSwitch.theme.bodyMediumColor
        }

        MenuRow {
            objectName: "setBaseRow"
            visible: root.showSetBase
            text: qsTr("Set as Base Font")
            onClicked: root.setBase()
        }
        MenuRow {
            objectName: "editRow"
            text: qsTr("Edit Example Text")
            onClicked: root.editExampleText()
        }
        Rectangle {
            Layout.fillWidth: true
            implicitHeight: 3
            color: {
                const c = ThemeSwitch.theme.bodyMediumColor
                return Qt.rgba(c.r, c.g, c.b, 30 / 255)
            }
        }
        MenuRow {
            objectName: "cancelRow"
            text: qsTr("Cancel")
            onClicked: root.close()
        }
    }
}
