import QtQuick
import QtQuick.Controls
import QtTest

import Glyphwick

// The notice after a copy: the copied text and "copied to clipboard", plain, one notice after
// the other.
TestCase {
    id: testCase
    name: "CopyNotice"
    width: 420
    height: 600
    visible: true
    when: windowShown

    Component {
        id: noticeComponent
        CopyNotice { duration: 100 }
    }
    SignalSpy { id: shownSpy; signalName: "noticeShown" }

    function init() { failOnWarning(/Binding loop/) }

    Component {
        id: buttonComponent
        Button { text: "beneath" }
    }

    function test_latestCopyShowsAtOnce() {
        const notice = createTemporaryObject(noticeComponent, testCase, { duration: 3000 })
        shownSpy.target = notice
        shownSpy.clear()
        Snippets.copyPairingToClipboard("lato", Snippets.familyToMethodName("Open Sans"), false)
        compare(shownSpy.count, 1)
        verify(notice.showing)
        compare(notice.shownText, "final titleStyle = GoogleFonts.openSans(fontSize: 32.4);\n"
                + "final textStyle = GoogleFonts.lato(fontSize: 20.0);\ncopied to clipboard")
        for (const name of ["roboto", "oswald", "lora", "<b>bold</b>"])
            Snippets.copyPairingToClipboard("lato", name, true)
        // The last copy shows at once, without waiting for the four before it.
        compare(shownSpy.count, 5)
        compare(notice.shownText, "final titleStyle = GoogleFonts.lato(fontSize: 32.4);\n"
                + "final textStyle = GoogleFonts.<b>bold</b>(fontSize: 20.0);\ncopied to clipboard")
        const label = findChild(notice, "copyNoticeText")
        compare(label.textFormat, Text.PlainText)
        verify(label.lineCount >= 3)
        // The whole notice stands above the clearance it was given, none of it cut off.
        notice.bottomClearance = 57
        const box = findChild(notice, "copyNoticeBox")
        tryVerify(() => box.height >= label.height + 28)
        verify(box.y >= 0)
        verify(box.y + box.height <= box.parent.height - 57)
    }

    function test_hidesAfterItsTime() {
        const notice = createTemporaryObject(noticeComponent, testCase)
        Snippets.copyPairingToClipboard("lato", "roboto", false)
        verify(notice.showing)
        tryCompare(notice, "showing", false)
        tryCompare(findChild(notice, "copyNoticeBox"), "visible", false)
    }

    // A press on the notice reaches the control beneath it.
    function test_clickPassesThrough() {
        const notice = createTemporaryObject(noticeComponent, testCase, { duration: 3000 })
        Snippets.copyPairingToClipboard("lato", "roboto", false)
        const box = findChild(notice, "copyNoticeBox")
        tryCompare(box, "opacity", 1)
        const button = createTemporaryObject(buttonComponent, testCase,
                                             { x: box.x + 20, y: box.y + 10, width: box.width - 40 })
        const clicks = signalSpy.createObject(testCase, { target: button, signalName: "clicked" })
        mouseClick(button)
        compare(clicks.count, 1)
        clicks.destroy()
    }
    Component { id: signalSpy; SignalSpy {} }
}
