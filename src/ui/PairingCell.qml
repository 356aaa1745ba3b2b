import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import QtQuick.Templates as T

import Glyphwick

// One suggested pairing on the detail page: the pairing title text in the title font over the
// pairing body text in the body font, with a swap and a copy button.
Item {
    id: root

    property string pairingFamily
    property var fontInfo

    property bool swapped: false
    property string swapKey

    readonly property bool wholeSizes: Settings.intFontSize
    readonly property real bodySize: DetailPageRules.bodySize(FontProperties.fontSize, wholeSizes)
    readonly property real titleSize: DetailPageRules.titleSize(FontProperties.fontSize, FontProperties.ratio, wholeSizes)
    readonly property string entryName: fontInfo ? fontInfo.name : ""
    readonly property string titleFamily: swapped ? entryName : pairingFamily
    readonly property string bodyFamily: swapped ? pairingFamily : entryName
    readonly property color bodyTextColor: ThemeSwitch.theme.bodyMediumColor
    // The faces the google_fonts package draws for the bar's weights: the nearest the family has.
    readonly property var titleFace: DetailPageRules.face(titleFamily, FontProperties.fontWeight2, FontProperties.italic2)
    readonly property var bodyFace: DetailPageRules.face(bodyFamily, FontProperties.fontWeight, FontProperties.italic)
    readonly property string faceNote: {
        const notes = []
        if (titleFace.note.length > 0)
            notes.push(titleFamily + " " + titleFace.note)
        if (bodyFace.note.length > 0)
            notes.push(bodyFamily + " " + bodyFace.note)
        return notes.join("  ·  ")
    }

    function toggleSwap() {
        swapped = !swapped
        PairingSwaps.setSwapped(swapKey, swapped)
    }

    function copy() {
        Snippets.copyPairingToClipboard(fontInfo.method, Snippets.familyToMethodName(pairingFamily), swapped)
    }

    function handleLongPress() {
        (menuComponent.createObject(root, { showSetBase: false }) as T.Menu).open()
    }

    // The right click's menu, at the pointer, headed by what the card shows.
    function openMenuAt(x, y) {
        const menuComponent = Qt.createComponent(Qt.resolvedUrl("CardMenu.qml"))
        const menu = menuComponent.createObject(root, { fontName: root.titleFamily + " / " + root.bodyFamily,
                                                        showSetBase: false, destroyOnClose: true }) as T.Menu
        menu.popup(x, y)
    }

    // Takes only the right button: left presses still reach the buttons and texts below.
    MouseArea {
        anchors.fill: parent
        acceptedButtons: Qt.RightButton
        onClicked: mouse => root.openMenuAt(mouse.x, mouse.y)
    }

    function withAlpha(c, alpha) {
        return Qt.rgba(c.r, c.g, c.b, alpha / 255)
    }

    implicitHeight: column.implicitHeight

    Component.onCompleted: {
        swapKey = PairingSwaps.swapKey(entryName, pairingFamily)
        if (PairingSwaps.contains(swapKey))
            swapped = PairingSwaps.isSwapped(swapKey)
    }

    ColumnLayout {
        id: column
        width: parent.width
        spacing: 0

        RowLayout {
            Layout.fillWidth: true
            Layout.leftMargin: 20
            Layout.rightMargin: 10
            spacing: 0

            Label {
                objectName: "pairingLabel"
                text: DetailPageRules.label(root.titleFamily, root.titleSize, root.bodyFamily, root.bodySize,
                                            root.wholeSizes)
                textFormat: Text.PlainText
                color: root.bodyTextColor
                wrapMode: Text.Wrap
                verticalAlignment: Text.AlignVCenter
                Layout.fillWidth: true
                Layout.fillHeight: true
                Layout.minimumHeight: 44
            }
            FontStateMark {
                objectName: "fontStateMark"
                labels: [titleText, bodyText]
                families: [root.titleFamily, root.bodyFamily]
                maximumNoteWidth: root.width * 0.45
                textColor: root.bodyTextColor
            }
            IconButton {
                objectName: "swapButton"
                glyph: "\ue8d4" // swap_horiz
                glyphSize: 25
                glyphColor: root.withAlpha(root.bodyTextColor, root.swapped ? 200 : 50)
                toolTipText: qsTr("Swap title and body font")
                Layout.fillHeight: true
                onClicked: root.toggleSwap()
            }
            IconButton {
                objectName: "copyButton"
                glyph: "\ue14d" // content_copy
                glyphSize: 20
                glyphColor: root.withAlpha(root.bodyTextColor, 50)
                toolTipText: qsTr("Copy both text styles")
                Layout.fillHeight: true
                onClicked: root.copy()
            }
        }

        // What the family lacks of the bar's weights, and what the app draws instead.
        Label {
            objectName: "faceNote"
            visible: text.length > 0
            text: root.faceNote
            textFormat: Text.PlainText
            font.pixelSize: 12
            color: root.bodyTextColor
            opacity: 0.8
            wrapMode: Text.Wrap
            Layout.fillWidth: true
            Layout.leftMargin: 20
            Layout.rightMargin: 20
        }
        FontLabel {
            id: titleText
            objectName: "titleText"
            sampleSource: FontProperties.pairingTitleText
            fontFamily: root.titleFamily
            fontSize: root.titleSize
            fontLetterSpacing: FontProperties.letterSpacing2
            lineHeightFactor: DetailPageRules.lineHeightFactor(FontProperties.lineSpacing2)
            fontWeight: root.titleFace.weight
            fontItalic: root.titleFace.italic
            wrapMode: Text.Wrap
            Layout.fillWidth: true
            Layout.leftMargin: 20
            Layout.rightMargin: 20

            TapHandler {
                onLongPressed: root.handleLongPress()
            }
        }
        FontLabel {
            id: bodyText
            objectName: "bodyText"
            sampleSource: FontProperties.pairingSubText
            fontFamily: root.bodyFamily
            fontSize: root.bodySize
            fontLetterSpacing: FontProperties.letterSpacing
            lineHeightFactor: DetailPageRules.lineHeightFactor(FontProperties.lineSpacing)
            fontWeight: root.bodyFace.weight
            fontItalic: root.bodyFace.italic
            wrapMode: Text.Wrap
            Layout.fillWidth: true
            Layout.leftMargin: 20
            Layout.rightMargin: 20
            Layout.topMargin: 8

            TapHandler {
                onLongPressed: root.handleLongPress()
            }
        }
        MenuSeparator {
            Layout.fillWidth: true
        }
    }

    Component {
        id: menuComponent
        LongPressMenu { destroyOnClose: true }
    }
}
