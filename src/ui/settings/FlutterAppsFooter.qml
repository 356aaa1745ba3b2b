import QtQuick
import QtQuick.Controls
import QtQuick.Layouts

import Glyphwick

// The legend for the colour of the store icons above it.
Item {
    id: footer

    readonly property color textColor: Qt.rgba(ThemeSwitch.theme.bodyMediumColor.r, ThemeSwitch.theme.bodyMediumColor.g,
                                               ThemeSwitch.theme.bodyMediumColor.b, 150 / 255)

    implicitHeight: line.implicitHeight + 16
    implicitWidth: line.implicitWidth + 16

    RowLayout {
        id: line
        anchors.centerIn: parent
        spacing: 0
        Label {
            text: "( "
            color: footer.textColor
            font.pixelSize: ThemeSwitch.theme.bodyMediumSize
        }
        Label {
            objectName: "footerAndroid"
            text: "\ue859" // Material Icons android
            font.family: "Material Icons"
            Accessible.ignored: true
            font.pixelSize: 24
            color: ThemeSwitch.theme.flutterColor
        }
        Label {
            objectName: "footerApple"
            text: "\u{F0035}" // apple
            font.family: IconFont.community
            Accessible.ignored: true
            font.pixelSize: 24
            color: ThemeSwitch.theme.flutterColor
        }
        Label {
            text: qsTr(" : made with Flutter )")
            color: footer.textColor
            font.pixelSize: ThemeSwitch.theme.bodyMediumSize
        }
    }
}
