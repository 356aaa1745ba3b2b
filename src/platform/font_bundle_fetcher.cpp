/*
 * Answers a request for a font file's bytes from the program's own resources when the manifest has
 * no path for it, else from the cache, else by a download. What is known at once goes through
 * answerLater; a download leaves its request in m_requests until downloadEnded is called with its
 * key, checks the bytes and runs the callbacks. cancelAll takes that same path with a reason and
 * no data.
 */
#include "platform/font_bundle_fetcher.h"

#include "platform/font_downloader.h"
#include "platform/font_face_registry.h"
#include "platform/font_manifest_source.h"
#include "platform/shipped_fonts.h"

#include <QCoreApplication>
#include <QTimer>

FontBundleFetcher::FontBundleFetcher(const FontManifestSource &files, FontDownloader &downloader,
    FontFaceRegistry &faces, std::function<QUrl()> base,
    std::function<void(const QUrl &url, const QByteArray &data)> keep)
    : m_files(files)
    , m_downloader(downloader)
    , m_faces(faces)
    , m_base(std::move(base))
    , m_keep(std::move(keep))
{ }

void FontBundleFetcher::answerLater(
    QObject *context, FileCallback done, const QByteArray &data, const QString &error)
{
    // The timer is tied to the application, not to context, so the QPointer test is what stops the
    // call once context is gone.
    QTimer::singleShot(
        0, QCoreApplication::instance(), [context = QPointer<QObject>(context), done, data, error] {
            if (context)
                done(data, error);
        });
}

void FontBundleFetcher::fetch(const QString &key, const QString &family, const QString &variant,
    const FontFileCache &cache, bool network, QObject *context, FileCallback done)
{
    const QString path = m_files.get().pathOf(family, variant);
    if (path.isEmpty()) {
        const QString resource = m_files.shippedResource(family, variant);
        if (resource.isEmpty())
            answerLater(context, done, {}, QStringLiteral("no font file for %1 %2").arg(family, variant));
        else
            answerLater(context, done, ShippedFonts::bytes(resource), {});
        return;
    }
    const QUrl url = FontManifest::fileUrl(m_base(), path);
    if (const QByteArray cached = cache.read(url); !cached.isEmpty()) {
        if (m_faces.takesAsFont(cached)) {
            answerLater(context, done, cached, {});
            return;
        }
        // Bytes that are no font lose their cache entry, and the request goes on as if nothing had
        // been cached.
        cache.remove(url);
    }
    if (!network) {
        answerLater(context, done, {},
            QStringLiteral("%1 %2 is not in the cache and the network is off").arg(family, variant));
        return;
    }
    // Queued first, so that an end reported from within the downloader's fetch would find the
    // request.
    m_requests[key].append({ context, done, url });
    m_downloader.fetch(key, url);
}

void FontBundleFetcher::downloadEnded(const QString &key, const QByteArray &data, const QString &error)
{
    // Taken out before the callbacks run, so one of them can fetch the same key again without
    // changing this list.
    const QList<Request> requests = m_requests.take(key);
    if (requests.isEmpty())
        return;
    QString reason = error;
    if (reason.isEmpty() && !m_faces.takesAsFont(data)) {
        m_downloader.countFailure(key);
        reason = QStringLiteral("the file fetched is not a font (%1 bytes%2)")
                     .arg(data.size())
                     .arg(data.trimmed().startsWith('<') ? QStringLiteral(", HTML") : QString());
    }
    if (reason.isEmpty())
        m_keep(requests.constFirst().url, data);
    for (const Request &r : requests) {
        if (r.context)
            r.done(reason.isEmpty() ? data : QByteArray(), reason);
    }
}

void FontBundleFetcher::cancelAll(const QString &reason)
{
    // keys() is a copy, since downloadEnded removes entries. The reason must not be empty, which
    // downloadEnded reads as a download that succeeded.
    for (const QString &key : m_requests.keys())
        downloadEnded(key, {}, reason);
}
