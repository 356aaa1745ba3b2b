import QtQuick
import QtQuick.Templates as T

import Glyphwick

// A label drawn in a catalogue family that the web-font loader fetches on demand; it shows
// the fallback font until the file has arrived and then redraws by itself.
// Always plain text: what it shows comes from the user or the catalogue.
// A preview gives `sampleSource` (the user's text) instead of `text`: see FontSource.
T.Label {
    id: root

    color: ThemeSwitch.theme.textColor
    text: source.shownText
    opacity: source.shownOpacity

    property alias fontFamily: source.fontFamily
    property alias fontWeight: source.fontWeight
    property alias fontItalic: source.fontItalic
    property alias fontSize: source.fontSize // logical pixels, fractions kept
    property alias fontLetterSpacing: source.fontLetterSpacing
    // Flutter's line-height factor (a multiple of the font size); 0 leaves the font's own.
    property real lineHeightFactor: 0
    readonly property alias fontReady: source.fontReady
    property alias sampleSource: source.sampleSource
    property alias fontCoverage: source.fontCoverage
    property alias scriptFilter: source.scriptFilter
    property alias scriptSamples: source.scriptSamples
    property alias fontDeferred: source.fontDeferred
    readonly property alias fontStatus: source.fontStatus
    readonly property alias statusReason: source.statusReason
    readonly property alias scriptName: source.scriptName
    // What FontSample chose to show, also when the caller draws it elsewhere (text: "").
    readonly property alias shownText: source.shownText
    function retryFont() { source.retryFont() }

    textFormat: Text.PlainText
    font: source.drawFont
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

    FontSource {
        id: source
    }
}
