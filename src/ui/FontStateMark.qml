import QtQuick
import QtQuick.Templates as T

import Glyphwick

// What a preview says about itself, for the header line of its card or row: the script its
// sample is in when that is not the user's text, a quiet mark while its font is on the way,
// and, when the font is not to be had, why, with a button that fetches it again; and when
// the google_fonts release the copies are for lacks a family shown, that it does.
Row {
    id: root

    // The FontLabel (or labels: the first one that is not drawn speaks) this mark is about.
    property var labels: []
    property color textColor: ThemeSwitch.theme.bodyMediumColor
    // Whether its retry button is a Tab stop: not while its card is out of view.
    property bool tabStop: true
    // Whether the retry button shows a hover (IconButton.hoverShown).
    property bool hoverShown: true
    // The families the preview draws; each one the target release lacks is named.
    property var families: []
    property real maximumNoteWidth: 100000
    // The width of everything but the note, for a caller that gives the note what is left.
    // Qt 6.4's tools know no JavaScript array methods on lists and array literals.
    readonly property real stateWidth: [scriptLabel, loadingLabel, statusLabel, retryButton].reduce( // qmllint disable type
        (sum, item) => sum + (item.visible ? item.implicitWidth + spacing : 0), 0)

    readonly property string packageNote: {
        const release = GoogleFontsTarget.release // re-read when the target changes
        const notes = []
        for (const f of families) {
            const note = f ? GoogleFontsTarget.absenceNote(f) : ""
            if (note.length > 0)
                notes.push(families.length > 1 ? f + ": " + note : note)
        }
        return notes.join("; ")
    }

    readonly property var shown: {
        for (const l of labels) {
            if (l && l.fontStatus === "unavailable")
                return l
        }
        for (const l of labels) {
            if (l && l.fontStatus === "loading")
                return l
        }
        return labels.length > 0 ? labels[0] : null
    }
    readonly property string status: shown ? shown.fontStatus : "drawn"
    readonly property string reason: shown ? shown.statusReason : ""
    readonly property bool retryable: status === "unavailable"
                                      && ["offline", "download-failed", "invalid-file"].indexOf(reason) >= 0 // qmllint disable type

    function reasonText(r) {
        switch (r) {
        case "offline": return qsTr("offline")
        case "download-failed": return qsTr("download failed")
        case "invalid-file": return qsTr("not a valid font file")
        case "no-glyphs": return qsTr("no glyphs for this text")
        default: return qsTr("not available")
        }
    }
    function retry() {
        for (const l of labels) {
            if (l)
                l.retryFont()
        }
    }

    spacing: 6

    T.Label {
        id: scriptLabel
        objectName: "scriptLabel"
        anchors.verticalCenter: parent.verticalCenter
        visible: text.length > 0
        text: root.labels.length > 0 && root.labels[0] ? root.labels[0].scriptName : ""
        textFormat: Text.PlainText
        font.pixelSize: 11
        color: root.textColor
        opacity: 0.6
    }
    T.Label {
        id: loadingLabel
        objectName: "fontLoading"
        anchors.verticalCenter: parent.verticalCenter
        visible: root.status === "loading"
        text: qsTr("loading")
        textFormat: Text.PlainText
        font.pixelSize: 11
        font.italic: true
        color: root.textColor
        opacity: 0.4
    }
    T.Label {
        id: statusLabel
        objectName: "fontStatusLabel"
        anchors.verticalCenter: parent.verticalCenter
        visible: root.status === "unavailable"
        text: root.reasonText(root.reason)
        textFormat: Text.PlainText
        font.pixelSize: 11
        color: root.textColor
        opacity: 0.8
    }
    IconButton {
        id: retryButton
        objectName: "retryButton"
        anchors.verticalCenter: parent.verticalCenter
        visible: root.retryable
        implicitWidth: 28
        implicitHeight: 28
        padding: 0
        topInset: 0
        bottomInset: 0
        focusPolicy: root.tabStop ? Qt.TabFocus : Qt.NoFocus
        hoverShown: root.hoverShown
        glyph: "\ue5d5" // refresh
        glyphSize: 16
        glyphColor: root.textColor
        toolTipText: qsTr("Try to fetch the font again")
        Accessible.name: toolTipText
        onClicked: root.retry()
    }
    // Last, so that the retry button keeps its place beside the font's state.
    T.Label {
        objectName: "packageMark"
        anchors.verticalCenter: parent.verticalCenter
        visible: text.length > 0
        width: Math.max(0, Math.min(implicitWidth, root.maximumNoteWidth))
        text: root.packageNote
        textFormat: Text.PlainText
        elide: Text.ElideRight
        font.pixelSize: 11
        color: root.textColor
        opacity: 0.8
        Accessible.role: Accessible.StaticText
        Accessible.name: text
    }
}
