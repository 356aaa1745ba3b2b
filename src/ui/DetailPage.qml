import QtQuick
import QtQuick.Controls

import Glyphwick

// One family at full length: its styles and title/body pairings.
Page {
    id: page

    property var fontInfo
    // Opens with the style bar expanded (--page detail=METHOD,expanded).
    property bool startExpanded: false

    header: AppBar {
        Label {
            anchors.verticalCenter: parent.verticalCenter
            x: 16
            text: page.fontInfo ? page.fontInfo.name : ""
            textFormat: Text.PlainText
        }
    }
}
