#pragma once

#include <QString>
#include <QStringList>

// What a Flutter project folder says about its google_fonts package: the version its
// pubspec.lock resolved (pubspec.yaml holds only the constraint).
struct FlutterProject
{
    enum State
    {
        NoFolder, // empty path or not a folder
        NoPubspec, // no pubspec.yaml: not a Flutter project
        NoLock, // never resolved: `flutter pub get` writes pubspec.lock
        NoGoogleFonts, // the lock file lists no google_fonts package
        Found
    };
    State state = NoFolder;
    QString folder;
    QString version; // Found: the resolved version, e.g. "8.2.1"

    static FlutterProject read(const QString &folder);
    // The font files (.ttf, .otf) the app bundles as assets, relative to the project: those in
    // the folders (their own files, not their subfolders') and the files under flutter: assets:.
    static QStringList assetFontFiles(const QString &projectDir);
    // The version that a pubspec.lock's text resolves google_fonts to; empty when it has none.
    static QString lockedVersion(const QString &lockText);
};
