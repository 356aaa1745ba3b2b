import QtQuick
import QtQuick.Templates as T

import Glyphwick

// A catalogue family's font as the web-font loader brings it, and the sample to show in it,
// without drawing anything: no text item of its own, so that a font database change (every
// registration) lays nothing out again here. FontLabel draws it; a card hands its `font`
// (the family's, resolved against the fonts around it) to a PaintedText. A preview gives
// `sampleSource` (the user's text): FontSample then chooses what to show, and
// `fontStatus`/`statusReason` say whether the font is there.
T.Control {
    id: root

    visible: false

    property string fontFamily
    property int fontWeight: 400
    property bool fontItalic: false
    property real fontSize: 14 // logical pixels, fractions kept
    property real fontLetterSpacing: 0
    property string sampleSource
    property var fontCoverage: [] // the family's scripts, as the catalogue lists them
    property string scriptFilter
    property bool scriptSamples: false
    property bool fontDeferred: false // not on screen yet: its file waits behind those on screen

    readonly property bool fontReady: webFont.ready
    // "loading", "drawn" or "unavailable"; the reason: "offline", "download-failed",
    // "invalid-file", "unknown" or "no-glyphs".
    readonly property string fontStatus: sample.noGlyphs ? "unavailable" : webFont.status
    readonly property string statusReason: sample.noGlyphs ? "no-glyphs" : webFont.reason
    readonly property string scriptName: sample.scriptName
    readonly property string shownText: sample.text
    // As FontSample chose it, unresolved: what a text item sets as its own font.
    readonly property font drawFont: sample.drawFont
    // A preview not drawn in its own font is dimmed; the caller's mark says why.
    readonly property real shownOpacity: sampleSource.length > 0 && fontStatus === "unavailable" ? 0.38 : 1
    function retryFont() { webFont.retry() }

    font: drawFont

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
