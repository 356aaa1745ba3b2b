import QtQuick

// The notice shown after a snippet was copied (filled in with the snippets).
Item {
}
