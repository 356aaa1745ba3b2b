import QtQuick
import QtQuick.Templates as T

import Glyphwick

// The heart of every favourite button: always the filled heart; red (or activeHeartColor)
// for a favourite, a faint heart otherwise, never an outline.
T.Label {
    id: root

    property bool isFavorite: false
    property real size: 20
    // The favourite colour instead of red; left undefined by most callers.
    property var activeHeartColor: undefined

    readonly property color faintColor: ThemeSwitch.theme.faintIconColor

    text: "\ue87d" // favorite
    textFormat: Text.PlainText
    font.family: "Material Icons"
    font.pixelSize: size
    Accessible.ignored: true
    color: !isFavorite ? faintColor : (activeHeartColor !== undefined ? activeHeartColor : "#F44336")
    horizontalAlignment: Text.AlignHCenter
    verticalAlignment: Text.AlignVCenter
}
