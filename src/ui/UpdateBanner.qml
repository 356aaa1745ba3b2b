import QtQuick
// The template: the banner gives its own size and content.
import QtQuick.Templates as T

import Glyphwick

// The home page's strip announcing a newer version. With checkUpgrade it starts the
// once-per-run update check and shows while the service reports a newer version; a tap
// opens the download link when the service gave one.
T.AbstractButton {
    id: banner

    property bool checkUpgrade: false
    readonly property string message: qsTr("Update %1 available. Download").arg(UpdateChecker.updateVersion)

    function startCheck() {
        if (checkUpgrade)
            UpdateChecker.checkUpgradeVersion()
    }

    objectName: "updateBanner"
    visible: checkUpgrade && UpdateChecker.updateAvailable
    implicitHeight: 30
    implicitWidth: contentItem.implicitWidth
    Accessible.name: message

    hoverEnabled: true

    // A link: the pointing hand, and a lighter strip with the words underlined under the pointer.
    HoverHandler {
        cursorShape: Qt.PointingHandCursor
    }

    background: Rectangle {
        color: banner.hovered ? "#42A5F5" : "#2196F3" // blue 400 / blue 500
    }

    // Built only once there is an update to announce: hidden, its text would still be laid
    // out before the first frame.
    contentItem: Loader {
        active: banner.visible
        sourceComponent: bannerLine
    }
    // Qt 6.4's qmllint sees no outer id inside a component; marking the file's components bound
    // would forbid the loader, run in the deferred content item, to build this one.
    Component {
        id: bannerLine
        Item {
            implicitWidth: line.implicitWidth

            Row {
                id: line
                anchors.centerIn: parent
                spacing: 4
                T.Label {
                    objectName: "updateBannerText"
                    anchors.verticalCenter: parent.verticalCenter
                    text: banner.message // qmllint disable unqualified
                    textFormat: Text.PlainText
                    font.underline: banner.hovered // qmllint disable unqualified
                    color: "white"
                }
                T.Label {
                    anchors.verticalCenter: parent.verticalCenter
                    text: "\ue2c4" // file_download
                    font.family: "Material Icons"
                    Accessible.ignored: true
                    font.pixelSize: 20
                    color: "white"
                }
            }
        }
    }

    onClicked: {
        if (UpdateChecker.updateUrl !== "")
            UrlLauncher.launchUrlStr(UpdateChecker.updateUrl)
    }
    Keys.onReturnPressed: clicked()
    Keys.onEnterPressed: clicked()

    FocusFrame {
        objectName: "bannerFocusFrame"
        anchors.margins: 2
        shown: banner.visualFocus
    }
    // Started once the window has drawn a frame: the first https request sets up TLS, some
    // 20 ms that the first frame need not wait for.
    Connections {
        id: firstFrame
        property bool seen: false
        target: banner.Window.window
        enabled: banner.checkUpgrade && !seen
        function onFrameSwapped() {
            firstFrame.seen = true
            banner.startCheck()
        }
    }
}
