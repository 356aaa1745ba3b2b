import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts

import Glyphwick

// One of the maker's other apps: its icon, name and description, and its store links.
// Everything shown comes from the network, so texts are plain and links go only
// through UrlLauncher.
Item {
    id: row

    required property string title
    required property string desc
    required property string image
    required property string iosUrl
    required property string androidUrl
    required property bool hasIosUrl
    required property bool hasAndroidUrl
    required property bool iosFlutter
    required property bool androidFlutter
    property color backgroundColor: Qt.rgba(33 / 255, 150 / 255, 243 / 255, 50 / 255)

    signal tapped()

    implicitHeight: 68

    Rectangle {
        id: card
        anchors.fill: parent
        anchors.leftMargin: 20
        anchors.rightMargin: 20
        anchors.topMargin: 4
        anchors.bottomMargin: 4
        color: row.backgroundColor
    }

    // Only the touch feedback: a tap outside the store icons does nothing else.
    ItemDelegate {
        objectName: "appRowBody"
        anchors.fill: card
        padding: 0
        onClicked: row.tapped()

        contentItem: RowLayout {
            spacing: 10
            Image {
                objectName: "appIcon"
                source: NetworkImages.source(row.image, 40, 8)
                sourceSize.width: 40
                sourceSize.height: 40
                fillMode: Image.PreserveAspectFit
                Layout.preferredWidth: 40
                Layout.preferredHeight: 40
            }
            ColumnLayout {
                spacing: 0
                Layout.fillWidth: true
                Layout.rightMargin: storeIcons.width
                Layout.alignment: Qt.AlignVCenter
                Label {
                    objectName: "appTitle"
                    text: row.title
                    textFormat: Text.PlainText
                    elide: Text.ElideRight
                    color: ThemeSwitch.theme.bodyMediumColor
                    font.pixelSize: ThemeSwitch.theme.bodyMediumSize
                    Layout.fillWidth: true
                }
                Label {
                    objectName: "appDesc"
                    text: row.desc
                    textFormat: Text.PlainText
                    elide: Text.ElideRight
                    color: ThemeSwitch.theme.bodyLargeColor
                    font.pixelSize: ThemeSwitch.theme.bodyLargeSize
                    Layout.fillWidth: true
                }
            }
        }
    }

    Row {
        id: storeIcons
        anchors.top: card.top
        anchors.topMargin: 5
        anchors.right: card.right

        StoreIcon {
            objectName: "androidIcon"
            visible: row.hasAndroidUrl
            text: "\ue859" // Material Icons android
            font.family: "Material Icons"
            Material.foreground: row.androidFlutter ? ThemeSwitch.theme.flutterColor : ThemeSwitch.theme.textColor
            Accessible.name: "Google Play" // not translated: a store's name
            onClicked: UrlLauncher.launchUrlStr(row.androidUrl)
        }
        StoreIcon {
            objectName: "iosIcon"
            visible: row.hasIosUrl
            text: "\u{F0035}" // apple
            font.family: IconFont.community
            Material.foreground: row.iosFlutter ? ThemeSwitch.theme.flutterColor : ThemeSwitch.theme.textColor
            Accessible.name: "App Store" // not translated: a store's name
            onClicked: UrlLauncher.launchUrlStr(row.iosUrl)
        }
    }

    component StoreIcon: ToolButton {
        id: storeIcon
        padding: 8
        implicitWidth: 40
        implicitHeight: 40
        font.pixelSize: 24
        focusPolicy: Qt.StrongFocus
        Keys.onReturnPressed: clicked()
        Keys.onEnterPressed: clicked()
        ToolTip.visible: (hovered || visualFocus) && !pressed
        ToolTip.delay: 600
        ToolTip.text: Accessible.name
        FocusFrame { shown: storeIcon.visualFocus }
    }
}
