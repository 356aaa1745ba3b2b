import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts

import Glyphwick

// The home page and every filtered view of the catalogue.
Page {
    id: page

    property bool checkUpgrade: false
    property string categoryFilter
    property string coverageFilter
    property string designerFilter

    // Opens the search with `text` typed (--page search=TEXT).
    function startSearch(text) {
    }

    // Opens the information sheet of one family (--page sheet=METHOD).
    function openSheet(fontInfo) {
    }

    header: AppBar {
        RowLayout {
            anchors.fill: parent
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
        }
    }

    Component.onCompleted: Catalogue.load()
}
