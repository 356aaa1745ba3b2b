import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material

import Glyphwick

// The main page's app-bar title: the page title in the base font, or, while a search is
// open, the search field. Its text stays while the field is hidden.
Item {
    id: root

    property bool isSearching: false
    property string title

    // The field's whole text, untrimmed, after every edit by the user.
    signal searchChanged(string text)
    // The clear button was pressed (after it emptied the field).
    signal searchClosed()

    // The field's text; kept here too, so that it is there before the field is built.
    property string text

    function setText(text) {
        root.text = text
        if (fieldLoader.item)
            fieldLoader.item.text = text
    }
    function takeFocus() {
        if (fieldLoader.item)
            fieldLoader.item.forceActiveFocus()
    }
    function dropFocus() {
        if (fieldLoader.item)
            fieldLoader.item.focus = false
    }

    implicitHeight: 56

    FontLabel {
        objectName: "pageTitle"
        anchors.verticalCenter: parent.verticalCenter
        width: parent.width
        visible: !root.isSearching
        text: root.title
        fontFamily: BaseFont.fontName
        fontSize: 20
        color: ThemeSwitch.theme.appBarForeground
        elide: Text.ElideRight
    }

    // Built at the first search: hidden, the field and its icons would still be laid out
    // before the first frame.
    property bool fieldWanted: false
    onIsSearchingChanged: if (isSearching) fieldWanted = true

    Loader {
        id: fieldLoader
        anchors.verticalCenter: parent.verticalCenter
        width: parent.width
        active: root.isSearching || root.fieldWanted
        sourceComponent: TextField {
            id: field
            objectName: "searchField"
            height: 35
            visible: root.isSearching
            topInset: 0
            bottomInset: 0
            topPadding: 0
            bottomPadding: 0
            leftPadding: 12 + 24 + 4
            rightPadding: 12 + 24
            verticalAlignment: TextInput.AlignVCenter
            font.pixelSize: 16
            color: "black" // on the light fill in both themes
            selectedTextColor: "white"
            selectionColor: "#2196F3"
            selectByMouse: true
            Material.accent: "#2196F3"
            Accessible.name: qsTr("Search by name")

            background: Rectangle {
                color: "#F5F5F5"
                border.width: 2
                border.color: "#EAEAEA"
                radius: 20
            }

            text: root.text
            onTextEdited: {
                root.text = text
                root.searchChanged(text)
            }

            Label {
                x: 12
                anchors.verticalCenter: parent.verticalCenter
                text: "\ue8b6" // search
                font.family: "Material Icons"
                font.pixelSize: 22
                color: "#9E9E9E"
            }

            IconButton {
                objectName: "clearButton"
                anchors.right: parent.right
                anchors.rightMargin: 4
                anchors.verticalCenter: parent.verticalCenter
                anchors.verticalCenterOffset: -3
                implicitWidth: 32
                implicitHeight: 32
                padding: 0
                topInset: 0
                bottomInset: 0
                glyph: "\ue14c" // clear
                glyphSize: 20
                glyphColor: "#9E9E9E"
                focusPolicy: Qt.NoFocus
                toolTipText: qsTr("Clear and close the search")
                onClicked: {
                    field.clear()
                    root.text = ""
                    root.searchClosed()
                }
            }
        }
    }
}
