import QtQuick
import QtQuick.Templates as T

import Glyphwick

// What a preview says about itself, for the header line of its card or row: the script its
// sample is in when that is not the user's text, a quiet mark while its font is on the way,
// and, when the font is not to be had, why, with a button that fetches it again.
Row {
    id: root

    // The FontLabel (or labels: the first one that is not drawn speaks) this mark is about.
    property var labels: []
    property color textColor: ThemeSwitch.theme.bodyMediumColor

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
    readonly property string scriptName: labels.length > 0 && labels[0] ? labels[0].scriptName : ""
    readonly property bool retryable: status === "unavailable"
                                      && ["offline", "download-failed", "invalid-file"].indexOf(reason) >= 0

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

    // The rarer parts made only while they show: every card carries the mark, and most cards
    // show nothing of it once their font is drawn.
    Loader {
        anchors.verticalCenter: parent.verticalCenter
        active: root.scriptName.length > 0
        visible: active
        sourceComponent: T.Label {
            objectName: "scriptLabel"
            text: root.scriptName
            textFormat: Text.PlainText
            font.pixelSize: 11
            color: root.textColor
            opacity: 0.6
        }
    }
    // Shown and hidden as each file comes: a label made and dropped for every card that
    // scrolls in would cost more than it saves.
    T.Label {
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
    Loader {
        anchors.verticalCenter: parent.verticalCenter
        active: root.status === "unavailable"
        visible: active
        sourceComponent: T.Label {
            objectName: "fontStatusLabel"
            text: root.reasonText(root.reason)
            textFormat: Text.PlainText
            font.pixelSize: 11
            color: root.textColor
            opacity: 0.8
        }
    }
    Loader {
        anchors.verticalCenter: parent.verticalCenter
        active: root.retryable
        visible: active
        sourceComponent: IconButton {
            objectName: "retryButton"
            implicitWidth: 28
            implicitHeight: 28
            padding: 0
            topInset: 0
            bottomInset: 0
            focusPolicy: Qt.TabFocus
            glyph: "\ue5d5" // refresh
            glyphSize: 16
            glyphColor: root.textColor
            toolTipText: qsTr("Try to fetch the font again")
            Accessible.name: toolTipText
            onClicked: root.retry()
        }
    }
}
