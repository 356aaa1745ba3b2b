import QtQuick
import QtQuick.Controls

import Glyphwick

// A section title of the settings page, centred and italic.
Label {
    required property string title

    text: title
    textFormat: Text.PlainText
    horizontalAlignment: Text.AlignHCenter
    padding: 8
    font.italic: true
    font.pixelSize: ThemeSwitch.theme.bodyMediumSize
    color: ThemeSwitch.theme.bodyMediumColor
}
