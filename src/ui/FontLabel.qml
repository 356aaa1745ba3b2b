import QtQuick
import QtQuick.Templates as T

import Glyphwick

// A label drawn in a catalogue family that the web-font loader fetches on demand; it shows
// the fallback font until the file has arrived and then redraws by itself.
// Always plain text: what it shows comes from the user or the catalogue.
T.Label {
    id: root

    color: ThemeSwitch.theme.textColor

    property string fontFamily
    property int fontWeight: 400
    property bool fontItalic: false
    property real fontSize: 14 // logical pixels, fractions kept
    property real fontLetterSpacing: 0
    // Flutter's line-height factor (a multiple of the font size); 0 leaves the font's own.
    property real lineHeightFactor: 0
    readonly property bool fontReady: webFont.ready

    textFormat: Text.PlainText
    font: webFont.font
    // Flutter's box is exactly lines x factor x size. Qt's fixed line height matches it,
    // except that Qt gives the last line the font's full height when the factor is smaller:
    // take that overhang back. Set from the layout's signals rather than bound: a change of
    // padding lays the text out again, which a binding would take for a loop.
    lineHeightMode: lineHeightFactor > 0 ? Text.FixedHeight : Text.ProportionalHeight
    lineHeight: lineHeightFactor > 0 ? lineHeightFactor * fontSize : 1.0
    function fitLineBox() {
        const overhang = lineHeightFactor > 0 && lineCount > 0
                ? Math.min(0, lineCount * lineHeightFactor * fontSize - contentHeight) : 0
        if (overhang !== bottomPadding)
            bottomPadding = overhang
    }
    onContentHeightChanged: fitLineBox()
    onLineCountChanged: fitLineBox()
    onLineHeightFactorChanged: fitLineBox()
    onFontSizeChanged: fitLineBox()

    WebFont {
        id: webFont
        family: root.fontFamily
        weight: root.fontWeight
        italic: root.fontItalic
        pixelSize: root.fontSize
        letterSpacing: root.fontLetterSpacing
    }
}
