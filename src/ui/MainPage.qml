import QtQuick
import QtQuick.Controls
// The stack's attached properties by the template: the style's StackView type is never needed.
import QtQuick.Templates as T

import Glyphwick

// The home page and every filtered view of the catalogue: the family cards narrowed by
// the page's fixed filters and the name search, the update banner (home page), the size
// bar, and on the home page the drawer.
Page {
    id: page

    property bool checkUpgrade: false
    property string categoryFilter
    property string coverageFilter
    property string designerFilter
    // The catalogue listed; tests hand in a small one.
    property FontListModel sourceFonts: Catalogue.fonts
    property bool isSearching: false
    // What the notice after a copy keeps clear of.
    readonly property real bottomBarsHeight: bottomBar.height + bottomInset.height
    readonly property alias fonts: fontModel
    readonly property bool popupOpen: sheetHost.sheetOpen || (drawerLoader.item !== null && (drawerLoader.item as T.Drawer).visible)
    // The drawer comes back when a page opened from one of its chips is closed.
    property bool drawerReturns: false

    // Opens the search with `text` typed (--page search=TEXT).
    function startSearch(text) {
        openSearch()
        titleOrSearch.setText(text)
        search(text)
    }

    // Opens the information sheet of one family (--page sheet=METHOD, a card's tap).
    function openSheet(fontInfo) {
        sheetHost.open(fontInfo)
    }

    function search(text) {
        fontModel.searchText = text
    }

    function openSearch() {
        isSearching = true
        focusTimer.restart()
    }

    // Hides the field and shows the unsearched list; the field keeps its text.
    function closeSearch() {
        isSearching = false
        focusTimer.stop()
        titleOrSearch.dropFocus()
        list.forceActiveFocus()
        search("")
    }

    function openDrawer() {
        if (drawerLoader.item)
            (drawerLoader.item as T.Drawer).open()
        else
            drawerLoader.openWhenReady = true
    }

    // The page's own place on the stack; its children would read their own attached object.
    readonly property bool isCurrentPage: T.StackView.status === T.StackView.Active

    // Back to the page below; false when this is the first page.
    function goBack() {
        if (!T.StackView.view || T.StackView.index <= 0)
            return false
        T.StackView.view.pop()
        return true
    }

    Keys.onEscapePressed: event => {
        if (isSearching)
            closeSearch()
        else if (!goBack())
            event.accepted = false
    }

    T.StackView.onActivated: {
        list.forceActiveFocus()
        sheetHost.restore()
        if (drawerReturns && drawerLoader.item) {
            drawerReturns = false
            drawerLoader.item.instant = true
            drawerLoader.item.open()
        }
    }

    Shortcut {
        // Qt 6.4's tools do not resolve the StandardKey enumeration by name.
        sequences: [StandardKey.Find] // qmllint disable unqualified
        enabled: page.isCurrentPage && !page.popupOpen
        onActivated: page.isSearching ? titleOrSearch.takeFocus() : page.openSearch()
    }

    // The field takes the focus once it is shown.
    Timer {
        id: focusTimer
        interval: 10
        onTriggered: titleOrSearch.takeFocus()
    }

    // Anchors and a column rather than layouts: the home page then loads without the layouts
    // module, which the first frame would otherwise wait for.
    header: AppBar {
        IconButton {
            id: leadingButton
            objectName: page.checkUpgrade ? "drawerButton" : "backButton"
            anchors.left: parent.left
            anchors.verticalCenter: parent.verticalCenter
            glyph: page.checkUpgrade ? "\ue5d2" : "\ue5c4" // menu / arrow_back
            toolTipText: page.checkUpgrade ? qsTr("Open the menu") : qsTr("Back")
            onClicked: page.checkUpgrade ? page.openDrawer() : page.goBack()
        }
        TitleOrSearch {
            id: titleOrSearch
            objectName: "titleOrSearch"
            anchors.left: leadingButton.right
            anchors.leftMargin: 8
            anchors.right: searchButton.left
            anchors.verticalCenter: parent.verticalCenter
            isSearching: page.isSearching
            title: page.title
            onSearchChanged: text => page.search(text)
            onSearchClosed: page.closeSearch()
        }
        IconButton {
            id: searchButton
            objectName: "searchButton"
            anchors.right: parent.right
            anchors.verticalCenter: parent.verticalCenter
            glyph: "\ue8b6" // search
            toolTipText: page.isSearching ? qsTr("Close the search") : qsTr("Search by name (Ctrl+F)")
            onClicked: page.isSearching ? page.closeSearch() : page.openSearch()
        }
    }

    Column {
        anchors.fill: parent

        // Only while a sort or style filter is in force: the page is otherwise as it was.
        BrowseStrip {
            id: filterStrip
            objectName: "browseStrip"
            width: parent.width
            model: fontModel
        }

        FontListView {
            id: list
            objectName: "fontList"
            width: parent.width
            // What the strips below leave.
            height: parent.height - (filterStrip.visible ? filterStrip.height : 0) - (updateBanner.visible ? updateBanner.height : 0) - bottomBar.height - bottomInset.height
            focus: true
            scriptFilter: page.coverageFilter
            cardModel: FontFilterModel {
                id: fontModel
                sourceModel: page.sourceFonts
                categoryFilter: page.categoryFilter
                coverageFilter: page.coverageFilter
                designerFilter: page.designerFilter
                sortOrder: BrowseOptions.sortOrder
                minStyles: BrowseOptions.minStyles
                variableOnly: BrowseOptions.variableOnly
                italicsOnly: BrowseOptions.italicsOnly
                coverText: BrowseOptions.coversText ? FontProperties.exampleText : ""
            }
            onSheetRequested: info => page.openSheet(info)
        }

        UpdateBanner {
            id: updateBanner
            width: parent.width
            checkUpgrade: page.checkUpgrade
        }

        BottomPropertiesBar {
            id: bottomBar
            width: parent.width
        }

        // The system's bottom inset, none on the desktop, in the bar's colour.
        Rectangle {
            id: bottomInset
            width: parent.width
            implicitHeight: 0
            color: ThemeSwitch.theme.bottomAppBarColor
        }
    }

    SheetHost {
        id: sheetHost
        objectName: "sheetHost"
        page: page
        sourceFonts: page.sourceFonts
    }

    // Set once a frame with the catalogue in it is out.
    property bool cardsShown: false
    Connections {
        target: page.Window.window
        enabled: !page.cardsShown
        function onFrameSwapped() {
            if (Catalogue.settled) {
                page.cardsShown = true
                // The facts are for the sorts, filters and the cards' marks: after the first frame.
                FamilyFacts.readAhead()
            }
        }
    }

    // Built after the first frame with cards: the drawer and its shadow cost more to create
    // than the rest of the home page, and even built asynchronously its first parts would
    // hold that frame back. Named by file, so that its types are not loaded with the page; by
    // a plain relative URL, as the page's other files are: Qt.resolvedUrl in a binding made
    // with the page has the engine index every enum of the Qt namespace first.
    Loader {
        id: drawerLoader

        property bool openWhenReady: false

        active: page.checkUpgrade && page.cardsShown
        asynchronous: true
        source: "MyDrawer.qml"
        onLoaded: {
            item.objectName = "drawer"
            item.parent = page
            if (openWhenReady) {
                openWhenReady = false
                item.open()
            }
        }
    }
    Connections {
        target: drawerLoader.item
        function onPageRequested(url, properties, keepOpen) {
            const drawer = drawerLoader.item
            const window = page.ApplicationWindow.window
            if (keepOpen) {
                page.drawerReturns = true
                drawer.instant = true
            }
            drawer.close()
            if (url.toString().endsWith("/MainPage.qml"))
                properties.sourceFonts = page.sourceFonts
            window.pushPage(url, properties)
        }
    }

    Component.onCompleted: Catalogue.load()
}
