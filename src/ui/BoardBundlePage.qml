import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Dialogs
import QtQuick.Layouts

import Glyphwick

// Puts every family of the comparison board into one Flutter project in one step: each
// family's best styles and the one the board shows it in.
Page {
    id: page

    readonly property alias bundle: bundle

    function close() {
        if (StackView.view)
            StackView.view.pop()
    }
    function chooseFolder() {
        if (bundle.projectFolder !== "")
            folderDialog.currentFolder = bundle.projectFolderUrl()
        folderDialog.open()
    }

    objectName: "boardBundlePage"
    focus: true
    Keys.onEscapePressed: close()

    BoardBundle { id: bundle }

    FolderDialog {
        id: folderDialog
        title: qsTr("Choose the Flutter project's folder")
        onAccepted: bundle.setProjectFolderUrl(selectedFolder)
    }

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
                text: qsTr("Bundle the comparison")
                textFormat: Text.PlainText
                color: ThemeSwitch.theme.appBarForeground
                font.pixelSize: 20
                elide: Text.ElideRight
                Layout.fillWidth: true
                Layout.leftMargin: 8
            }
        }
    }

    ScrollView {
        id: scroll
        anchors.fill: parent
        contentWidth: availableWidth

        ColumnLayout {
            width: BrowserRules.readableWidth(scroll.availableWidth)
            x: (scroll.availableWidth - width) / 2
            spacing: 8

            Label {
                objectName: "familiesLabel"
                // Qt 6.4's tools know no JavaScript array methods on lists and array literals.
                text: bundle.families.join(", ") // qmllint disable type
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                font.bold: true
                Layout.fillWidth: true
                Layout.topMargin: 16
                Layout.leftMargin: 20
                Layout.rightMargin: 20
            }
            RowLayout {
                Layout.leftMargin: 20
                Layout.rightMargin: 20
                Layout.fillWidth: true
                Label {
                    objectName: "projectFolderLabel"
                    text: bundle.projectFolder !== "" ? bundle.projectFolder : qsTr("No folder chosen yet")
                    textFormat: Text.PlainText
                    wrapMode: Text.WrapAnywhere
                    Layout.fillWidth: true
                }
                Button {
                    objectName: "chooseFolderButton"
                    // The style's shadow layer, drawn as nothing by the software renderer, takes the background with it.
                    Component.onCompleted: SoftwareLayers.keepDrawn(background)
                    text: qsTr("Choose…")
                    enabled: !bundle.running
                    onClicked: page.chooseFolder()
                }
            }
            CheckBox {
                id: forceBox
                objectName: "forceBox"
                text: qsTr("Replace files that differ")
                enabled: !bundle.running
                Layout.leftMargin: 12
            }
            Button {
                objectName: "bundleButton"
                // The style's shadow layer, drawn as nothing by the software renderer, takes the background with it.
                Component.onCompleted: SoftwareLayers.keepDrawn(background)
                text: qsTr("Bundle %n families", "", bundle.families.length)
                highlighted: true
                enabled: !bundle.running && bundle.projectFolder !== "" && bundle.families.length > 0
                Layout.leftMargin: 20
                onClicked: bundle.start(forceBox.checked)
            }
            ProgressBar {
                objectName: "progressBar"
                visible: bundle.running
                value: bundle.progress
                Layout.fillWidth: true
                Layout.leftMargin: 20
                Layout.rightMargin: 20
            }
            Label {
                objectName: "resultText"
                visible: bundle.finished
                text: bundle.resultText
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                color: bundle.failed ? "#E53935" : Material.foreground
                Layout.fillWidth: true
                Layout.leftMargin: 20
                Layout.rightMargin: 20
            }
            RowLayout {
                visible: bundle.finished && bundle.snippets !== ""
                Layout.fillWidth: true
                Layout.leftMargin: 20
                Layout.rightMargin: 10
                TextArea {
                    objectName: "snippets"
                    text: bundle.snippets
                    textFormat: TextEdit.PlainText
                    readOnly: true
                    selectByMouse: true
                    wrapMode: TextEdit.WrapAnywhere
                    font.family: "monospace"
                    Layout.fillWidth: true
                }
                IconButton {
                    objectName: "snippetsCopy"
                    glyph: "\ue14d" // content_copy
                    toolTipText: qsTr("Copy the Dart lines")
                    onClicked: Snippets.copyText(bundle.snippets)
                }
            }
            Item { Layout.preferredHeight: 16 }
        }
    }
}
