import QtQuick
import QtQuick.Controls
import QtQuick.Layouts

import Glyphwick

// The favourite families as cards, resolved once when the page opens: un-marking one
// keeps its card until the page is opened again.
Page {
    id: page

    // The catalogue looked in; tests hand in a small one.
    property FontListModel sourceFonts: Catalogue.fonts
    readonly property alias favoriteFonts: favoritesModel
    // What the notice after a copy keeps clear of.
    readonly property real bottomBarsHeight: bottomBar.height + bottomInset.height

    function openSheet(fontInfo) {
        sheetHost.open(fontInfo)
    }

    title: qsTr("Favorites")

    Keys.onEscapePressed: StackView.view.pop()

    StackView.onActivated: {
        list.forceActiveFocus()
        sheetHost.restore()
    }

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
        }
    }

    ColumnLayout {
        anchors.fill: parent
        spacing: 0

        FontListView {
            id: list
            objectName: "fontList"
            Layout.fillWidth: true
            Layout.fillHeight: true
            focus: true
            cardModel: FavoritesModel {
                id: favoritesModel
                fonts: page.sourceFonts
            }
            onSheetRequested: info => page.openSheet(info)
        }

        BottomPropertiesBar {
            id: bottomBar
            Layout.fillWidth: true
        }

        // The system's bottom inset, none on the desktop.
        Rectangle {
            id: bottomInset
            Layout.fillWidth: true
            implicitHeight: 0
            color: ThemeSwitch.theme.pageBackground
        }
    }

    SheetHost {
        id: sheetHost
        page: page
        sourceFonts: page.sourceFonts
    }

    Component.onCompleted: favoritesModel.getFavorites()
}
