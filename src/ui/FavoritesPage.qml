import QtQuick
import QtQuick.Controls

import Glyphwick

Page {
    id: page
    title: "Favorites"
    header: AppBar {
        Label { anchors.verticalCenter: parent.verticalCenter; x: 16; text: page.title }
    }
}
