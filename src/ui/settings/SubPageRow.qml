import QtQuick
import QtQuick.Controls
import QtQuick.Layouts

import Glyphwick

// A settings row: a title, optionally a value at the right and, for a row that opens
// something, a chevron. A row that is not tappable gives no feedback and does nothing.
ItemDelegate {
    id: row

    required property string title
    property string value
    property bool tappable: false

    signal tap()

    enabled: tappable
    // Only the rows that do something are stops of the Tab chain.
    focusPolicy: tappable ? Qt.StrongFocus : Qt.NoFocus
    Accessible.name: value.length > 0 ? title + ", " + value : title
    implicitHeight: 44
    leftPadding: 20
    rightPadding: 20
    topPadding: 4
    bottomPadding: 4

    contentItem: RowLayout {
        spacing: 8
        Label {
            objectName: "title"
            text: row.title
            textFormat: Text.PlainText
            elide: Text.ElideRight
            color: ThemeSwitch.theme.bodyMediumColor
            font.pixelSize: ThemeSwitch.theme.bodyMediumSize
            Layout.fillWidth: true
        }
        Label {
            objectName: "value"
            visible: row.value !== ""
            text: row.value
            textFormat: Text.PlainText
            horizontalAlignment: Text.AlignRight
            color: ThemeSwitch.theme.bodyMediumColor
            font.pixelSize: ThemeSwitch.theme.bodyMediumSize
        }
        Label {
            objectName: "chevron"
            visible: row.tappable
            text: "\ue5cc" // chevron_right
            font.family: "Material Icons"
            Accessible.ignored: true
            font.pixelSize: 24
            color: ThemeSwitch.theme.textColor
        }
    }

    onClicked: tap()
    Keys.onReturnPressed: tap()
    Keys.onEnterPressed: tap()

    FocusFrame { shown: row.visualFocus }

    // The rows that open a link or a page take the pointing hand.
    HoverHandler {
        enabled: row.tappable
        cursorShape: Qt.PointingHandCursor
    }
}
