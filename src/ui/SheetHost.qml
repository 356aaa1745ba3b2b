import QtQuick
import QtQuick.Controls
import QtQuick.Templates as T

import Glyphwick

// Opens a page's information sheet and keeps it while a page it opened stands above.
// A popup lies above every page of the stack, so before such a page slides in the sheet
// and its shade are photographed into the page below and hidden at once; the page then
// slides over the picture. When the page above is closed, the same sheet shows again,
// without its entrance and as it was left (chips scrolled where they were).
Item {
    id: host

    // The page the sheet belongs to, which shows its picture while parked.
    property Item page
    // The catalogue handed to main pages opened from the sheet.
    property FontListModel sourceFonts
    // The sheet, a drawer; typed by its template so as not to load its own type, whose
    // closeNow() and reopenNow() the tools therefore cannot see.
    property T.Popup sheet: null
    readonly property bool sheetOpen: sheet !== null && !parked
    // The sheet is hidden under a page it opened.
    property bool parked: false
    property Component sheetComponent: null

    function open(fontInfo) {
        if (sheet)
            dismiss()
        // Named by file and made at the first opening: its types are not loaded with the page.
        if (!sheetComponent)
            sheetComponent = Qt.createComponent(Qt.resolvedUrl("SearchBottomSheet.qml"))
        const created = sheetComponent.createObject(host.parent, { fontInfo: fontInfo })
        created.pushRequested.connect((url, properties) => host.pushAbove(url, properties))
        created.closed.connect(() => {
            if (!host || host.parked)
                return // closed as its page goes, which takes it along; or parked
            if (host.sheet === created)
                host.sheet = null
            created.destroy()
        })
        sheet = created
        sheet.open()
    }

    // Closes the sheet for good, without its slide.
    function dismiss() {
        const old = sheet
        parked = false
        snapshotting = false
        picture.clear()
        sheet = null
        old.closeNow() // qmllint disable type
        old.destroy()
    }

    // Called when the page shows again after a page above it was closed.
    function restore() {
        if (!parked)
            return
        parked = false
        sheet.reopenNow() // qmllint disable type
        picture.clear()
    }

    function pushAbove(url, properties) {
        if (parked || snapshotting)
            return // one page at a time
        if (url.toString().endsWith("/MainPage.qml") && sourceFonts)
            properties.sourceFonts = sourceFonts
        pendingUrl = url
        pendingProperties = properties
        snapshotting = picture.take(ApplicationWindow.window.Overlay.overlay)
        if (!snapshotting)
            park() // no window to render in: no picture
    }

    property bool snapshotting: false
    property url pendingUrl
    property var pendingProperties

    function park() {
        snapshotting = false
        const origin = page.mapToItem(null, 0, 0)
        snapshot.x = -origin.x
        snapshot.y = -origin.y
        parked = true
        sheet.closeNow() // qmllint disable type
        // Even without its slide the sheet goes only at its next frame; the page comes after.
        if (sheet.visible)
            sheet.closed.connect(pushPending)
        else
            pushPending()
    }

    function pushPending() {
        if (sheet)
            sheet.closed.disconnect(pushPending)
        if (String(pendingUrl) === "")
            return
        const url = pendingUrl
        const properties = pendingProperties
        pendingUrl = ""
        pendingProperties = undefined
        // Every window that holds the pages gives pushPage(); the tools know only its base type.
        ApplicationWindow.window.pushPage(url, properties) // qmllint disable type
    }

    ItemSnapshot {
        id: picture
        onTaken: if (host.snapshotting) host.park()
    }

    // The sheet and its shade as they were when the page above was pushed, over the whole
    // page, header included, placed where the window's overlay lies.
    Image {
        id: snapshot
        objectName: "sheetSnapshot"
        parent: host.page
        z: 1000
        visible: host.parked && status === Image.Ready
        source: picture.url
        cache: false
        smooth: false
    }
}
