import QtQuick
import QtQuick.Controls

import Glyphwick

// A card's menu as a right click opens it, where the pointer is: the family it acts on as
// its heading, then the long-press menu's actions. Escape or a click elsewhere closes it.
//     menuComponent.createObject(card, { fontName: "Lora", destroyOnClose: true }).popup()
Menu {
    id: root

    // The heading; also the family "Set as Base Font" picks.
    property string fontName
    // Without it (a style or pairing card), only "Edit Example Text".
    property bool showSetBase: true
    property bool destroyOnClose: false

    onClosed: if (destroyOnClose) destroy()
    // The family's method: a family card also offers "Add to comparison".
    property string method
    Component.onCompleted: {
        // The style's shadow layer, drawn as nothing by the software renderer, takes the
        // menu's background with it.
        SoftwareLayers.keepDrawn(background)
        if (!showSetBase)
            removeItem(setBaseItem)
        if (method === "")
            removeItem(compareItem)
    }

    Label {
        objectName: "menuHeading"
        text: root.fontName
        textFormat: Text.PlainText
        elide: Text.ElideRight
        font.bold: true
        leftPadding: 16
        rightPadding: 16
        topPadding: 8
        bottomPadding: 8
        color: ThemeSwitch.theme.bodyMediumColor
        Accessible.role: Accessible.StaticText
    }
    MenuSeparator { }
    MenuItem {
        id: setBaseItem
        objectName: "setBaseItem"
        text: qsTr("Set as Base Font")
        onTriggered: BaseFont.fontName = root.fontName
    }
    MenuItem {
        id: compareItem
        objectName: "compareItem"
        // Qt 6.4's tools know no JavaScript array methods on lists and array literals.
        readonly property bool onBoard: ComparisonBoard.methods.indexOf(root.method) >= 0 // qmllint disable type
        text: onBoard ? qsTr("Remove from comparison") : qsTr("Add to comparison")
        enabled: onBoard || !ComparisonBoard.full
        onTriggered: onBoard ? ComparisonBoard.remove(ComparisonBoard.methods.indexOf(root.method)) // qmllint disable type
                             : ComparisonBoard.add(root.method)
    }
    MenuItem {
        objectName: "editItem"
        text: qsTr("Edit Example Text")
        onTriggered: {
            const window = ApplicationWindow.window
            window.pushPage(Qt.resolvedUrl("settings/EditExampleTextPage.qml"), {})
        }
    }
}
