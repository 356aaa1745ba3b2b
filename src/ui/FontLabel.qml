import QtQuick
import QtQuick.Templates as T

import Glyphwick

// A label drawn in a catalogue family that the web-font loader fetches on demand; it shows
// the fallback font until the file has arrived and then redraws by itself.
// Always plain text: what it shows comes from the user or the catalogue.
// A preview gives `sampleSource` (the user's text) instead of `text`: it then shows what
// FontSample chooses, and says whether its font is there (`fontStatus`, `statusReason`).
T.Label {
    id: root

    color: ThemeSwitch.theme.textColor
    text: sample.text
    // Not drawn in its own font: dimmed, and the caller's mark says why.
    opacity: sampleSource.length > 0 && fontStatus === "unavailable" ? 0.38 : 1

    property string fontFamily
    property int fontWeight: 400
    property bool fontItalic: false
    property real fontSize: 14 // logical pixels, fractions kept
    property real fontLetterSpacing: 0
    // Flutter's line-height factor (a multiple of the font size); 0 leaves the font's own.
    property real lineHeightFactor: 0
    readonly property bool fontReady: webFont.ready
    property string sampleSource
    property var fontCoverage: [] // the family's scripts, as the catalogue lists them
    property string scriptFilter
    property bool scriptSamples: false
    property bool fontDeferred: false // not on screen yet: its file waits behind those on screen
    // "loading", "drawn" or "unavailable"; the reason: "offline", "download-failed",
    // "invalid-file", "unknown" or "no-glyphs".
    readonly property string fontStatus: sample.noGlyphs ? "unavailable" : webFont.status
    readonly property string statusReason: sample.noGlyphs ? "no-glyphs" : webFont.reason
    readonly property string scriptName: sample.scriptName
    // What FontSample chose to show, also when the caller draws it elsewhere (text: "").
    readonly property string shownText: sample.text
    function retryFont() { webFont.retry() }

    textFormat: Text.PlainText
    font: sample.drawFont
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

    FontSample {
        id: sample
        exampleText: root.sampleSource
        coverage: root.fontCoverage
        scriptFilter: root.scriptFilter
        scriptSamples: root.scriptSamples
        font: webFont.font
        fontReady: webFont.ready
        fontMissing: webFont.status === "unavailable"
    }
    WebFont {
        id: webFont
        family: root.fontFamily
        weight: root.fontWeight
        italic: root.fontItalic
        pixelSize: root.fontSize
        letterSpacing: root.fontLetterSpacing
        deferred: root.fontDeferred
    }
}
