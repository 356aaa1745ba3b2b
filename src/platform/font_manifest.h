#pragma once

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <QUrl>

#include <utility>

// Which file draws each style of each catalogue family, read from a JSON manifest:
//     { "base": "https://fonts.gstatic.com",
//       "families": { "ABeeZee": { "regular": "/s/abeezee/v23/a.ttf", "italic": "..." }, ... } }
// A file's address is the base followed by its path. A manifest that cannot be read or parsed
// reads as empty, a family that is not an object has no files, and a path that is not a string
// reads as none; of a repeated family or style the last counts, as in a JSON object.
// A value: copies share their data, and reading one touches nothing else, on any thread.
class FontManifest
{
public:
    static FontManifest read(const QString &path);

    bool contains(const QString &family) const { return m_families.contains(family); }
    QStringList variantsOf(const QString &family) const; // in the manifest's order, once each
    QString pathOf(const QString &family, const QString &variant) const; // empty: no file
    QUrl base() const { return m_base; } // empty when the manifest names none

    // Where the files come from: `explicitBase` when set, else the manifest's base, else
    // Google Fonts' own host.
    QUrl resolvedBase(const QUrl &explicitBase) const;
    static QUrl fileUrl(const QUrl &base, const QString &path);

private:
    // Flat: a family names a run of `m_files`, whose paths are slices of `m_paths`. Some ten
    // thousand small objects fewer than nested hashes.
    struct File
    {
        QString variant; // shared: a few dozen distinct names
        qsizetype pathStart = 0;
        qsizetype pathLength = 0;
    };
    QUrl m_base;
    QHash<QString, std::pair<qsizetype, qsizetype>> m_families; // family -> first file, count
    QList<File> m_files;
    QByteArray m_paths;
};
