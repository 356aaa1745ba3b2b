import QtQuick
import QtQuick.Controls.Material
import QtQuick.Controls.Material.impl
// The template: the button gives its own glyph and the style's ripple, which is all the
// style's tool button would add. The attached tool tip by its template: the style's ToolTip
// type is then loaded at the first hover rather than with every page.
import QtQuick.Templates as T

// A tool button showing one glyph of an icon font, with the tooltip and accessible
// name that an icon-only button needs on the desktop.
T.ToolButton {
    id: root

    property string glyph
    property string iconFamily: "Material Icons"
    property real glyphSize: 24
    property color glyphColor: Material.foreground
    property string toolTipText
    // Whether a hover shows (its ripple and tooltip): not while a list scrolls its cards under
    // a resting pointer, as in a browser.
    property bool hoverShown: true
    readonly property bool hoverCue: hovered && hoverShown

    implicitWidth: Math.max(implicitBackgroundWidth + leftInset + rightInset,
                            implicitContentWidth + leftPadding + rightPadding)
    implicitHeight: Math.max(implicitBackgroundHeight + topInset + bottomInset,
                             implicitContentHeight + topPadding + bottomPadding)
    padding: 6

    contentItem: T.Label {
        text: root.glyph
        textFormat: Text.PlainText
        font.family: root.iconFamily
        font.pixelSize: root.glyphSize
        // The button says its name; the glyph's code point means nothing read out.
        Accessible.ignored: true
        color: root.glyphColor
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
    }

    // The style's ripple, built at a hover, press or keyboard focus and let go a second after
    // the last (its fade): every card has two of these buttons, and in the software renderer
    // each ripple keeps an image of its circle, some 12 MiB over the cards of a scroll.
    property bool rippleWanted: false
    readonly property bool glyphSquare: contentItem.width <= contentItem.height
    readonly property bool rippleCue: down || visualFocus || hoverCue
    onRippleCueChanged: {
        if (rippleCue)
            rippleWanted = true
        rippleRelease.running = !rippleCue
    }
    Timer {
        id: rippleRelease
        interval: 1000
        onTriggered: root.rippleWanted = false
    }

    background: Item {
        implicitWidth: root.Material.touchTarget
        implicitHeight: root.Material.touchTarget

        Loader {
            x: (parent.width - width) / 2
            y: (parent.height - height) / 2
            width: root.glyphSquare ? parent.height / 2 : parent.width
            height: root.glyphSquare ? parent.height / 2 : parent.height
            active: root.rippleWanted
            // qmllint disable unqualified
            sourceComponent: Ripple {
                objectName: "buttonRipple"
                clip: !root.glyphSquare
                pressed: root.pressed
                anchor: root
                active: root.enabled && root.rippleCue
                color: root.Material.rippleColor
            }
            // qmllint enable unqualified
        }
    }

    // A press spends the tip until the pointer leaves: what the press did (a closed search, a
    // grown bar) should not sit under a stale hint.
    property bool toolTipSpent: false
    onPressedChanged: if (pressed) toolTipSpent = true
    onHoveredChanged: if (!hovered) toolTipSpent = false

    // Enter as well as Space, as on the desktop's buttons.
    Keys.onReturnPressed: clicked()
    Keys.onEnterPressed: clicked()

    FocusFrame { shown: root.visualFocus }

    T.ToolTip.visible: (hoverCue || visualFocus) && !toolTipSpent && toolTipText.length > 0
    T.ToolTip.delay: 600
    T.ToolTip.text: toolTipText
    Accessible.name: toolTipText
}
