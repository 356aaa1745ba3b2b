pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Dialogs
import QtQuick.Layouts

import Glyphwick

// Puts the family into a Flutter project: the project folder, a check box per variant with
// the file it becomes, then the run with its progress, then what was done and the two Dart
// lines to paste. Every failure is told on the page.
Page {
    id: page

    property var fontInfo
    // The variants to bundle; at first the best ones and the style bar's two styles.
    property var checkedVariants: []
    readonly property alias helper: helper

    function close() {
        if (StackView.view)
            StackView.view.pop()
    }
    function chooseFolder() {
        if (helper.projectFolder !== "")
            folderDialog.currentFolder = helper.projectFolderUrl()
        folderDialog.open()
    }
    function setChecked(variant, on) {
        const rest = checkedVariants.filter(v => v !== variant)
        // Kept in the family's order, whatever the order of the clicks.
        checkedVariants = on ? helper.variants.filter(v => rest.indexOf(v) >= 0 || v === variant)
                             : rest
    }
    function startBundle() {
        helper.start(checkedVariants, forceBox.checked)
    }

    objectName: "bundlePage"
    focus: true
    Keys.onEscapePressed: close()

    BundleHelper {
        id: helper
        fontInfo: page.fontInfo
    }

    FolderDialog {
        id: folderDialog
        title: qsTr("Choose the Flutter project's folder")
        onAccepted: helper.setProjectFolderUrl(selectedFolder)
    }

    Component.onCompleted: {
        checkedVariants = helper.defaultVariants(FontProperties.fontWeight, FontProperties.italic,
                                                 FontProperties.fontWeight2, FontProperties.italic2)
        // Without a remembered project the chooser is the first thing to do.
        if (helper.projectFolder === "")
            // Qt 6.4's type information gives callLater as a property, not a method.
            Qt.callLater(chooseFolder) // qmllint disable type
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
                text: qsTr("Bundle %1").arg(page.fontInfo ? page.fontInfo.name : "")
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
            // Centred at a readable width in a wide window.
            width: BrowserRules.readableWidth(scroll.availableWidth)
            x: (scroll.availableWidth - width) / 2
            spacing: 8

            Label {
                text: qsTr("Flutter project")
                font.bold: true
                Layout.topMargin: 16
                Layout.leftMargin: 20
            }
            RowLayout {
                Layout.leftMargin: 20
                Layout.rightMargin: 20
                Layout.fillWidth: true
                Label {
                    objectName: "projectFolderLabel"
                    text: helper.projectFolder !== "" ? helper.projectFolder : qsTr("No folder chosen yet")
                    textFormat: Text.PlainText
                    wrapMode: Text.WrapAnywhere
                    Layout.fillWidth: true
                }
                Button {
                    objectName: "chooseFolderButton"
                    // The style's shadow layer, drawn as nothing by the software renderer, takes the background with it.
                    Component.onCompleted: SoftwareLayers.keepDrawn(background)
                    text: qsTr("Choose…")
                    enabled: !helper.running
                    onClicked: page.chooseFolder()
                }
            }

            RowLayout {
                Layout.topMargin: 8
                Layout.leftMargin: 20
                Layout.rightMargin: 10
                Label {
                    text: qsTr("Files to write")
                    font.bold: true
                    Layout.fillWidth: true
                }
                // With every style bundled, no style the app asks for throws once downloads are off.
                Button {
                    objectName: "everyStyleButton"
                    text: qsTr("Bundle every style")
                    flat: true
                    enabled: page.checkedVariants.length < helper.variants.length
                    onClicked: page.checkedVariants = helper.variants
                }
            }
            Repeater {
                model: helper.variants
                delegate: CheckBox {
                    id: variantBox
                    required property string modelData
                    objectName: "variantBox_" + modelData
                    text: helper.filePath(modelData)
                    checked: page.checkedVariants.indexOf(modelData) >= 0
                    enabled: !helper.running
                    Layout.leftMargin: 12
                    Layout.fillWidth: true
                    onToggled: page.setChecked(modelData, checked)
                    contentItem: Label {
                        leftPadding: variantBox.indicator.width + variantBox.spacing
                        text: variantBox.text
                        textFormat: Text.PlainText
                        verticalAlignment: Text.AlignVCenter
                        elide: Text.ElideRight
                    }
                }
            }
            CheckBox {
                id: forceBox
                objectName: "forceBox"
                text: qsTr("Replace files that differ")
                enabled: !helper.running
                Layout.leftMargin: 12
            }
            Button {
                objectName: "bundleButton"
                // The style's shadow layer, drawn as nothing by the software renderer, takes the background with it.
                Component.onCompleted: SoftwareLayers.keepDrawn(background)
                text: qsTr("Bundle")
                highlighted: true
                enabled: !helper.running && helper.projectFolder !== "" && page.checkedVariants.length > 0
                Layout.leftMargin: 20
                onClicked: page.startBundle()
            }
            ProgressBar {
                objectName: "progressBar"
                visible: helper.running
                value: helper.progress
                Layout.fillWidth: true
                Layout.leftMargin: 20
                Layout.rightMargin: 20
            }
            Label {
                objectName: "resultText"
                visible: helper.finished
                text: helper.resultText
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                color: helper.failed ? "#E53935" : Material.foreground // red 600 for a failure
                Layout.fillWidth: true
                Layout.leftMargin: 20
                Layout.rightMargin: 20
            }
            Repeater {
                model: [
                    { name: "runtimeSnippet", text: helper.runtimeSnippet,
                      tip: helper.appFont ? qsTr("Copy the text style of the app font")
                                          : qsTr("Copy the line that turns off fetching at run time") },
                    { name: "licenceSnippet", text: helper.licenceSnippet,
                      tip: qsTr("Copy the lines that register the licence") },
                ]
                delegate: RowLayout {
                    id: snippetRow
                    required property var modelData
                    visible: modelData.text !== ""
                    Layout.fillWidth: true
                    Layout.leftMargin: 20
                    Layout.rightMargin: 10
                    TextArea {
                        objectName: snippetRow.modelData.name
                        text: snippetRow.modelData.text
                        textFormat: TextEdit.PlainText
                        readOnly: true
                        selectByMouse: true
                        wrapMode: TextEdit.WrapAnywhere
                        font.family: "monospace"
                        Layout.fillWidth: true
                    }
                    IconButton {
                        objectName: snippetRow.modelData.name + "Copy"
                        glyph: "\ue14d" // content_copy
                        toolTipText: snippetRow.modelData.tip
                        onClicked: Snippets.copyText(snippetRow.modelData.text)
                    }
                }
            }
            Item { Layout.preferredHeight: 16 }
        }
    }
}
