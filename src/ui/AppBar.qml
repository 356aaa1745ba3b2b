import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material

import Glyphwick

// The app bar of every page, in the theme's app-bar colours. Qt 6.4's Material ToolBar
// takes its colour from a style value that does not follow Material.primary, so the
// background is given here.
ToolBar {
    id: root

    Material.foreground: ThemeSwitch.theme.appBarForeground
    Material.theme: Material.Dark // icons and ripples light on the coloured bar

    background: Rectangle {
        implicitHeight: 56
        color: ThemeSwitch.theme.appBarBackground
        Behavior on color { ColorAnimation { duration: 200 } }
    }
}
