import QtQuick
import QtTest

import Glyphwick

TestCase {
    id: testCase
    name: "UpdateBanner"
    width: 420
    height: 100
    visible: true
    when: windowShown

    Component {
        id: bannerComponent
        UpdateBanner { width: 420 }
    }

    SignalSpy {
        id: finishedSpy
        target: UpdateChecker
        signalName: "finished"
    }

    function init() {
        failOnWarning(/Binding loop/)
        serviceFixture.startService()
        serviceFixture.resetUpdateCheck()
        serviceFixture.captureLinks()
        finishedSpy.clear()
    }

    function cleanup() {
        serviceFixture.resetUpdateCheck()
        serviceFixture.stopService()
    }

    function test_banner_data() {
        return [
            { tag: "newer, with a link", body: '{"version":"1.3.0","url":"https://dl.example/g.exe"}',
              shows: true, text: "Update 1.3.0 available. Download", opens: ["https://dl.example/g.exe"] },
            { tag: "1.10.0 as plain text", type: "text/plain", body: '{"version":"1.10.0","url":"https://dl.example/g.exe"}',
              shows: true, text: "Update 1.10.0 available. Download", opens: ["https://dl.example/g.exe"] },
            { tag: "no link: a tap does nothing", body: '{"version":"1.2.1"}',
              shows: true, text: "Update 1.2.1 available. Download", opens: [] },
            { tag: "markup is no version", body: '{"version":"9<b>x</b>"}', shows: false },
            { tag: "a 20 KB version is no version", body: '{"version":"9.' + "9".repeat(20000) + '"}', shows: false },
            { tag: "same version", body: '{"version":"1.2.0","url":"https://dl.example/g.exe"}', shows: false },
            { tag: "older by number", body: '{"version":"1.1.9"}', shows: false },
            { tag: "url not a string", body: '{"version":"1.3.0","url":["https://dl.example"]}', shows: false },
            { tag: "not json", type: "text/plain", body: "<html>", shows: false },
            { tag: "status 500", status: 500, body: '{"version":"1.3.0"}', shows: false },
        ]
    }
    function test_banner(data) {
        serviceFixture.serve("/glyphwick/version.php", data.status || 200, data.type || "application/json", data.body)
        const banner = createTemporaryObject(bannerComponent, testCase, { checkUpgrade: true })
        tryCompare(finishedSpy, "count", 1)
        compare(serviceFixture.requestedPaths(), ["/glyphwick/version.php?os=" + ServiceConfig.platformName])
        compare(banner.visible, data.shows)
        if (!data.shows)
            return
        compare(banner.height, 30)
        verify(Qt.colorEqual(banner.background.color, "#2196F3"))
        const label = findChild(banner, "updateBannerText")
        compare(label.text, data.text)
        compare(label.textFormat, Text.PlainText)
        mouseClick(banner)
        compare(serviceFixture.openedLinks(), data.opens)
    }

    function test_onlyWithCheckUpgradeAndOncePerRun() {
        serviceFixture.serve("/glyphwick/version.php", 200, "application/json", '{"version":"1.3.0"}')
        const filtered = createTemporaryObject(bannerComponent, testCase, { checkUpgrade: false })
        verify(!UpdateChecker.started)
        const home = createTemporaryObject(bannerComponent, testCase, { checkUpgrade: true })
        const second = createTemporaryObject(bannerComponent, testCase, { checkUpgrade: true })
        tryCompare(finishedSpy, "count", 1)
        verify(home.visible)
        verify(second.visible)
        verify(!filtered.visible)
        compare(serviceFixture.requestedPaths().length, 1)
    }

    // A Tab stop like any other: its ring shows while it has the keyboard, Enter opens the link.
    function test_keyboard() {
        serviceFixture.serve("/glyphwick/version.php", 200, "application/json",
                             '{"version":"1.3.0","url":"https://dl.example/g.exe"}')
        const banner = createTemporaryObject(bannerComponent, testCase, { checkUpgrade: true })
        tryVerify(() => banner.visible, 3000)
        const ring = findChild(banner, "bannerFocusFrame")
        verify(!ring.visible)
        banner.forceActiveFocus(Qt.TabFocusReason)
        verify(banner.visualFocus)
        verify(ring.visible)
        keyClick(Qt.Key_Return)
        compare(serviceFixture.openedLinks(), ["https://dl.example/g.exe"])
        banner.focus = false
        verify(!ring.visible)
    }
}
