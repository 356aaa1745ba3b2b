import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material

import Glyphwick

ApplicationWindow {
    id: window

    // Animated so that the change between the two looks is a 200 ms fade.
    property color pageBackground: ThemeSwitch.theme.pageBackground

    // Pushes a page on the one page stack; every page reaches it through this function.
    function pushPage(url, properties) {
        return stack.push(url, properties || {})
    }

    // --page: which page a run shows first (screenshots and manual checks).
    function openStartPage(pageName) {
        const home = stack.get(0)
        const eq = pageName.indexOf("=")
        const kind = eq < 0 ? pageName : pageName.slice(0, eq)
        const arg = eq < 0 ? "" : pageName.slice(eq + 1)
        switch (kind) {
        case "":
        case "main":
            return
        case "favorites":
            pushPage(Qt.resolvedUrl("FavoritesPage.qml"))
            return
        case "settings":
            pushPage(Qt.resolvedUrl("settings/SettingsPage.qml"))
            return
        case "edit-example-text":
            pushPage(Qt.resolvedUrl("settings/EditExampleTextPage.qml"))
            return
        case "search":
            home.startSearch(arg)
            return
        case "filter": {
            const colon = arg.indexOf(":")
            const what = arg.slice(0, colon)
            const value = arg.slice(colon + 1)
            if (what === "category")
                pushPage(Qt.resolvedUrl("MainPage.qml"), { title: value, categoryFilter: value })
            else if (what === "script")
                pushPage(Qt.resolvedUrl("MainPage.qml"), { title: FontRules.capitalizeFirst(value), coverageFilter: value })
            else if (what === "designer")
                pushPage(Qt.resolvedUrl("MainPage.qml"), { title: value, designerFilter: value })
            else
                console.warn("unknown --page filter:", arg)
            return
        }
        case "sheet":
        case "detail": {
            const parts = arg.split(",")
            Catalogue.getFontInfoWhenLoaded(parts[0], function(info) {
                if (!info.valid) {
                    console.warn("--page: no catalogue entry with method", parts[0])
                    return
                }
                if (kind === "sheet")
                    home.openSheet(info)
                else
                    pushPage(Qt.resolvedUrl("DetailPage.qml"), { fontInfo: info, startExpanded: parts[1] === "expanded" })
            })
            return
        }
        default:
            console.warn("unknown --page:", pageName)
        }
    }

    width: 420
    height: 800
    title: "Glyphwick"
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
            title: "Glyphwick"
        }
    }

    // Made at the first copy, by file, so that its popup's types load only then.
    Loader {
        id: copyNotice
        objectName: "copyNotice"
        anchors.fill: parent
        active: false
        source: "CopyNotice.qml"
    }
    Connections {
        target: Snippets
        enabled: !copyNotice.active
        function onCopied(text) {
            copyNotice.active = true
            copyNotice.item.show(text)
        }
    }

    Component.onCompleted: openStartPage(AppOptions.page)
}
