import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts

import Glyphwick

// Edits the three example texts. The fields start with the texts in force and keep
// every edit to themselves until "Save"; leaving any other way drops them.
Page {
    id: page

    function save() {
        ExampleTexts.save(exampleTextInput.text, pairingTitleInput.text, pairingSubInput.text)
        close()
    }

    function resetExampleText() {
        exampleTextInput.text = ExampleTexts.defaultExampleText
    }

    function resetPairingText() {
        pairingTitleInput.text = ExampleTexts.defaultPairingTitleText
        pairingSubInput.text = ExampleTexts.defaultPairingSubText
    }

    function close() {
        if (StackView.view)
            StackView.view.pop()
    }

    objectName: "editExampleTextPage"
    title: qsTr("Edit Example Text")

    header: AppBar {
        RowLayout {
            anchors.fill: parent
            spacing: 0
            IconButton {
                objectName: "backButton"
                glyph: "\ue5c4" // arrow_back
                glyphColor: ThemeSwitch.theme.appBarForeground
                toolTipText: qsTr("Back")
                onClicked: page.close()
            }
            FontLabel {
                objectName: "pageTitle"
                text: page.title
                fontFamily: BaseFont.fontName
                fontSize: 20
                color: ThemeSwitch.theme.appBarForeground
                elide: Text.ElideRight
                Layout.leftMargin: 16
                Layout.fillWidth: true
            }
            ToolButton {
                id: saveButton
                objectName: "saveButton"
                Accessible.name: qsTr("Save")
                Keys.onReturnPressed: clicked()
                Keys.onEnterPressed: clicked()
                FocusFrame { shown: saveButton.visualFocus }
                contentItem: FontLabel {
                    text: qsTr("Save")
                    fontFamily: BaseFont.fontName
                    fontSize: 14
                    color: "white"
                    horizontalAlignment: Text.AlignHCenter
                    verticalAlignment: Text.AlignVCenter
                }
                onClicked: page.save()
            }
        }
    }

    Shortcut {
        // Qt 6.4's tools do not resolve the StandardKey enumeration by name.
        sequences: [StandardKey.Cancel, "Back"] // qmllint disable unqualified
        enabled: page.StackView.status === StackView.Active
        onActivated: page.close()
    }

    Flickable {
        id: flickable
        anchors.fill: parent
        contentHeight: column.implicitHeight
        boundsBehavior: Flickable.StopAtBounds
        ScrollIndicator.vertical: ScrollIndicator { }

        ColumnLayout {
            id: column
            // Centred at a readable width in a wide window.
            width: BrowserRules.readableWidth(flickable.width)
            x: (flickable.width - width) / 2
            spacing: 0

            HeadingRow {
                title: qsTr("Example Text")
                resetName: "resetExampleButton"
                onReset: page.resetExampleText()
            }
            ExampleField {
                id: exampleTextInput
                objectName: "exampleTextInput"
                Accessible.name: qsTr("Example text")
            }
            Divider { }
            HeadingRow {
                title: qsTr("Pairing Example Text")
                resetName: "resetPairingButton"
                onReset: page.resetPairingText()
            }
            ExampleField {
                id: pairingTitleInput
                objectName: "pairingTitleInput"
                Accessible.name: qsTr("Pairing title text")
            }
            ScrollView {
                id: pairingSubScroll
                objectName: "pairingSubScroll"
                // Ten lines of text, then it scrolls: measured as the field lays lines out,
                // which rounds each line up from the font's own spacing.
                implicitHeight: tenLines.contentHeight + pairingSubInput.topPadding + pairingSubInput.bottomPadding
                Layout.fillWidth: true
                Layout.leftMargin: 20
                Layout.rightMargin: 20
                Layout.topMargin: 4
                Layout.bottomMargin: 4
                background: FieldBackground { focused: pairingSubInput.activeFocus }

                TextArea {
                    id: pairingSubInput
                    objectName: "pairingSubInput"
                    Accessible.name: qsTr("Pairing body text")
                    textFormat: TextEdit.PlainText
                    wrapMode: TextEdit.Wrap
                    // Each side by name: the style sets the top and bottom ones itself.
                    leftPadding: 12
                    rightPadding: 12
                    topPadding: 12
                    bottomPadding: 12
                    color: "black"
                    selectByMouse: true
                    inputMethodHints: Qt.ImhNoPredictiveText | Qt.ImhMultiLine
                    background: null
                    // TextArea has no maximumLength: what goes past the limit is taken off.
                    onTextChanged: {
                        if (length > FontProperties.maxPairingSubTextLength)
                            remove(FontProperties.maxPairingSubTextLength, length)
                    }
                }
            }
            Label {
                objectName: "lengthNote"
                text: qsTr("Each line takes up to %1 characters, the body text up to %2.")
                    .arg(FontProperties.maxExampleTextLength).arg(FontProperties.maxPairingSubTextLength)
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                color: ThemeSwitch.theme.bodyMediumColor
                Layout.fillWidth: true
                Layout.leftMargin: 20
                Layout.rightMargin: 20
                Layout.topMargin: 4
            }
            Divider { }
        }
    }

    // Read once: the fields are the page's buffers from here on.
    Component.onCompleted: {
        exampleTextInput.text = FontProperties.exampleText
        pairingTitleInput.text = FontProperties.pairingTitleText
        pairingSubInput.text = FontProperties.pairingSubText
    }

    TextEdit {
        id: tenLines
        visible: false
        font: pairingSubInput.font
        textFormat: TextEdit.PlainText
        text: "\n".repeat(9)
    }

    // "Example Text" / "Pairing Example Text" with its "Reset" button.
    component HeadingRow: RowLayout {
        id: heading
        required property string title
        property string resetName
        signal reset()
        spacing: 8
        Layout.fillWidth: true
        Layout.leftMargin: 20
        Layout.rightMargin: 20
        Layout.topMargin: 20
        Layout.bottomMargin: 5
        FontLabel {
            text: heading.title
            fontFamily: "Bebas Neue"
            fontSize: 30
            color: ThemeSwitch.theme.bodyMediumColor
            Layout.fillWidth: true
        }
        Button {
            id: resetButton
            objectName: heading.resetName
            flat: true
            Accessible.name: qsTr("Reset the %1").arg(heading.title)
            Keys.onReturnPressed: clicked()
            Keys.onEnterPressed: clicked()
            FocusFrame { shown: resetButton.visualFocus }
            contentItem: FontLabel {
                text: qsTr("Reset")
                fontFamily: "Bebas Neue"
                fontSize: 14
                color: resetButton.Material.accentColor
                horizontalAlignment: Text.AlignHCenter
                verticalAlignment: Text.AlignVCenter
            }
            onClicked: heading.reset()
        }
    }

    // One line, scrolling sideways; the look every field shares.
    component ExampleField: TextField {
        id: field
        leftPadding: 12
        rightPadding: 12
        topPadding: 12
        bottomPadding: 12
        color: "black"
        selectByMouse: true
        inputMethodHints: Qt.ImhNoPredictiveText
        maximumLength: FontProperties.maxExampleTextLength
        Layout.fillWidth: true
        Layout.leftMargin: 20
        Layout.rightMargin: 20
        Layout.topMargin: 4
        Layout.bottomMargin: 4
        background: FieldBackground { focused: field.activeFocus }
    }

    component FieldBackground: Rectangle {
        property bool focused: false
        implicitHeight: 48
        radius: 10
        color: "#F5F5F5"                              // grey 100
        border.width: 1
        border.color: focused ? "#64B5F6" : "#E0E0E0" // blue 300 : grey 300
    }

    component Divider: Item {
        implicitHeight: 30
        Layout.fillWidth: true
        Rectangle {
            anchors.verticalCenter: parent.verticalCenter
            width: parent.width
            height: 1
            color: Qt.rgba(ThemeSwitch.theme.textColor.r, ThemeSwitch.theme.textColor.g,
                           ThemeSwitch.theme.textColor.b, 0.12)
        }
    }
}
