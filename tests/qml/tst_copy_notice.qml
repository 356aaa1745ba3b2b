import QtQuick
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

    function test_copiesQueueOneAfterAnother() {
        const notice = createTemporaryObject(noticeComponent, testCase)
        shownSpy.target = notice
        shownSpy.clear()
        Snippets.copyPairingToClipboard("lato", Snippets.familyToMethodName("Open Sans"), false)
        Snippets.copyPairingToClipboard("lato", "<b>bold</b>", true)
        compare(shownSpy.count, 1)
        verify(notice.showing)
        compare(notice.shownText, "final titleStyle = GoogleFonts.openSans(fontSize: 32.4);\n"
                + "final textStyle = GoogleFonts.lato(fontSize: 20.0);\ncopied to clipboard")
        tryCompare(shownSpy, "count", 2)
        compare(notice.shownText, "final titleStyle = GoogleFonts.lato(fontSize: 32.4);\n"
                + "final textStyle = GoogleFonts.<b>bold</b>(fontSize: 20.0);\ncopied to clipboard")
        const label = findChild(notice, "copyNoticeText")
        compare(label.textFormat, Text.PlainText)
        verify(label.lineCount >= 3)
        // The whole notice sits on the bottom edge, none of it cut off.
        const popup = findChild(notice, "copyNoticePopup")
        tryVerify(() => popup.height >= label.height + popup.topPadding + popup.bottomPadding)
        compare(popup.y + popup.height, popup.parent.height)
        tryCompare(notice, "showing", false)
    }
}
