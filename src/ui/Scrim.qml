import QtQuick

import Glyphwick

// The shade behind a modal sheet, menu or drawer (their Overlay.modal), in place of the
// style's, which lightens the page in the dark theme.
Rectangle {
    // Off where the popup comes and goes at once: a fading shade would lie over the page
    // that replaces it.
    property bool animated: true

    objectName: "scrim"
    color: ThemeSwitch.theme.scrimColor
    Behavior on opacity {
        enabled: animated
        NumberAnimation { duration: 150 }
    }
}
