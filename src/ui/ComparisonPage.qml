pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import QtQuick.Layouts

import Glyphwick

// The comparison board: up to four families side by side (columns on a wide window, rows on
// a narrow one) in the example text at the shared size and spacing, each in its own weight
// and style; copies one TextTheme and bundles every family on it.
Page {
    id: page

    // The catalogue looked in; tests hand in a small one.
    property FontListModel sourceFonts: Catalogue.fonts
    readonly property bool wide: width >= 900
    // What the notice after a copy keeps clear of.
    readonly property real bottomBarsHeight: 0

    objectName: "comparisonPage"
    title: qsTr("Comparison")
    focus: true

    Keys.onEscapePressed: StackView.view.pop()
    StackView.onActivated: forceActiveFocus()
    Component.onCompleted: Catalogue.load()

    header: AppBar {
        RowLayout {
            anchors.fill: parent
            spacing: 0

            IconButton {
                objectName: "backButton"
                glyph: "\ue5c4" // arrow_back
                toolTipText: qsTr("Back")
                onClicked: page.StackView.view.pop()
            }
            FontLabel {
                objectName: "pageTitle"
                Layout.fillWidth: true
                Layout.leftMargin: 8
                text: page.title
                fontFamily: BaseFont.fontName
                fontSize: 20
                color: ThemeSwitch.theme.appBarForeground
                elide: Text.ElideRight
            }
            IconButton {
                objectName: "copyThemeButton"
                glyph: "\ue14d" // content_copy
                enabled: ComparisonBoard.count > 0
                toolTipText: qsTr("Copy the TextTheme")
                onClicked: Snippets.copyTextTheme()
            }
            IconButton {
                objectName: "bundleAllButton"
                glyph: "\ue2c4" // file_download
                enabled: ComparisonBoard.count > 0
                toolTipText: qsTr("Bundle every family into a Flutter project…")
                // Every window that holds the pages gives pushPage(); the tools know only its base type.
                onClicked: ApplicationWindow.window.pushPage(Qt.resolvedUrl("BoardBundlePage.qml"), {}) // qmllint disable type
            }
            IconButton {
                objectName: "clearButton"
                glyph: "\ue0b8" // clear_all
                enabled: ComparisonBoard.count > 0
                toolTipText: qsTr("Clear the comparison")
                onClicked: ComparisonBoard.clear()
            }
        }
    }

    Label {
        objectName: "emptyHint"
        anchors.centerIn: parent
        width: Math.min(parent.width - 32, 420)
        visible: ComparisonBoard.count < 2
        horizontalAlignment: Text.AlignHCenter
        wrapMode: Text.Wrap
        textFormat: Text.PlainText
        text: ComparisonBoard.count === 0
            ? qsTr("Add two to four families with \"Add to comparison\" on a card's menu, the information sheet or the detail page.")
            : qsTr("Add one more family to compare.")
        color: ThemeSwitch.theme.bodyMediumColor
        z: 1
    }

    Flickable {
        id: flick
        anchors.fill: parent
        contentHeight: grid.implicitHeight + 16
        boundsBehavior: Flickable.StopAtBounds
        clip: true
        ScrollBar.vertical: ScrollBar {}

        GridLayout {
            id: grid
            x: 8
            y: 8
            width: flick.width - 16
            columns: page.wide ? Math.max(1, ComparisonBoard.count) : 1
            columnSpacing: 8
            rowSpacing: 8

            Repeater {
                model: ComparisonBoard.count
                delegate: BoardPanel {
                    required property int index
                    Layout.fillWidth: true
                    Layout.preferredWidth: 1 // equal columns
                    Layout.alignment: Qt.AlignTop
                    boardIndex: index
                    wide: page.wide
                }
            }
        }
    }
}
