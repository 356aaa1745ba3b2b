import QtQuick
import QtQuick.Controls
import QtTest

import Glyphwick

// The community icons the pages draw: each its own glyph of the shipped icon font, not a
// stand-in from another font.
TestCase {
    id: testCase
    name: "Icons"
    width: 420
    height: 700
    visible: true
    when: windowShown

    Component {
        id: barComponent
        BottomDetailPropertiesBar { width: testCase.width; expanded: true }
    }
    Component {
        id: sheetComponent
        SearchBottomSheet { instant: true }
    }
    Component {
        id: noticeComponent
        CopyNotice { }
    }
    Component {
        id: appRowComponent
        AppRow {
            width: testCase.width
            title: "App"; desc: "An app"; image: ""
            iosUrl: "https://127.0.0.1/app"; androidUrl: ""
            hasIosUrl: true; hasAndroidUrl: false; iosFlutter: false; androidFlutter: false
        }
    }
    Component {
        id: footerComponent
        FlutterAppsFooter { }
    }

    function fontInfo(method) {
        let found = null
        Catalogue.getFontInfoWhenLoaded(method, info => found = info)
        tryVerify(() => found !== null, 10000)
        return found
    }

    // The text and family of the icon `tag` names, from the component that draws it.
    function icon(tag) {
        switch (tag) {
        case "letter spacing":
        case "line height": {
            const bar = createTemporaryObject(barComponent, testCase)
            const cell = findChild(bar, tag === "letter spacing" ? "titleLetterSpacingCell" : "titleLineSpacingCell")
            const label = findChild(cell, "iconLoader").item
            return { text: label.text, family: label.font.family }
        }
        case "sheet open button":
        case "sheet web line": {
            const sheet = createTemporaryObject(sheetComponent, testCase, { fontInfo: fontInfo("roboto") })
            sheet.open()
            tryCompare(sheet, "opened", true)
            if (tag === "sheet web line") {
                const label = findChild(sheet.contentItem, "homeIcon")
                return { text: label.text, family: label.font.family }
            }
            const button = findChild(sheet.contentItem, "sheetOpenButton")
            return { text: button.glyph, family: button.iconFamily }
        }
        case "copy notice": {
            const notice = createTemporaryObject(noticeComponent, testCase)
            Snippets.copyPairingToClipboard("lato", "roboto", false)
            const label = findChild(notice, "copyNoticeIcon")
            return { text: label.text, family: label.font.family }
        }
        case "app row apple": {
            const button = findChild(createTemporaryObject(appRowComponent, testCase), "iosIcon")
            return { text: button.text, family: button.font.family }
        }
        case "footer apple": {
            const label = findChild(createTemporaryObject(footerComponent, testCase), "footerApple")
            return { text: label.text, family: label.font.family }
        }
        }
        fail("no icon " + tag)
    }

    // Code points of the icons' names in the font's own list.
    function init() { failOnWarning(/Binding loop/) }

    function test_icon_data() {
        return [
            { tag: "letter spacing", codePoint: 0xF084E }, // arrow-expand-horizontal
            { tag: "line height", codePoint: 0xF084F }, // arrow-expand-vertical
            { tag: "sheet open button", codePoint: 0xF06C2 }, // arrow-right-box
            { tag: "sheet web line", codePoint: 0xF07D2 }, // home-circle
            { tag: "copy notice", codePoint: 0xF014E }, // clipboard-check
            { tag: "app row apple", codePoint: 0xF0035 }, // apple
            { tag: "footer apple", codePoint: 0xF0035 },
        ]
    }

    function test_icon(data) {
        const drawn = icon(data.tag)
        compare(drawn.text.codePointAt(0).toString(16), data.codePoint.toString(16))
        compare(drawn.text.length, 2) // that one code point, as a surrogate pair
        compare(drawn.family, IconFont.community)
        compare(IconFont.community, "Material Design Icons")
    }
}
