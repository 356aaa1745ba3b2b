pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import QtQuick.Templates as T

import Glyphwick

// A list of family cards with the dividers between them, in as many columns as the width
// holds. Rows are built as they scroll into view and recycled; the wheel scrolls it and the
// keyboard moves a current card: arrows, Page Up/Down, Home/End, Enter for its sheet,
// Ctrl+C for its snippet and the menu key for its menu.
ListView {
    id: root

    // The cards: a list model with a "fontInfo" role.
    property alias cardModel: rows.sourceModel
    readonly property int columns: BrowserRules.cardColumns(width)
    readonly property real cardWidth: width / columns
    // The card the keyboard acts on, as a row of the card model; -1 before the first key.
    property int currentCard: -1
    // The current card shows its ring once the keyboard has moved it, until a click.
    property bool keyboardUsed: false

    // The page's script filter: its cards show that script's sample.
    property string scriptFilter

    signal sheetRequested(var fontInfo)

    // Cards grow or shrink as their fonts arrive (a wide face wraps to more lines): the row
    // under the pointer stays where it is on screen, the view moving by what changed above it.
    // A view at its top stays there: its first cards are what a window just opened or a new
    // search shows, and the pointer only happens to rest where it does.
    property Item anchorCard: null
    property int anchorRow: -1
    property real anchorOffset: 0 // the row's top below the view's top
    property bool followingAnchor: false
    // The rows are the delegate below; the view gives them only as Items, so the tools know
    // none of their properties (index, firstCard, cellAt()).
    function anchorToPointer() {
        // The handler lives in the content item: its scene position stays true as the content moves.
        const at = mapFromItem(null, pointer.point.scenePosition)
        const card = pointer.hovered && contentY > originY + 0.5 ? itemAt(at.x, contentY + at.y) : null
        anchorCard = card
        anchorRow = card ? card.index : -1 // qmllint disable type
        anchorOffset = card ? card.y - contentY : 0
    }
    function followAnchor() {
        if (!anchorCard || anchorCard.index !== anchorRow || moving || dragging) // qmllint disable type
            return
        followingAnchor = true
        contentY = anchorCard.y - anchorOffset
        followingAnchor = false
    }
    onContentYChanged: if (!followingAnchor) anchorToPointer()

    function scrollBy(dy) {
        const top = originY
        const bottom = Math.max(originY, originY + contentHeight - height)
        contentY = Math.max(top, Math.min(bottom, contentY + dy))
    }

    // The card item of a card-model row, when its row is built.
    function cardItem(card) {
        const row = itemAtIndex(rows.rowOf(card))
        return row ? row.cellAt(card - row.firstCard) : null // qmllint disable type
    }

    // The first card whose row starts in view, for a first key press or a current card
    // scrolled away.
    function firstCardInView() {
        for (let y = contentY; y < contentY + height; y += 8) {
            const row = itemAt(0, y)
            if (row && row.y >= contentY - 1)
                return row.firstCard
        }
        const row = itemAt(0, contentY)
        return row ? row.firstCard : 0
    }

    function currentInView() {
        const row = currentCard >= 0 ? itemAtIndex(rows.rowOf(currentCard)) : null
        return row !== null && row.y + row.height > contentY && row.y < contentY + height
    }

    function moveCurrent(card) {
        if (rows.cardCount === 0)
            return
        currentCard = Math.max(0, Math.min(rows.cardCount - 1, card))
        positionViewAtIndex(rows.rowOf(currentCard), ListView.Contain)
    }

    // Page Up/Down: the view moves by most of a screen and the current card becomes the one
    // at the same place on screen, or the first whole one below it.
    function pageBy(direction) {
        const item = cardItem(currentCard)
        const offset = item ? item.mapToItem(root, 0, 0).y : 0
        const column = currentCard % columns
        scrollBy(direction * height * 0.9)
        let row = itemAt(0, contentY + Math.max(0, Math.min(height - 1, offset)))
        if (row && row.y < contentY - 1 && row.index + 1 < count) // qmllint disable type
            row = itemAtIndex(row.index + 1) ?? row
        if (row)
            moveCurrent(Math.min(rows.cardCount - 1, row.firstCard + column))
        else
            moveCurrent(direction > 0 ? rows.cardCount - 1 : 0)
    }

    // Another search or filter: its results from their first row, the current card the first.
    function showFromTop() {
        positionViewAtBeginning()
        if (currentCard >= 0)
            currentCard = rows.cardCount > 0 ? 0 : -1
    }

    function currentFontInfo() {
        return rows.cardAt(currentCard)
    }

    // Drawn by the software renderer, which paints every node in view again at each frame of a
    // scroll: each row in view is then drawn once into an image of its own, moved as a whole.
    readonly property bool softwareDrawn: Window.window !== null && SoftwareLayers.drawnBySoftware(root)
    clip: true
    reuseItems: true
    boundsBehavior: Flickable.StopAtBounds
    keyNavigationEnabled: false
    activeFocusOnTab: true
    Accessible.role: Accessible.List
    Accessible.name: qsTr("Font families")
    ScrollBar.vertical: ScrollBar {}

    model: CardRowsModel {
        id: rows
    }

    // A new column count keeps the first card in view in view.
    onColumnsChanged: {
        const first = firstCardInView()
        rows.columns = columns
        positionViewAtIndex(rows.rowOf(first), ListView.Beginning)
    }
    Component.onCompleted: rows.columns = columns
    Connections {
        target: root.cardModel
        ignoreUnknownSignals: true // the favourites' list is never filtered
        function onFilterChanged() { root.showFromTop() }
    }
    Connections {
        target: rows
        function onCountChanged() {
            if (root.currentCard >= rows.cardCount)
                root.currentCard = rows.cardCount - 1
        }
    }

    // Tabbed into, the list shows its ring on a card in view at once, as a control would.
    TabFocusWatch {
        target: root
        onTabbedIn: {
            if (!root.currentInView())
                root.currentCard = root.firstCardInView()
            root.keyboardUsed = true
        }
    }

    // A control in a card (a retry button) that takes the focus is scrolled into view: the
    // ring and its tooltip are never out of sight or over the bars. (With the list itself
    // focused, the view's current row holds the focus: that is not a control.)
    function reveal(item) {
        if (item.focusPolicy === undefined)
            return
        let inside = item
        while (inside && inside !== root.contentItem)
            inside = inside.parent
        if (!inside)
            return
        const top = item.mapToItem(root, 0, 0).y
        const margin = 8
        if (top < margin)
            scrollBy(top - margin)
        else if (top + item.height > height - margin)
            scrollBy(top + item.height - height + margin)
    }
    Connections {
        target: root.Window.window
        function onActiveFocusItemChanged() {
            const item = root.Window.activeFocusItem
            if (item)
                root.reveal(item)
        }
    }

    HoverHandler {
        id: pointer
        onPointChanged: root.anchorToPointer()
        onHoveredChanged: root.anchorToPointer()
    }

    // The keys that move the current card also come here from a control in a card (a retry
    // button reached by Tab): the list takes the keys back, or Return would press that
    // button under a ring shown on another card.
    function takeKeysFromControl() {
        const item = root.Window.activeFocusItem
        if (!(item instanceof T.Control))
            return
        // The list is a focus scope: focused again, it would give the keys back to that control.
        item.focus = false
        forceActiveFocus(Qt.OtherFocusReason)
    }

    Keys.onPressed: event => {
        const ctrl = event.modifiers & Qt.ControlModifier
        // The first key picks a card in view; so does a key after the current one scrolled away.
        const fresh = !currentInView()
        const start = fresh ? firstCardInView() : currentCard
        if ([Qt.Key_Down, Qt.Key_Up, Qt.Key_Right, Qt.Key_Left, Qt.Key_PageDown, Qt.Key_PageUp,
             Qt.Key_Home, Qt.Key_End].indexOf(event.key) >= 0)
            takeKeysFromControl()
        switch (event.key) {
        case Qt.Key_Down:
            moveCurrent(fresh ? start : currentCard + columns)
            break
        case Qt.Key_Up:
            moveCurrent(fresh ? start : currentCard - columns)
            break
        case Qt.Key_Right:
            moveCurrent(fresh ? start : currentCard + 1)
            break
        case Qt.Key_Left:
            moveCurrent(fresh ? start : currentCard - 1)
            break
        case Qt.Key_PageDown:
        case Qt.Key_PageUp:
            currentCard = start
            pageBy(event.key === Qt.Key_PageDown ? 1 : -1)
            break
        case Qt.Key_Space:
            scrollBy((event.modifiers & Qt.ShiftModifier ? -1 : 1) * height * 0.9)
            break
        case Qt.Key_Home:
            currentCard = 0
            positionViewAtBeginning()
            break
        case Qt.Key_End:
            currentCard = rows.cardCount - 1
            positionViewAtEnd()
            break
        case Qt.Key_Return:
        case Qt.Key_Enter:
            if (fresh)
                moveCurrent(start)
            else
                sheetRequested(currentFontInfo())
            break
        case Qt.Key_C:
            if (!ctrl || fresh)
                return
            Snippets.copyToClipboard(currentFontInfo())
            break
        case Qt.Key_F10:
            if (!(event.modifiers & Qt.ShiftModifier))
                return
            // fall through: Shift+F10 is the menu key's stand-in
        case Qt.Key_Menu: {
            if (fresh)
                moveCurrent(start)
            const cell = cardItem(currentCard)
            if (cell)
                cell.openMenuAt(cell.width / 2, Math.min(cell.height, 60))
            break
        }
        default:
            return
        }
        keyboardUsed = true
        event.accepted = true
    }

    // A plain item sized by its cards: a Column would know its height only once positioned,
    // and a view built before it has a size would take every row for empty and build them all.
    delegate: Item {
        id: item

        required property var cards
        required property int firstCard
        required property int index
        // The row's first card; the only one in a single column.
        readonly property var fontInfo: cards[0]
        // A row built ahead of the scroll: its cards ask for their fonts after those on screen.
        // (The view is gone for a moment while the page is torn down.)
        readonly property bool aheadOfScroll: root !== null
            && (y >= root.contentY + root.height || y + height <= root.contentY)

        function cellAt(column) {
            return cells.itemAt(column)
        }

        width: ListView.view.width
        // Rows out of view (built ahead, or waiting to be used again) keep no image. A row the
        // view keeps for later is only hidden from drawing, and its image, drawn beside it,
        // would stay on screen where it was: after a search, rows of the last results showed
        // under the new ones.
        property bool pooled: false
        ListView.onPooled: pooled = true
        ListView.onReused: pooled = false
        layer.enabled: root.softwareDrawn && !aheadOfScroll && !pooled
        layer.onEnabledChanged: if (layer.enabled) SoftwareLayers.keepImageCurrent(item)
        // Every row keeps the divider's pixel, the last one included: a height that followed
        // the row and the count changed while the view was applying a model change, and the
        // view then laid out and recycled rows in the middle of it, leaving cards that showed
        // another row's family.
        height: line.height + 1

        onYChanged: if (item === root.anchorCard) root.followAnchor()

        // Side by side, tops aligned; the row is as tall as its tallest card.
        Row {
            id: line
            Repeater {
                id: cells
                model: root.columns
                delegate: FontCell {
                    required property int index
                    readonly property int card: item.firstCard + index
                    objectName: "fontCell"
                    width: root.cardWidth
                    // A short last row repeats its first card, unseen: a cell never goes without one.
                    fontInfo: item.cards[index] ?? item.cards[0]
                    visible: index < item.cards.length
                    current: root.activeFocus && root.keyboardUsed && card === root.currentCard
                    scriptFilter: root.scriptFilter
                    fontDeferred: item.aheadOfScroll
                    // Its controls are Tab stops only while it shows.
                    tabStops: !item.aheadOfScroll
                    hoverShown: !root.moving
                    onSheetRequested: {
                        root.currentCard = card
                        root.keyboardUsed = false
                        root.sheetRequested(fontInfo)
                    }
                }
            }
        }
        // Between two rows only.
        Rectangle {
            objectName: "divider"
            x: 8
            y: line.height
            width: parent.width - 16
            height: 1
            visible: item.index < root.count - 1
            color: ThemeSwitch.theme.dividerColor
        }
    }
}
