import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material

import Glyphwick

// The app bar's search field: a light rounded field with the search icon, and a button
// that empties it and asks for the search to close.
TextField {
    id: field

    // The clear button was pressed; the field is already empty.
    signal clearPressed()

    objectName: "searchField"
    height: 35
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

    Label {
        x: 12
        anchors.verticalCenter: parent.verticalCenter
        text: "\ue8b6" // search
        font.family: "Material Icons"
        Accessible.ignored: true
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
            field.clearPressed()
        }
    }
}
