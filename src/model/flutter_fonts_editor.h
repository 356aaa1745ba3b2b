#pragma once

#include "model/flutter_manifest_editor.h"

#include <QByteArray>
#include <QList>
#include <QString>

// Adds a family as an app font to a Flutter project's pubspec.yaml, under flutter: -> fonts:,
// with the same care as the asset editor (lines inserted, nothing rewritten; only block-style
// YAML; comments, line endings and a byte order mark stay):
//   fonts:
//     - family: Roboto Condensed
//       fonts:
//         - asset: fonts/RobotoCondensed-Bold.ttf
//           weight: 700
// A family listed already gets only the files it lacks; a second run changes nothing.
class FlutterFontsEditor
{
public:
    struct Font
    {
        QString asset; // inside the project, e.g. "fonts/RobotoCondensed-Italic.ttf"
        int weight = 400;
        bool italic = false;
    };
    using Result = FlutterManifestEditor::Result;

    static Result addFamily(const QByteArray &text, const QString &family, const QList<Font> &fonts);
    // What to add by hand when the edit was refused.
    static QString manualLines(const QString &family, const QList<Font> &fonts);
};
