import QtQuick
import QtQuick.Templates as T

import Glyphwick

// The main page's app-bar title: the page title in the base font, or, while a search is
// open, the search field. Its text stays while the field is hidden.
Item {
    id: root

    property bool isSearching: false
    property string title

    // The field's whole text, untrimmed, after every edit by the user.
    signal searchChanged(string text)
    // The clear button was pressed (after it emptied the field).
    signal searchClosed()

    // The field's text; kept here too, so that it is there before the field is built.
    property string text

    function setText(text) {
        root.text = text
        if (fieldLoader.item)
            fieldLoader.item.text = text
    }
    // The old text comes back selected, so that typing replaces it; a field that has the
    // focus already keeps what is being typed.
    function takeFocus() {
        const field = fieldLoader.item as T.TextField
        if (field && !field.activeFocus) {
            field.forceActiveFocus()
            field.selectAll()
        }
    }
    function dropFocus() {
        if (fieldLoader.item)
            fieldLoader.item.focus = false
    }

    implicitHeight: 56

    FontLabel {
        objectName: "pageTitle"
        anchors.verticalCenter: parent.verticalCenter
        width: parent.width
        visible: !root.isSearching
        text: root.title
        fontFamily: BaseFont.fontName
        fontSize: 20
        color: ThemeSwitch.theme.appBarForeground
        elide: Text.ElideRight
    }

    // Built at the first search, by file: hidden, the field and its icons would still be laid
    // out before the first frame, and the style's text field types loaded with the page.
    property bool fieldWanted: false
    onIsSearchingChanged: if (isSearching) fieldWanted = true

    Loader {
        id: fieldLoader
        anchors.verticalCenter: parent.verticalCenter
        width: parent.width
        active: root.isSearching || root.fieldWanted
        source: "SearchField.qml"
        onLoaded: item.text = root.text
    }
    Binding {
        target: fieldLoader.item
        property: "visible"
        value: root.isSearching
        when: fieldLoader.item !== null
    }
    Connections {
        target: fieldLoader.item
        function onTextEdited() {
            root.text = (fieldLoader.item as T.TextField).text
            root.searchChanged(root.text)
        }
        function onClearPressed() {
            root.text = ""
            root.searchClosed()
        }
    }
}
