import QtQuick

import Glyphwick

// The shade behind a modal sheet, menu or drawer (their Overlay.modal), in place of the
// style's, which lightens the page in the dark theme.
Item {
    id: scrim

    // Off where the popup comes and goes at once: a fading shade would lie over the page
    // that replaces it.
    property bool animated: true

    objectName: "scrim"

    // A drawer gives its shade only the part of the window beside it, which for a sheet
    // narrower than a wide window is a strip above it: the shade covers the whole window all
    // the same, the popup being drawn over it.
    Rectangle {
        x: -parent.x
        y: -parent.y
        width: parent.Window.width
        height: parent.Window.height
        color: ThemeSwitch.theme.scrimColor
    }

    Behavior on opacity {
        enabled: scrim.animated
        NumberAnimation { duration: 150 }
    }
}
