import QtQuick
import QtQuick.Controls
import QtQuick.Dialogs
import QtQuick.Layouts

import Glyphwick

// The settings: dark mode, the example-text editor, whole-number sizes, what the program
// is and who makes it, and the maker's other apps (the stored list at once, the fetched
// one when it arrives).
Page {
    id: page

    property string appVersion
    property string buildNumber

    FolderDialog {
        id: projectDialog
        title: qsTr("Choose the Flutter project's folder")
        currentFolder: GoogleFontsTarget.projectFolder !== "" ? "file://" + GoogleFontsTarget.projectFolder : ""
        onAccepted: GoogleFontsTarget.linkProject(selectedFolder)
    }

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
    title: qsTr("Settings")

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
        // Qt 6.4's tools do not resolve the StandardKey enumeration by name.
        sequences: [StandardKey.Cancel, "Back"] // qmllint disable unqualified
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
                title: qsTr("Dark Mode")
                value: ThemeSwitch.brightness !== ThemeSwitch.Light
                onChanged: position => ThemeSwitch.changeBrightness(position ? ThemeSwitch.Dark : ThemeSwitch.Light)
                Layout.fillWidth: true
            }
            SubPageRow {
                objectName: "editExampleTextRow"
                title: qsTr("Edit Example Text")
                tappable: true
                // Every window that holds the pages gives pushPage(); the tools know only its base type.
                onTap: ApplicationWindow.window.pushPage(Qt.resolvedUrl("EditExampleTextPage.qml")) // qmllint disable type
                Layout.fillWidth: true
            }
            SwitchRow {
                objectName: "intFontSizeRow"
                title: qsTr("Restrict Font Size to Integer")
                value: Settings.intFontSize
                onChanged: position => Settings.intFontSize = position
                Layout.fillWidth: true
            }
            // The project whose google_fonts release the copies are for; the bundle page's folder too.
            SubPageRow {
                objectName: "flutterProjectRow"
                title: qsTr("Flutter project")
                value: GoogleFontsTarget.projectFolder === "" ? qsTr("none")
                                                              : GoogleFontsTarget.projectFolder.split("/").pop()
                tappable: !GoogleFontsTarget.fromCommandLine
                onTap: projectDialog.open()
                Layout.fillWidth: true
            }
            Label {
                objectName: "flutterProjectState"
                // Re-read on every change of the target and whenever the page opens.
                text: {
                    const release = GoogleFontsTarget.release
                    // Each family's variants decide which file the package looks for.
                    if (!Catalogue.loaded) {
                        Catalogue.load()
                        return GoogleFontsTarget.projectState
                    }
                    const lines = [GoogleFontsTarget.projectFolder === "" && !GoogleFontsTarget.fromCommandLine
                                   ? qsTr("Copies are for google_fonts %1, the newest release known.").arg(release)
                                   : GoogleFontsTarget.projectState]
                    return lines.concat(GoogleFontsTarget.projectFindings()).join("\n")
                }
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                font.pixelSize: 12
                color: ThemeSwitch.theme.bodyMediumColor
                opacity: 0.8
                Layout.fillWidth: true
                Layout.leftMargin: 20
                Layout.rightMargin: 20
                Layout.bottomMargin: 4
            }
            Item { implicitHeight: 20 }
            SettingsHeader {
                title: qsTr("Glyphwick Information")
                Layout.fillWidth: true
            }
            SubPageRow {
                objectName: "platformsRow"
                title: qsTr("Available Platforms")
                value: "iOS/Android/\nMac/Windows/Linux"
                tappable: true
                onTap: UrlLauncher.launchUrlStr(ServiceConfig.homePageUrl)
                Layout.fillWidth: true
            }
            SubPageRow {
                objectName: "versionRow"
                title: qsTr("Version")
                value: page.appVersion + " (" + page.buildNumber + ")"
                Layout.fillWidth: true
            }
            SubPageRow {
                objectName: "developerRow"
                title: qsTr("Developer")
                value: ServiceConfig.contactMail
                tappable: true
                onTap: UrlLauncher.launchUrlStr(ServiceConfig.developerMailLink(page.appVersion))
                Layout.fillWidth: true
            }
            Item { implicitHeight: 20 }
            SettingsHeader {
                title: qsTr("Other Apps by Marrowlight")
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
