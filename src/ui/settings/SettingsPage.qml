import QtQuick
import QtQuick.Controls
import QtQuick.Layouts

import Glyphwick

// The settings: dark mode, the example-text editor, whole-number sizes, what the program
// is and who makes it, and the maker's other apps (the stored list at once, the fetched
// one when it arrives).
Page {
    id: page

    property string appVersion
    property string buildNumber

    function loadApps() {
        apps.json = Settings.otherApps
    }

    function readSystemVersion() {
        appVersion = AppInfo.appVersion
        buildNumber = AppInfo.buildNumber
    }

    function close() {
        if (StackView.view)
            StackView.view.pop()
    }

    objectName: "settingsPage"
    title: "Settings"

    header: AppBar {
        RowLayout {
            anchors.fill: parent
            spacing: 0
            IconButton {
                objectName: "backButton"
                glyph: "\ue5c4" // arrow_back
                glyphColor: ThemeSwitch.theme.appBarForeground
                toolTipText: qsTr("Back")
                onClicked: page.close()
            }
            FontLabel {
                objectName: "pageTitle"
                text: page.title
                fontFamily: BaseFont.fontName
                fontSize: 20
                color: ThemeSwitch.theme.appBarForeground
                elide: Text.ElideRight
                Layout.leftMargin: 16
                Layout.fillWidth: true
            }
        }
    }

    OtherAppsModel {
        id: apps
        objectName: "apps"
    }

    // A fetch that succeeds while the page is open replaces the list shown.
    Connections {
        target: Settings
        function onOtherAppsChanged() {
            page.loadApps()
        }
    }

    Shortcut {
        sequences: [StandardKey.Cancel, "Back"]
        enabled: page.StackView.status === StackView.Active
        onActivated: page.close()
    }

    Flickable {
        id: flickable
        anchors.fill: parent
        contentHeight: column.implicitHeight
        boundsBehavior: Flickable.StopAtBounds
        ScrollIndicator.vertical: ScrollIndicator { }

        ColumnLayout {
            id: column
            // Centred at a readable width in a wide window.
            width: BrowserRules.readableWidth(flickable.width)
            x: (flickable.width - width) / 2
            spacing: 0

            SwitchRow {
                objectName: "darkModeRow"
                title: "Dark Mode"
                value: ThemeSwitch.brightness !== ThemeSwitch.Light
                onChanged: position => ThemeSwitch.changeBrightness(position ? ThemeSwitch.Dark : ThemeSwitch.Light)
                Layout.fillWidth: true
            }
            SubPageRow {
                objectName: "editExampleTextRow"
                title: "Edit Example Text"
                tappable: true
                onTap: ApplicationWindow.window.pushPage(Qt.resolvedUrl("EditExampleTextPage.qml"))
                Layout.fillWidth: true
            }
            SwitchRow {
                objectName: "intFontSizeRow"
                title: "Restrict Font Size to Integer"
                value: Settings.intFontSize
                onChanged: position => Settings.intFontSize = position
                Layout.fillWidth: true
            }
            Item { implicitHeight: 20 }
            SettingsHeader {
                title: "Glyphwick Information"
                Layout.fillWidth: true
            }
            SubPageRow {
                objectName: "platformsRow"
                title: "Available Platforms"
                value: "iOS/Android/\nMac/Windows/Linux"
                tappable: true
                onTap: UrlLauncher.launchUrlStr(ServiceConfig.homePageUrl)
                Layout.fillWidth: true
            }
            SubPageRow {
                objectName: "versionRow"
                title: "Version"
                value: page.appVersion + " (" + page.buildNumber + ")"
                Layout.fillWidth: true
            }
            SubPageRow {
                objectName: "developerRow"
                title: "Developer"
                value: ServiceConfig.contactMail
                tappable: true
                onTap: UrlLauncher.launchUrlStr(ServiceConfig.developerMailLink(page.appVersion))
                Layout.fillWidth: true
            }
            Item { implicitHeight: 20 }
            SettingsHeader {
                title: "Other Apps by Marrowlight"
                Layout.fillWidth: true
            }
            Repeater {
                model: apps
                delegate: AppRow {
                    Layout.fillWidth: true
                }
            }
            FlutterAppsFooter {
                Layout.fillWidth: true
            }
        }
    }

    Component.onCompleted: {
        loadApps()
        readSystemVersion()
        OtherApps.loadAppsFromServer()
    }
}
