pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import QtQuick.Layouts

import Glyphwick

// F1: what the program is, its version, and the keys it answers to.
Page {
    id: page

    // Key and what it does, in the order a user meets them.
    readonly property var shortcuts: [
        [qsTr("Tab, Shift+Tab"), qsTr("Move between controls; Space or Enter acts")],
        [qsTr("Arrows, Page Up/Down, Home/End"), qsTr("Move the current card of a family list")],
        [qsTr("Enter"), qsTr("Open the current card's information sheet")],
        [qsTr("Ctrl+C"), qsTr("Copy the current card's text style")],
        [qsTr("Menu, Shift+F10"), qsTr("Open the current card's menu")],
        [qsTr("Ctrl+F"), qsTr("Search the families by name")],
        [qsTr("Escape"), qsTr("Close the sheet, the search or the page on top")],
        [qsTr("Ctrl+W"), qsTr("Close the page on top")],
        [qsTr("Ctrl+,"), qsTr("Open the settings")],
        [qsTr("F1"), qsTr("Open this page")],
        [qsTr("Ctrl+Q"), qsTr("Quit")]
    ]

    function close() {
        if (StackView.view)
            StackView.view.pop()
    }

    objectName: "helpPage"
    title: qsTr("Help")
    focus: true
    Keys.onEscapePressed: close()

    header: AppBar {
        RowLayout {
            anchors.fill: parent
            spacing: 0

            IconButton {
                objectName: "backButton"
                glyph: "\ue5c4" // arrow_back
                toolTipText: qsTr("Back")
                onClicked: page.close()
            }
            Label {
                objectName: "pageTitle"
                Layout.fillWidth: true
                Layout.leftMargin: 8
                text: page.title
                textFormat: Text.PlainText
                color: ThemeSwitch.theme.appBarForeground
                font.pixelSize: 20
                elide: Text.ElideRight
            }
        }
    }

    Flickable {
        id: flickable
        anchors.fill: parent
        contentHeight: column.implicitHeight + 32
        boundsBehavior: Flickable.StopAtBounds
        clip: true
        ScrollBar.vertical: ScrollBar {}

        ColumnLayout {
            id: column
            x: Math.max(16, (flickable.width - width) / 2)
            y: 16
            width: Math.min(flickable.width - 32, 640)
            spacing: 8

            Label {
                objectName: "aboutTitle"
                text: qsTr("Glyphwick %1").arg(AppInfo.appVersion)
                textFormat: Text.PlainText
                font.pixelSize: 22
                font.bold: true
            }
            Label {
                Layout.fillWidth: true
                text: qsTr("Choose Google Fonts for Flutter apps: browse every family in your own example text, compare it with a base font and copy a ready GoogleFonts text style.")
                textFormat: Text.PlainText
                wrapMode: Text.WordWrap
            }
            Label {
                Layout.topMargin: 16
                text: qsTr("Keyboard")
                textFormat: Text.PlainText
                font.pixelSize: 18
                font.bold: true
                Accessible.role: Accessible.Heading
            }
            GridLayout {
                objectName: "shortcutList"
                Layout.fillWidth: true
                columns: 2
                columnSpacing: 24
                rowSpacing: 6

                Repeater {
                    model: page.shortcuts.length * 2
                    Label {
                        required property int index
                        readonly property var row: page.shortcuts[Math.floor(index / 2)]
                        Layout.fillWidth: index % 2 === 1
                        Layout.alignment: Qt.AlignTop
                        text: row[index % 2]
                        textFormat: Text.PlainText
                        wrapMode: Text.WordWrap
                        font.bold: index % 2 === 0
                    }
                }
            }
        }
    }
}
