import QtQuick
import QtQuick.Controls
import QtQuick.Layouts

import Glyphwick

// One navigation entry of the drawer: a flat, full-width button with a white icon and a
// white label at size 20. `clicked` is its action.
ItemDelegate {
    id: root

    property string label
    // A glyph of the Material Icons font.
    property string iconGlyph

    Layout.fillWidth: true
    // A list's delegate takes no focus by default; this one is a button of the drawer.
    focusPolicy: Qt.StrongFocus
    Keys.onReturnPressed: clicked()
    Keys.onEnterPressed: clicked()

    FocusFrame { shown: root.visualFocus }

    contentItem: RowLayout {
        spacing: 5

        Label {
            text: root.iconGlyph
            textFormat: Text.PlainText
            font.family: "Material Icons"
            Accessible.ignored: true
            font.pixelSize: 24
            color: "white"
        }
        Label {
            Layout.fillWidth: true
            text: root.label
            textFormat: Text.PlainText
            font.pixelSize: 20
            color: "white"
        }
    }

    Accessible.name: label
}
