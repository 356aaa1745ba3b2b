import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Templates as T

import Glyphwick

ApplicationWindow {
    id: window

    // Animated so that the change between the two looks is a 200 ms fade.
    property color pageBackground: ThemeSwitch.theme.pageBackground

    // Pushes a page on the one page stack; every page reaches it through this function.
    function pushPage(url, properties) {
        return stack.push(url, properties || {})
    }

    // --page: which page a run shows first (screenshots and manual checks), as the command
    // line read it.
    function openStartPage(kind, value, expanded) {
        const home = stack.get(0)
        switch (kind) {
        case "favorites":
            pushPage(Qt.resolvedUrl("FavoritesPage.qml"))
            break
        case "comparison":
            pushPage(Qt.resolvedUrl("ComparisonPage.qml"))
            break
        case "settings":
            pushPage(Qt.resolvedUrl("settings/SettingsPage.qml"))
            break
        case "edit-example-text":
            pushPage(Qt.resolvedUrl("settings/EditExampleTextPage.qml"))
            break
        case "search":
            home.startSearch(value)
            break
        case "category":
            pushPage(Qt.resolvedUrl("MainPage.qml"), { title: value, categoryFilter: value })
            break
        case "script":
            pushPage(Qt.resolvedUrl("MainPage.qml"), { title: FontRules.capitalizeFirst(value), coverageFilter: value })
            break
        case "designer":
            pushPage(Qt.resolvedUrl("MainPage.qml"), { title: value, designerFilter: value })
            break
        case "sheet":
        case "detail":
            Catalogue.getFontInfoWhenLoaded(value, function(info) {
                if (!info.valid)
                    console.warn("--page: no catalogue entry with method", value)
                else if (kind === "sheet")
                    home.openSheet(info)
                else
                    pushPage(Qt.resolvedUrl("DetailPage.qml"), { fontInfo: info, startExpanded: expanded })
            })
            break
        }
    }

    width: 420
    height: 800
    title: "Glyphwick" // not translated: the program's name
    visible: true
    color: pageBackground

    Behavior on pageBackground { ColorAnimation { duration: 200 } }

    Material.theme: ThemeSwitch.dark ? Material.Dark : Material.Light
    Material.primary: ThemeSwitch.theme.primary
    Material.accent: ThemeSwitch.theme.dark ? Material.Blue : ThemeSwitch.theme.primary
    Material.background: pageBackground

    PageStack {
        id: stack
        objectName: "pageStack"
        anchors.fill: parent
        focus: true

        initialItem: MainPage {
            checkUpgrade: true
            title: "Glyphwick" // not translated: the program's name
        }
    }

    // Once a run, when the preferences turn out not to be writable.
    Loader {
        id: profileNotice
        objectName: "profileNoticeLoader"
        active: !Settings.writable
        source: "ProfileNotice.qml"
        onLoaded: (item as T.Popup).open()
    }

    // The desktop's habits, wherever the focus is. Closing the window quits and keeps its
    // place, as the window manager's close does.
    Shortcut {
        sequence: "Ctrl+Q"
        onActivated: window.close()
    }
    Shortcut {
        sequence: "Ctrl+W"
        enabled: stack.depth > 1
        onActivated: {
            const top = stack.currentItem
            if (typeof top.close === "function")
                top.close()
            else if (typeof top.goBack === "function")
                top.goBack()
            else
                stack.pop()
        }
    }
    Shortcut {
        sequence: "F1"
        enabled: !(stack.currentItem && stack.currentItem.objectName === "helpPage")
        onActivated: window.pushPage(Qt.resolvedUrl("HelpPage.qml"))
    }
    Shortcut {
        sequence: "Ctrl+,"
        enabled: !(stack.currentItem && stack.currentItem.objectName === "settingsPage")
        onActivated: window.pushPage(Qt.resolvedUrl("settings/SettingsPage.qml"))
    }

    // Made at the first copy, by file, so that its popup's types load only then.
    Loader {
        id: copyNotice
        objectName: "copyNotice"
        anchors.fill: parent
        active: false
        source: "CopyNotice.qml"
    }
    // The notice stays above the bars at the foot of the page in view.
    Binding {
        target: copyNotice.item
        when: copyNotice.item !== null
        property: "bottomClearance"
        // Every page gives bottomBarsHeight; the tools know the current item only as an Item.
        value: (stack.currentItem ? stack.currentItem.bottomBarsHeight : 0) ?? 0 // qmllint disable type
    }
    Connections {
        target: Snippets
        enabled: !copyNotice.active
        function onCopied(text) {
            copyNotice.active = true
            // Loaded by file, so the tools cannot know the notice's show().
            copyNotice.item.show(text) // qmllint disable type
        }
    }
}
