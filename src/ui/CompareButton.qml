import QtQuick

import Glyphwick

// Puts a family on the comparison board, or takes it off.
IconButton {
    id: root

    property string method
    // Qt 6.4's tools know no JavaScript array methods on lists and array literals.
    readonly property bool onBoard: ComparisonBoard.methods.indexOf(method) >= 0 // qmllint disable type

    objectName: "compareButton"
    glyph: onBoard ? "\ue8ec" : "\ue3b9" // view_column / compare
    enabled: onBoard || !ComparisonBoard.full
    toolTipText: onBoard ? qsTr("Remove from comparison")
                         : ComparisonBoard.full ? qsTr("The comparison holds four families")
                                                : qsTr("Add to comparison")
    Accessible.name: toolTipText
    onClicked: {
        const index = ComparisonBoard.methods.indexOf(method)
        if (index >= 0)
            ComparisonBoard.remove(index)
        else
            ComparisonBoard.add(method)
    }
}
