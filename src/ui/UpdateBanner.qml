import QtQuick

// The home page's strip announcing a newer version (filled in with the update check).
Item {
    implicitHeight: 0
    visible: false
}
