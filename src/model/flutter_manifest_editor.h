#pragma once

#include <QByteArray>
#include <QString>

// Adds an asset folder to a Flutter project's pubspec.yaml by inserting lines, never by
// rewriting the file: comments, order, blank lines, line endings and the final newline stay
// as they were. Only block-style YAML is edited, in one of three ways: an entry at the end of
// an existing flutter: -> assets: list, with that list's indentation; an assets: list at the
// end of an existing flutter: section; or a flutter: section at the end of the file. What
// could change the meaning of anything else (flow style, tabs, anchors, aliases or merge keys
// in the section, a second document, no mapping at the top) is refused, with the lines the
// user should add.
class FlutterManifestEditor
{
public:
    enum Outcome
    {
        Added,
        AlreadyListed, // the folder or an equivalent entry ("./google_fonts/") is there
        Corrected, // "- google_fonts", which Flutter takes for a file, became "- google_fonts/"
        Refused
    };
    struct Result
    {
        Outcome outcome = Refused;
        QByteArray text; // the edited file (Added), else the input unchanged
        QString reason; // Refused: what stood in the way; Corrected: the entry as it was; with its line
    };

    // `folder` as the project names it, e.g. "google_fonts" or "assets/fonts".
    static Result addAssetFolder(const QByteArray &text, const QString &folder);
    // One file, e.g. "fonts/Lato-OFL.txt"; listed already when its folder is.
    static Result addAssetFile(const QByteArray &text, const QString &path);
    // The entry written for `folder`: "google_fonts/".
    static QString assetEntry(const QString &folder);
    // What to add by hand when the edit was refused.
    static QString manualLines(const QString &folder);

private:
    static Result addAsset(const QByteArray &text, const QString &path, bool folder);
};
