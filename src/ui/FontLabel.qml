import QtQuick
import QtQuick.Controls

import Glyphwick

// A label drawn in a catalogue family that the web-font loader fetches on demand.
// Always plain text: what it shows comes from the user or the catalogue.
Label {
    id: root

    property string fontFamily
    property int fontWeight: 400
    property bool fontItalic: false
    property real fontSize: 14
    property real fontLetterSpacing: 0
    // Flutter's line-height factor (a multiple of the font size); 0 leaves the font's own.
    property real lineHeightFactor: 0

    textFormat: Text.PlainText
    font: webFont.font
    lineHeightMode: lineHeightFactor > 0 ? Text.FixedHeight : Text.ProportionalHeight
    lineHeight: lineHeightFactor > 0 ? lineHeightFactor * fontSize : 1.0

    WebFont {
        id: webFont
        family: root.fontFamily
        weight: root.fontWeight
        italic: root.fontItalic
        pixelSize: root.fontSize
        letterSpacing: root.fontLetterSpacing
    }
}
