import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
// The attached tool tip by its template: the style's ToolTip type is then loaded at the first
// hover rather than with every page.
import QtQuick.Templates as T

// A tool button showing one glyph of an icon font, with the tooltip and accessible
// name that an icon-only button needs on the desktop.
ToolButton {
    id: root

    property string glyph
    property string iconFamily: "Material Icons"
    property real glyphSize: 24
    property color glyphColor: Material.foreground
    property string toolTipText

    contentItem: T.Label {
        text: root.glyph
        textFormat: Text.PlainText
        font.family: root.iconFamily
        font.pixelSize: root.glyphSize
        color: root.glyphColor
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
    }

    T.ToolTip.visible: hovered && toolTipText.length > 0
    T.ToolTip.delay: 600
    T.ToolTip.text: toolTipText
    Accessible.name: toolTipText
}
