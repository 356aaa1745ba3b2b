pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls

import Glyphwick

// A list of family cards with the dividers between them. Cards are built as they scroll
// into view and recycled; the wheel and the keyboard scroll it.
ListView {
    id: root

    signal sheetRequested(var fontInfo)
    // The page's script filter: its cards show that script's sample.
    property string scriptFilter

    // Cards grow or shrink as their fonts arrive (a wide face wraps to more lines): the card
    // under the pointer stays where it is on screen, the view moving by what changed above it.
    property Item anchorCard: null
    property int anchorRow: -1
    property real anchorOffset: 0 // the card's top below the view's top
    property bool followingAnchor: false
    function anchorToPointer() {
        // The handler lives in the content item: its scene position stays true as the content moves.
        const at = mapFromItem(null, pointer.point.scenePosition)
        const card = pointer.hovered ? itemAt(at.x, contentY + at.y) : null
        anchorCard = card
        anchorRow = card ? card.index : -1
        anchorOffset = card ? card.y - contentY : 0
    }
    function followAnchor() {
        if (!anchorCard || anchorCard.index !== anchorRow || moving || dragging)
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

    clip: true
    reuseItems: true
    boundsBehavior: Flickable.StopAtBounds
    keyNavigationEnabled: false
    activeFocusOnTab: true
    ScrollBar.vertical: ScrollBar {}

    HoverHandler {
        id: pointer
        onPointChanged: root.anchorToPointer()
        onHoveredChanged: root.anchorToPointer()
    }

    Keys.onUpPressed: scrollBy(-40)
    Keys.onDownPressed: scrollBy(40)
    Keys.onPressed: event => {
        if (event.key === Qt.Key_PageDown || (event.key === Qt.Key_Space && !(event.modifiers & Qt.ShiftModifier)))
            scrollBy(height * 0.9)
        else if (event.key === Qt.Key_PageUp || event.key === Qt.Key_Space)
            scrollBy(-height * 0.9)
        else if (event.key === Qt.Key_Home)
            positionViewAtBeginning()
        else if (event.key === Qt.Key_End)
            positionViewAtEnd()
        else
            return
        event.accepted = true
    }

    // A plain item sized by its card: a Column would know its height only once positioned,
    // and a view built before it has a size would take every card for empty and build them all.
    delegate: Item {
        id: item

        required property var fontInfo
        required property int index

        width: ListView.view.width
        // Every card keeps the divider's pixel, the last one included: a height that followed
        // the row and the count changed while the view was applying a model change, and the
        // view then laid out and recycled cards in the middle of it, leaving cards that showed
        // another row's family.
        height: cell.height + 1

        onYChanged: if (item === root.anchorCard) root.followAnchor()

        FontCell {
            id: cell
            width: parent.width
            fontInfo: item.fontInfo
            scriptFilter: root.scriptFilter
            // A card built ahead of the scroll asks for its font after those on screen.
            fontDeferred: item.y >= root.contentY + root.height || item.y + item.height <= root.contentY
            onSheetRequested: root.sheetRequested(item.fontInfo)
        }
        // Between two cards only.
        Rectangle {
            objectName: "divider"
            x: 8
            y: cell.height
            width: parent.width - 16
            height: 1
            visible: item.index < root.count - 1
            color: ThemeSwitch.theme.dividerColor
        }
    }
}
