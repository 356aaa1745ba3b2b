import QtQuick
import QtQuick.Controls

import Glyphwick

// Above a main page's list while a sort or style filter is in force: what the list shows,
// how many families the coverage hides, and a way back to the whole catalogue.
Rectangle {
    id: root

    property FontFilterModel model

    visible: BrowseOptions.filtering || BrowseOptions.sortOrder !== "catalogue"
    implicitHeight: visible ? Math.max(36, summary.implicitHeight + 8) : 0
    color: ThemeSwitch.theme.bottomAppBarColor

    Label {
        id: summary
        objectName: "browseSummary"
        anchors.left: parent.left
        anchors.leftMargin: 12
        anchors.right: clearButton.left
        anchors.rightMargin: 4
        anchors.verticalCenter: parent.verticalCenter
        text: root.model ? root.model.summary : ""
        textFormat: Text.PlainText
        wrapMode: Text.Wrap
        font.pixelSize: 13
        color: ThemeSwitch.theme.textColor
        Accessible.role: Accessible.StaticText
        Accessible.name: text
    }

    Button {
        id: clearButton
        objectName: "clearFiltersButton"
        anchors.right: parent.right
        anchors.rightMargin: 4
        anchors.verticalCenter: parent.verticalCenter
        visible: BrowseOptions.filtering
        width: visible ? implicitWidth : 0
        flat: true
        focusPolicy: Qt.TabFocus
        text: qsTr("Clear filters")
        onClicked: BrowseOptions.clearFilters()
    }
}
