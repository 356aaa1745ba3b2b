#pragma once

#include "platform/face_copy_writer.h"
#include "platform/font_bundle_fetcher.h"
#include "platform/font_cache_store.h"
#include "platform/font_clients.h"
#include "platform/font_downloader.h"
#include "platform/font_face_registry.h"
#include "platform/font_fetch_ahead.h"
#include "platform/font_file_cache.h"
#include "platform/font_frame_batches.h"
#include "platform/font_manifest.h"
#include "platform/font_manifest_source.h"
#include "platform/shipped_fonts.h"
#include "platform/system_family_names.h"

#include <QFont>
#include <QHash>
#include <QList>
#include <QObject>
#include <QQmlEngine>
#include <QSet>
#include <QStandardPaths>
#include <QTimer>
#include <QUrl>

#include <functional>
#include <future>
#include <limits>
#include <optional>

class QQuickWindow;

// Draws catalogue families from Google Fonts files fetched on demand and cached on disk.
// Items (WebFont) attach to the face they need; the loader finds its file in the manifest
// (FontManifest), reads it from the disk cache (FontFileCache) or has it fetched
// (FontDownloader), and has what arrives registered (FontFaceRegistry) in batches paced by
// the frames (FontFrameBatches). Registered data stays under a budget: faces no item has
// drawn for the longest time are unregistered and come back from their copies when needed.
class WebFontLoader : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(int pendingCount READ pendingCount NOTIFY pendingCountChanged)

public:
    ~WebFontLoader() override;
    static WebFontLoader &instance();
    static WebFontLoader *create(QQmlEngine *, QJSEngine *);

    // Where the font files are fetched from (--font-base, GLYPHWICK_FONT_BASE; default the
    // manifest's "base") and cached (--cache-dir; default under the standard cache location).
    void setFontBase(const QUrl &base);
    QUrl fontBase() const
    {
        // Without one, the manifest's "base" is the default.
        return m_fontBase.isEmpty() ? m_manifest.get().resolvedBase(m_fontBase) : m_fontBase;
    }
    void setCacheDir(const QString &dir) { m_cache.setRoot(dir); }
    QString cacheDir() const { return m_cache.dir(); } // the folder holding the font files
    FontFileCache fileCache() const { return m_cache.cache(); }
    QUrl explicitFontBase() const { return m_fontBase; } // empty: the manifest's
    // The family -> variant -> path manifest; default the shipped ":/assets/fontfiles.json".
    void setManifestPath(const QString &path) { m_manifest.setPath(path); }
    // Starts reading the manifest on another thread, so that it is ready when the first
    // card asks (the program calls it before it builds the window).
    void readManifestAhead() { m_manifest.readAhead(); }
    // The manifest as read ahead (or read now), for reads of the cache on other threads.
    std::shared_future<FontManifest> manifestAhead() const { return m_manifest.ahead(); }
    // Files of the cache read on another thread (cache file -> its bytes), served to the first
    // loads that need them; then their memory goes.
    void useCacheReadAhead(std::future<QHash<QString, QByteArray>> reads)
    {
        m_cache.useReadAhead(std::move(reads));
    }
    bool readingCacheAhead() const { return m_cache.readingAhead(); }
    // Files fetched before any card asks. One wave starts at once, the rest wait in the list's
    // order. What arrives is registered as if a card had asked for it; a card that asks
    // meanwhile joins the download under way. Once the cards have asked, what is still
    // waiting and no card wants is dropped. Files known already are left out.
    struct AheadFile
    {
        QString family;
        QString variant;
        QUrl url;
    };
    void fetchAhead(const QList<AheadFile> &files);
    // Off under QStandardPaths' test mode unless a font base was set, so tests never reach a
    // real host.
    bool networkEnabled() const
    {
        return m_networkEnabled >= 0 ? m_networkEnabled > 0 : !QStandardPaths::isTestModeEnabled();
    }

    // Registered font data kept at most (default 256 MiB, GLYPHWICK_FONT_MEMORY_MIB).
    void setMemoryBudget(qint64 bytes);
    qint64 memoryBudget() const { return m_faces.memoryBudget(); }
    // Its stall timeout, size cap and retry backoff.
    FontDownloader &downloader() { return m_downloader; }
    // Never unregistered: the base font (kept up to date by main) besides Bebas Neue.
    void setPinnedFamily(const QString &family);

    // Registers the shipped Bebas Neue and Roboto faces; once per loader.
    void registerShippedFonts();
    static bool isShippedFile(const QString &family, const QString &variant)
    {
        return ShippedFonts::contains(family, variant);
    }
    QStringList shippedFamilies() const { return m_manifest.shippedFamilies(); }
    // Counts the frames of `window` from its first, so that what its first cards ask for is
    // registered in the frame after the one that shows them, as at any later time, and not
    // before the window has shown anything. Other windows are watched from their first
    // font request on.
    void watchWindow(QQuickWindow *window) { m_batches.watchWindow(window); }

    Q_INVOKABLE bool isKnown(const QString &family) const { return m_manifest.contains(family); }
    // Files the family has, shipped ones included.
    QStringList variants(const QString &family) const { return m_manifest.variantsOf(family); }

    // Downloads queued or running and files read or fetched but not yet registered;
    // 0 once the requested fonts have settled.
    int pendingCount() const
    {
        return m_downloader.queuedCount() + m_downloader.activeCount() + m_copies.pendingCount()
            + m_batches.pendingCount();
    }
    qint64 registeredBytes() const { return m_faces.registeredBytes(); }
    bool isRegistered(const QString &family, const QString &variant) const;
    // The family name Qt knows a registered file by; empty when it is not registered.
    QString registeredFamily(const QString &family, const QString &variant) const;

    // What a WebFont draws with: the registered family name, the weight and the file's own
    // style name of the face that CSS matching chose once it is there, before that a face of
    // the family that is already registered, or the catalogue name when the system has a font
    // of that name, else no family (the default font).
    struct Resolved
    {
        QString family;
        int weight = 400;
        bool ready = false;
        QString styleName; // empty: chosen by weight and style
    };
    Resolved resolve(const QString &family, int weight, bool italic) const;

    // Whether the face for (family, weight, italic) is on its way, drawn, or not to be had
    // and why: what a preview says about itself.
    enum class Face
    {
        Loading,
        Drawn,
        Unavailable
    };
    enum class Why
    {
        None,
        Offline, // no connection to the font host (or no network allowed)
        DownloadFailed, // the host answered, but not with the file
        InvalidFile, // the bytes are no font Qt takes
        Unknown // the family or style is not in the manifest
    };
    struct Status
    {
        Face face = Face::Loading;
        Why why = Why::None;
    };
    Status status(const QString &family, int weight, bool italic) const;
    // Fetches the family's failed files again at once, whatever their backoff says.
    Q_INVOKABLE void retry(const QString &family);
    // A client wants the face for (family, weight, italic) until it detaches or is destroyed.
    // A deferred client is not on screen yet (a list's card built ahead of the scroll): its
    // file waits behind the files of clients on screen.
    void attach(QObject *client, const QString &family, int weight, bool italic, bool deferred = false);
    void detach(QObject *client);
    void setDeferred(QObject *client, bool deferred);

    // The bytes of one file of a family, to be copied into a project: from the disk cache, else
    // fetched (an earlier failure does not hold back what the user asked for), checked as
    // for drawing and then cached. `done` runs later on this thread, unless `context` is gone
    // by then, with the bytes, or with none and the reason.
    using FileCallback = FontBundleFetcher::FileCallback;
    void fetchFile(const QString &family, const QString &variant, QObject *context, FileCallback done);
    // The name of that file on the font host ("...-Regular.ttf"); empty when there is none.
    QString fileNameOf(const QString &family, const QString &variant) const;

    // Forgets every download, registration and client (the disk cache stays, its writes
    // finished): a fresh start for tests.
    void reset();
    // Returns once every fetched file handed to the disk cache is written.
    void waitForCacheWrites() { m_cache.waitForWrites(); }

Q_SIGNALS:
    void pendingCountChanged();
    void fontsChanged(); // after each batch of registrations and removals
    void statusChanged(); // a file failed or is being fetched again

private:
    WebFontLoader();

    enum class State
    {
        Idle,
        Fetching, // queued or downloading
        Loading, // read or fetched, its copy being written or waiting for its batch
        Registered,
        Failed
    };
    struct FileEntry
    {
        QString family;
        QString variant;
        QString path; // below the font base, or a resource path when shipped
        State state = State::Idle;
        Why failure = Why::None; // while Failed
        bool shipped = false;
    };

    static QString keyOf(const QString &family, const QString &variant)
    {
        return family + QLatin1Char('\n') + variant;
    }
    FileEntry *entryFor(const QString &family, const QString &variant);
    QUrl urlOf(const FileEntry &e) const { return FontManifest::fileUrl(fontBase(), e.path); }

    void start(FileEntry &e);
    // A file fetched ahead that no card asked for yet gets its entry, as if one had.
    void adoptFetchedAhead(const QString &key);
    void dropUnclaimedAhead();
    void onFetched(const QString &key, const QByteArray &data);
    void onFetchFailed(const QString &key, const QString &reason);
    // Has the copy of what `read` gives written off this thread; `load` waits for its batch
    // from then on.
    void prepareCopy(FontFrameBatches::Load load, FaceCopyWriter::Read read);
    void onCopyWritten(const QString &key);
    void fail(FileEntry &e, Why why, const QString &reason); // one debug line; retried after the backoff
    void restartFailed(FileEntry &e); // fetched again now, its backoff forgotten
    void scheduleRetries(); // the next failed file still drawn, when its backoff ends
    void retryDue();
    void noteStatusChange(); // statusChanged once the current event is done
    // Registers the loads asked for before frame `askedBefore` (by default all).
    void processBatch(quint64 askedBefore = std::numeric_limits<quint64>::max());
    bool enforceBudget(); // true when a face was unregistered
    void emitPendingIfChanged();
    void writeToCache(const QUrl &url, const QByteArray &data) { m_cache.write(url, data); }

    FontCacheStore m_cache;
    FontManifestSource m_manifest;
    FontDownloader m_downloader;
    FontFaceRegistry m_faces;
    FaceCopyWriter m_copies; // after the faces: its jobs end before their folder goes
    QHash<QString, FontFrameBatches::Load> m_preparing; // loads whose copy is being written
    FontFrameBatches m_batches;
    FontBundleFetcher m_bundleFiles { m_manifest, m_downloader, m_faces, [this] { return fontBase(); },
        [this](const QUrl &url, const QByteArray &data) { writeToCache(url, data); } };
    QUrl m_fontBase;
    int m_networkEnabled = -1; // -1: decide from the test mode
    SystemFamilyNames m_systemFamilies;

    FontFetchAhead m_fetchAhead { m_downloader };
    QString manifestPath(const QString &family, const QString &variant) const
    {
        return m_manifest.get().pathOf(family, variant);
    }
    bool m_shippedRegistered = false;

    QHash<QString, FileEntry> m_files;
    FontClients m_clients;
    QTimer m_retryTimer;
    bool m_statusNoted = false;
    int m_lastPending = 0;
};
