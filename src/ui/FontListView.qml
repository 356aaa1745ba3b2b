pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls

import Glyphwick

// A list of family cards with the dividers between them. Cards are built as they scroll
// into view and recycled; the wheel and the keyboard scroll it.
ListView {
    id: root

    signal sheetRequested(var fontInfo)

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

        FontCell {
            id: cell
            width: parent.width
            fontInfo: item.fontInfo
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
