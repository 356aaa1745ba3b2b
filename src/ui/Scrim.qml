import QtQuick

import Glyphwick

// The shade behind a modal sheet, menu or drawer (their Overlay.modal), in place of the
// style's, which lightens the page in the dark theme.
Rectangle {
    color: ThemeSwitch.theme.scrimColor
    Behavior on opacity { NumberAnimation { duration: 150 } }
}
