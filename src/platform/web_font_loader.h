#pragma once

#include "platform/font_downloader.h"
#include "platform/font_file_cache.h"
#include "platform/font_manifest.h"

#include <QElapsedTimer>
#include <QFont>
#include <QHash>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QQmlEngine>
#include <QSet>
#include <QThreadPool>
#include <QTimer>
#include <QUrl>

#include <memory>

#include <functional>
#include <future>
#include <limits>
#include <optional>
#include <stdexcept>

class QQuickWindow;
class QTemporaryDir;

// Thrown by WebFontLoader::requireKnownFamily for a family outside the manifest.
class UnknownFontFamily : public std::runtime_error
{
public:
    explicit UnknownFontFamily(const QString &family)
        : std::runtime_error("unknown font family: " + family.toStdString())
        , m_family(family)
    { }
    QString family() const { return m_family; }

private:
    QString m_family;
};

// Draws catalogue families from Google Fonts files fetched on demand and cached on disk.
// Items (WebFont) attach to the face they need; the loader finds its file in the manifest
// (FontManifest), reads it from the disk cache (FontFileCache) or has it fetched
// (FontDownloader), checks that Qt takes it as a font, caches what was fetched and registers
// it with QFontDatabase in batches, at most one batch a frame. Registered data stays under a
// memory budget: files no item has drawn for the longest time are unregistered and come back
// from disk when needed.
//
// Every file is registered as a copy of its own, in a folder that lives as long as the
// program, under a family name of its own ("Glyphwick Face N"). Qt 6.4 keys what it keeps of
// a face (FreeType faces, font engines, the scene graph's glyph caches) by the face's file
// name, and a font registered from memory is named by its slot, which the next registration
// reuses once a font is removed: text would then draw the removed file's glyphs, read through
// the other file's glyph indices. A file name and a family name that no other file ever has
// cannot lead to another file's face, before or after a removal.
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
    QUrl fontBase() const;
    void setCacheDir(const QString &dir);
    QString cacheDir() const; // the folder holding the font files
    // The family -> variant -> path manifest; default the shipped ":/assets/fontfiles.json".
    void setManifestPath(const QString &path);
    // Starts reading the manifest on another thread, so that it is ready when the first
    // card asks (the program calls it before it builds the window).
    void readManifestAhead();
    // Starts reading, on another thread, the cached files of the first screen: the regular
    // style of each family that `firstFamilies` names (it is called on that thread). The
    // first cards' fonts are then ready when they ask.
    void readCacheAhead(std::function<QStringList()> firstFamilies);
    // Starts downloading the first screen's files before its cards exist: those of the first
    // `cards` entries of the list at `listPath` (the regular style of the shipped catalogue's
    // first families, with the shipped manifest's paths) that are neither shipped nor cached.
    // One wave starts at once, the rest wait in the list's order. What arrives is registered
    // as if a card had asked for it; a card that asks meanwhile joins the download under way.
    // Once the cards have asked, what is still waiting and no card wants is dropped.
    void fetchAhead(int cards, const QString &listPath = QStringLiteral(":/assets/firstfiles.json"));
    // Off under QStandardPaths' test mode unless a font base was set, so tests never reach a
    // real host.
    bool networkEnabled() const;

    // Registered font data kept at most (default 256 MiB, GLYPHWICK_FONT_MEMORY_MIB).
    void setMemoryBudget(qint64 bytes);
    qint64 memoryBudget() const { return m_memoryBudget; }
    // Its stall timeout, size cap and retry backoff.
    FontDownloader &downloader() { return m_downloader; }
    // Never unregistered: the base font (kept up to date by main) besides Bebas Neue.
    void setPinnedFamily(const QString &family);

    // Registers the shipped Bebas Neue and Roboto faces; once per loader.
    void registerShippedFonts();
    // Counts the frames of `window` from its first, so that what its first cards ask for is
    // registered in the frame after the one that shows them, as at any later time, and not
    // before the window has shown anything. Other windows are watched from their first
    // font request on.
    void watchWindow(QQuickWindow *window);

    Q_INVOKABLE bool isKnown(const QString &family) const;
    // For QML callers that must refuse an unknown family: throws a catchable JS error.
    Q_INVOKABLE bool requireFamily(const QString &family);
    // The same for C++ callers ("getFont failed: " + e.what()).
    void requireKnownFamily(const QString &family) const;
    QStringList variants(const QString &family) const; // files the family has, shipped ones included

    // Downloads queued or running and files read or fetched but not yet registered;
    // 0 once the requested fonts have settled.
    int pendingCount() const;
    qint64 registeredBytes() const { return m_registeredBytes; }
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
    using FileCallback = std::function<void(const QByteArray &data, const QString &error)>;
    void fetchFile(const QString &family, const QString &variant, QObject *context, FileCallback done);
    // The name of that file on the font host ("...-Regular.ttf"); empty when there is none.
    QString fileNameOf(const QString &family, const QString &variant) const;

    // Forgets every download, registration and client (the disk cache stays, its writes
    // finished): a fresh start for tests.
    void reset();
    // Returns once every fetched file handed to the disk cache is written.
    void waitForCacheWrites();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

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
        Loading, // read or fetched, waiting for its batch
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
        int fontId = -1;
        QString qtFamily; // the family name of its own, once registered
        QString facePath; // the renamed copy that Qt reads, kept for the next registration
        // The file's style name as Qt lists it, found on first use from the naming table's
        // candidates (cleared once looked up).
        mutable QString styleName;
        mutable QStringList styleNames;
        qint64 bytes = 0;
        int clients = 0;
        int deferredClients = 0;
        quint64 lastUsed = 0;
    };
    struct PendingLoad
    {
        QString key;
        QByteArray data; // empty: read from the disk cache
        bool fromNetwork = false;
        quint64 frame = 0; // the window frames begun when it was asked for
    };

    void ensureManifest() const;
    static QString registeredStyle(const FileEntry &e);
    static QString keyOf(const QString &family, const QString &variant);
    FileEntry *entryFor(const QString &family, const QString &variant);
    QUrl urlOf(const FileEntry &e) const;
    FontFileCache fileCache() const { return FontFileCache(cacheDir()); }
    QByteArray readCached(const FileEntry &e);

    void start(FileEntry &e);
    // A file fetched ahead that no card asked for yet gets its entry, as if one had.
    void adoptFetchedAhead(const QString &key);
    void dropUnclaimedAhead();
    void onFetched(const QString &key, const QByteArray &data);
    void onFetchFailed(const QString &key, const QString &reason);
    void fail(FileEntry &e, Why why, const QString &reason); // one debug line; retried after the backoff
    void restartFailed(FileEntry &e); // fetched again now, its backoff forgotten
    void scheduleRetries(); // the next failed file still drawn, when its backoff ends
    void retryDue();
    void noteStatusChange(); // statusChanged once the current event is done
    void scheduleBatch();
    // Registers the loads asked for before frame `askedBefore` (by default all).
    void processBatch(quint64 askedBefore = std::numeric_limits<quint64>::max());
    bool enforceBudget(); // true when a file was unregistered
    // Registers the file from its renamed copy (written from `data` when missing); the font id or -1.
    int registerFace(FileEntry &e, const QByteArray &data);
    void emitPendingIfChanged();
    // Whether Qt takes `data` as a font, tried exactly as registerFace() does; nothing is kept.
    bool takesAsFont(const QByteArray &data);
    void answerFileRequests(const QString &key, const QByteArray &data, const QString &error);
    // Off this thread, in the order asked: each cache write syncs two files to the disk, which
    // took from one to over two hundred milliseconds on a busy disk, and the file is already
    // drawn from memory.
    void writeToCache(const QUrl &url, const QByteArray &data);

    FontDownloader m_downloader;
    QPointer<QJSEngine> m_jsEngine; // the engine that last asked for the singleton
    QUrl m_fontBase;
    QString m_cacheDir;
    QString m_manifestPath { QStringLiteral(":/assets/fontfiles.json") };
    int m_networkEnabled = -1; // -1: decide from the test mode
    qint64 m_memoryBudget = 256 * 1024 * 1024;
    // Registered files that no item draws, kept at most (default 8, GLYPHWICK_FONT_IDLE_FILES):
    // every registration makes Qt re-read all registered files and lay out every text again,
    // so each one kept makes every later registration slower.
    int m_maxIdleFiles = 8;
    quint64 m_frames = 0; // frames begun in the windows the loader watches
    // The families the system has (lower-cased), listed once: Qt asks fontconfig for a name
    // it lacks whenever its font cache was cleared, so on every registration, and its own
    // check substitutes the name through fontconfig on every call; each costs about a
    // millisecond, and a card asks for a family the system mostly lacks.
    mutable std::optional<QSet<QString>> m_systemFamilies;
    QString m_pinnedFamily;

    mutable bool m_manifestLoaded = false;
    mutable FontManifest m_manifest;
    mutable std::shared_future<FontManifest> m_manifestAhead;
    std::future<QHash<QString, QByteArray>> m_cacheAhead;
    QHash<QString, QByteArray> m_readAhead; // cache file -> its checked bytes
    QHash<QString, std::pair<QString, QString>>
        m_fetchingAhead; // key -> family, variant; fetched before any card asked
    QSet<QString> m_aheadUnclaimed; // keys fetched ahead, until a card asks for one of them
    mutable QString m_manifestAheadPath;
    QString manifestPath(const QString &family, const QString &variant) const;
    QHash<QString, QHash<QString, QString>> m_shipped; // family -> variant -> resource
    bool m_shippedRegistered = false;

    QThreadPool m_cacheWrites; // one thread: a later write of a URL lands after an earlier one
    std::unique_ptr<QTemporaryDir> m_faceDir;
    int m_faces = 0; // renamed copies written

    QHash<QString, FileEntry> m_files;
    struct FileRequest
    {
        QPointer<QObject> context;
        FileCallback done;
        QUrl url;
    };
    QHash<QString, QList<FileRequest>> m_fileRequests; // download key -> who waits for its bytes
    struct Client
    {
        QString key;
        bool deferred = false;
    };
    QHash<QObject *, Client> m_clients;
    static bool isDeferred(const FileEntry &e) { return e.clients > 0 && e.deferredClients >= e.clients; }
    QList<PendingLoad> m_pendingLoads;
    QTimer m_batchTimer;
    QTimer m_retryTimer;
    bool m_statusNoted = false;
    QElapsedTimer m_clock;
    qint64 m_lastBatchAt = -1000;
    quint64 m_tick = 0;
    qint64 m_registeredBytes = 0;
    int m_lastPending = 0;
};
