import QtQuick
import QtQuick.Controls
import QtQuick.Layouts

import Glyphwick

// The information sheet's lower box: designers (linked to the first one's page when that
// designer is a listed one), licence and web link, spread over exactly 85 pixels.
ColumnLayout {
    id: root

    property var fontInfo
    readonly property bool designerLinked: BrowserRules.designerLinked(fontInfo)
    readonly property color blueAccent: "#448AFF"

    signal designerRequested(string name)

    implicitHeight: 85
    Layout.preferredHeight: 85
    spacing: 0

    Item { Layout.fillHeight: true }

    Label {
        objectName: "designerLine"
        Layout.fillWidth: true
        Layout.leftMargin: 20
        Layout.rightMargin: 20
        visible: text.length > 0
        text: BrowserRules.designerLine(root.fontInfo)
        textFormat: Text.PlainText
        elide: Text.ElideRight
        color: root.designerLinked ? root.blueAccent : ThemeSwitch.theme.bodyMediumColor
        font.underline: designerLink.containsMouse

        MouseArea {
            id: designerLink
            objectName: "designerLink"
            anchors.fill: parent
            hoverEnabled: enabled
            enabled: root.designerLinked
            cursorShape: enabled ? Qt.PointingHandCursor : Qt.ArrowCursor
            onClicked: root.designerRequested(root.fontInfo.designers[0])
            // A link is a stop of the Tab chain; Space or Enter follows it.
            activeFocusOnTab: enabled
            Accessible.role: Accessible.Link
            Accessible.name: parent.text
            Accessible.onPressAction: root.designerRequested(root.fontInfo.designers[0])
            Keys.onPressed: event => {
                if ([Qt.Key_Space, Qt.Key_Return, Qt.Key_Enter].indexOf(event.key) < 0)
                    return
                event.accepted = true
                root.designerRequested(root.fontInfo.designers[0])
            }
            FocusFrame { shown: designerLink.activeFocus }
        }
    }

    Item { Layout.fillHeight: true }

    Label {
        objectName: "licenseLine"
        Layout.fillWidth: true
        Layout.leftMargin: 20
        Layout.rightMargin: 20
        text: qsTr("License: ") + root.fontInfo.licenseString
        textFormat: Text.PlainText
        font.weight: 600
        elide: Text.ElideRight
        color: ThemeSwitch.theme.bodyMediumColor
    }

    Item { Layout.fillHeight: true }

    Item {
        Layout.fillWidth: true
        implicitHeight: webRow.implicitHeight
        visible: root.fontInfo.url.length > 0

        Row {
            id: webRow
            anchors.horizontalCenter: parent.horizontalCenter
            width: Math.min(implicitWidth, parent.width - 20)
            spacing: 5

            Label {
                id: homeIcon
                objectName: "homeIcon"
                text: "\u{F07D2}" // home-circle
                font.family: IconFont.community
                Accessible.ignored: true
                font.pixelSize: 20
                color: ThemeSwitch.theme.bodyMediumColor
                opacity: 0.6
                anchors.verticalCenter: parent.verticalCenter
            }
            Label {
                objectName: "webLink"
                width: Math.min(implicitWidth, webRow.parent.width - 20 - homeIcon.width - 5)
                text: root.fontInfo.url
                textFormat: Text.PlainText
                font.pixelSize: 12
                font.underline: webLineTap.containsMouse
                color: root.blueAccent
                elide: Text.ElideRight
                anchors.verticalCenter: parent.verticalCenter
            }
        }

        MouseArea {
            id: webLineTap
            objectName: "webLineTap"
            anchors.fill: parent
            hoverEnabled: true
            cursorShape: Qt.PointingHandCursor
            onClicked: UrlLauncher.launchUrlStr(root.fontInfo.url)
            activeFocusOnTab: true
            Accessible.role: Accessible.Link
            Accessible.name: root.fontInfo.url
            Accessible.onPressAction: UrlLauncher.launchUrlStr(root.fontInfo.url)
            Keys.onPressed: event => {
                if ([Qt.Key_Space, Qt.Key_Return, Qt.Key_Enter].indexOf(event.key) < 0)
                    return
                event.accepted = true
                UrlLauncher.launchUrlStr(root.fontInfo.url)
            }
            FocusFrame { shown: webLineTap.activeFocus }
        }
    }

    Item { Layout.fillHeight: true }
}
