import QtQuick
import QtQuick.Controls

import Glyphwick

// Opens a page's information sheet and brings it back when a page opened from the sheet
// is closed. A popup lies above every page of the stack, so the sheet is closed at once
// while such a page stands on top, and opened again, at once, when it is gone.
Item {
    id: host

    // The catalogue handed to main pages opened from the sheet.
    property FontListModel sourceFonts
    property QtObject sheet: null // the sheet, a drawer; typed loosely so as not to load its type
    readonly property bool sheetOpen: sheet !== null
    property var returnTo: null
    property Component sheetComponent: null

    function open(fontInfo, instant) {
        if (sheet)
            sheet.closeNow()
        // Named by file and made at the first opening: its types are not loaded with the page.
        if (!sheetComponent)
            sheetComponent = Qt.createComponent(Qt.resolvedUrl("SearchBottomSheet.qml"))
        const created = sheetComponent.createObject(host.parent, { fontInfo: fontInfo, instant: !!instant })
        created.pushRequested.connect((url, properties) => host.pushAbove(url, properties))
        created.closed.connect(() => {
            if (!host)
                return // closed as its page goes, which takes it along
            if (host.sheet === created)
                host.sheet = null
            created.destroy()
        })
        sheet = created
        sheet.open()
    }

    // Called when the page shows again after a page above it was closed.
    function restore() {
        const info = returnTo
        returnTo = null
        if (info)
            open(info, true)
    }

    function pushAbove(url, properties) {
        const window = ApplicationWindow.window
        returnTo = sheet.fontInfo
        sheet.closeNow()
        if (url.toString().endsWith("/MainPage.qml") && sourceFonts)
            properties.sourceFonts = sourceFonts
        window.pushPage(url, properties)
    }

}
