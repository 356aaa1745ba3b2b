import QtQuick
import QtQuick.Controls
import QtQuick.Layouts

import Glyphwick

// A settings row: a title at the left, a switch at the right. Tapping the row or moving
// the switch reports the new position through changed() and then shows it.
ItemDelegate {
    id: row

    required property string title
    // The position the row starts with. A later change of it from elsewhere (the stored
    // theme read after the page was built, the drawer's switch) moves the row too, so the
    // row never disagrees with what it stands for.
    property bool value: false
    // The row's own position: set by its taps and by a change of `value`.
    property bool switchedOn: false

    signal changed(bool value)

    function tap(position) {
        setEnable(position)
    }

    function setEnable(position) {
        row.changed(position)
        row.switchedOn = position
    }

    implicitHeight: 44
    // The row is the one stop for its switch; Space or Enter flips it.
    focusPolicy: Qt.StrongFocus
    Accessible.role: Accessible.CheckBox
    Accessible.name: title
    Accessible.checkable: true
    Accessible.checked: switchedOn
    leftPadding: 20
    rightPadding: 20
    topPadding: 4
    bottomPadding: 4

    contentItem: RowLayout {
        spacing: 8
        Label {
            text: row.title
            textFormat: Text.PlainText
            elide: Text.ElideRight
            color: ThemeSwitch.theme.bodyMediumColor
            font.pixelSize: ThemeSwitch.theme.bodyMediumSize
            Layout.fillWidth: true
        }
        ThemedSwitch {
            objectName: "switch"
            checked: row.switchedOn
            padding: 0
            checkedColor: "#42A5F5" // blue 400 while on
            focusPolicy: Qt.NoFocus
            onToggled: {
                row.tap(checked)
                // The user's toggle replaced the binding; the row's taps must move it again.
                checked = Qt.binding(() => row.switchedOn)
            }
        }
    }

    onClicked: tap(!switchedOn)
    Keys.onReturnPressed: tap(!switchedOn)
    Keys.onEnterPressed: tap(!switchedOn)

    FocusFrame { shown: row.visualFocus }
    Component.onCompleted: switchedOn = value
    onValueChanged: switchedOn = value
}
