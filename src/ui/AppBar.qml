import QtQuick
import QtQuick.Controls.Material
import QtQuick.Templates as T

import Glyphwick

// The app bar of every page, in the theme's app-bar colours. Qt 6.4's Material ToolBar
// takes its colour from a style value that does not follow Material.primary, so the
// background is given here; and since the style's own background (with its elevation
// shadow) is never shown, the bar is the template, whose style types then never load.
T.ToolBar {
    id: root

    implicitWidth: Math.max(implicitBackgroundWidth + leftInset + rightInset,
                            contentWidth + leftPadding + rightPadding)
    implicitHeight: Math.max(implicitBackgroundHeight + topInset + bottomInset,
                             contentHeight + topPadding + bottomPadding)

    Material.foreground: ThemeSwitch.theme.appBarForeground
    Material.theme: Material.Dark // icons and ripples light on the coloured bar

    background: Rectangle {
        implicitHeight: 56
        color: ThemeSwitch.theme.appBarBackground
        Behavior on color { ColorAnimation { duration: 200 } }
    }
}
