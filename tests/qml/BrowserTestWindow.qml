import QtQuick
import QtQuick.Controls

// The program's window in small: one page stack and pushPage(), with instant transitions,
// so that browser tests drive real pages on a real stack.
ApplicationWindow {
    id: window

    property alias stack: stack

    function pushPage(url, properties) {
        return stack.push(url, properties || {}, StackView.Immediate)
    }

    width: 420
    height: 800
    visible: true

    StackView {
        id: stack
        anchors.fill: parent
        focus: true
    }
}
