import QtQuick
import QtQuick.Templates as T

import Glyphwick

// The one page stack. The template: every transition the pages use is given here, so the
// style's own are never needed.
T.StackView {
    id: stack

    // Where the software renderer draws the window, the style's ripples need help to show in
    // their place.
    Component.onCompleted: SoftwareLayers.keepRipplesInPlace(stack)

    // Every page slides in from the right edge and back, linearly, over 200 ms; the page
    // below stays as it was.
    pushEnter: Transition {
        XAnimator { from: stack.width; to: 0; duration: 200; easing.type: Easing.Linear }
    }
    pushExit: Transition {
        PauseAnimation { duration: 200 }
    }
    popEnter: Transition {
        PauseAnimation { duration: 200 }
    }
    popExit: Transition {
        XAnimator { from: 0; to: stack.width; duration: 200; easing.type: Easing.Linear }
    }
}
