#pragma once

#include "platform/font_file_cache.h"

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QPointer>
#include <QString>
#include <QUrl>

#include <functional>

class FontDownloader;
class FontFaceRegistry;
class FontManifestSource;

// The bytes of font files to be copied into a project: from the disk cache, else fetched (an
// earlier failure does not hold back what the user asked for), checked as for drawing, then
// handed on to be cached. Requests for one file share its download, which the loader's
// downloader runs beside the files for drawing; the loader passes every download's end on.
class FontBundleFetcher
{
public:
    using FileCallback = std::function<void(const QByteArray &data, const QString &error)>;
    // `keep` caches a file fetched and found to be a font; `base` is where files are fetched from.
    FontBundleFetcher(const FontManifestSource &files, FontDownloader &downloader, FontFaceRegistry &faces,
        std::function<QUrl()> base, std::function<void(const QUrl &url, const QByteArray &data)> keep);

    // Calls `done` later on this thread, unless `context` is gone by then.
    static void answerLater(
        QObject *context, FileCallback done, const QByteArray &data, const QString &error);
    // One file of a family: built into the program, read from `cache` or, when `network`
    // allows, fetched under `key`. `done` runs later on this thread, unless `context` is gone
    // by then.
    void fetch(const QString &key, const QString &family, const QString &variant, const FontFileCache &cache,
        bool network, QObject *context, FileCallback done);
    // A download of `key` ended: with data, or with none and the reason.
    void downloadEnded(const QString &key, const QByteArray &data, const QString &error);
    // Answers every request still waiting with `reason`.
    void cancelAll(const QString &reason);

private:
    struct Request
    {
        QPointer<QObject> context;
        FileCallback done;
        QUrl url;
    };

    const FontManifestSource &m_files;
    FontDownloader &m_downloader;
    FontFaceRegistry &m_faces;
    std::function<QUrl()> m_base;
    std::function<void(const QUrl &, const QByteArray &)> m_keep;
    QHash<QString, QList<Request>> m_requests; // download key -> who waits for its bytes
};
