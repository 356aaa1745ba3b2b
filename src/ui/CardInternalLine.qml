import QtQuick

// The thin separating line inside the information sheet.
Item {
    implicitHeight: 11

    Rectangle {
        y: 5
        width: parent.width
        height: 1
        color: Qt.rgba(0x9E / 255, 0x9E / 255, 0x9E / 255, 50 / 255) // grey at alpha 50
    }
}
