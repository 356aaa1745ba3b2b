import QtQuick
import QtQuick.Controls

import Glyphwick

// The program's window in small: its page stack and pushPage(), with instant transitions
// unless a test asks for the real ones, so that browser tests drive real pages on a real stack.
ApplicationWindow {
    id: window

    property alias stack: stack
    property bool animated: false

    function pushPage(url, properties) {
        return stack.push(url, properties || {}, animated ? StackView.PushTransition : StackView.Immediate)
    }

    width: 420
    height: 800
    visible: true

    PageStack {
        id: stack
        anchors.fill: parent
        focus: true
    }
}
