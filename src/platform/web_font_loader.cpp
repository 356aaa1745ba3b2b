#include "platform/web_font_loader.h"

#include "platform/font_data_check.h"
#include "platform/font_renamer.h"
#include "platform/font_variant_match.h"
#include "platform/log.h"
#include "util/background_reads.h"
#include "util/user_cache.h"

#include <QFile>
#include <QFileInfo>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QQuickWindow>
#include <QResource>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <algorithm>
#include <utility>

namespace {
constexpr int frameMs = 16;
constexpr int framedFallbackMs = 250;
const QString headingFamily = QStringLiteral("Bebas Neue");
const char framedProperty[] = "glyphwickFontBatches"; // the loader watches the window's frames

const struct
{
    const char *family;
    const char *variant;
    const char *file;
} shippedFonts[] = {
    { "Bebas Neue", "regular", "BebasNeue-Regular.otf" },
    { "Roboto", "regular", "Roboto-Regular.ttf" },
    { "Roboto", "italic", "Roboto-Italic.ttf" },
    { "Roboto", "300", "Roboto-Light.ttf" },
    { "Roboto", "500", "Roboto-Medium.ttf" },
    { "Roboto", "700", "Roboto-Bold.ttf" },
    { "Roboto", "700italic", "Roboto-BoldItalic.ttf" },
};

bool isShipped(const QString &family, const QString &variant)
{
    return std::any_of(std::cbegin(shippedFonts), std::cend(shippedFonts), [&](const auto &s) {
        return family == QLatin1String(s.family) && variant == QLatin1String(s.variant);
    });
}
} // namespace

WebFontLoader::WebFontLoader()
{
    m_clock.start();
    bool ok = false;
    const qint64 budgetMiB = qEnvironmentVariableIntValue("GLYPHWICK_FONT_MEMORY_MIB", &ok);
    if (ok && budgetMiB > 0)
        m_memoryBudget = budgetMiB * 1024 * 1024;
    const int idleFiles = qEnvironmentVariableIntValue("GLYPHWICK_FONT_IDLE_FILES", &ok);
    if (ok && idleFiles >= 0)
        m_maxIdleFiles = idleFiles;
    m_batchTimer.setSingleShot(true);
    connect(&m_batchTimer, &QTimer::timeout, this, [this] { processBatch(); });
    m_retryTimer.setSingleShot(true);
    connect(&m_retryTimer, &QTimer::timeout, this, &WebFontLoader::retryDue);
    connect(&m_downloader, &FontDownloader::fetched, this, &WebFontLoader::onFetched);
    connect(&m_downloader, &FontDownloader::failed, this, &WebFontLoader::onFetchFailed);
    m_cacheWrites.setMaxThreadCount(1);
}

WebFontLoader::~WebFontLoader()
{
    m_cacheWrites.waitForDone();
}

WebFontLoader &WebFontLoader::instance()
{
    static WebFontLoader l;
    return l;
}

WebFontLoader *WebFontLoader::create(QQmlEngine *, QJSEngine *engine)
{
    instance().m_jsEngine = engine;
    QJSEngine::setObjectOwnership(&instance(), QJSEngine::CppOwnership);
    return &instance();
}

void WebFontLoader::setFontBase(const QUrl &base)
{
    m_fontBase = base;
    if (m_networkEnabled < 0)
        m_networkEnabled = 1; // an explicit mirror is meant to be used, also under tests
}

QUrl WebFontLoader::fontBase() const
{
    if (m_fontBase.isEmpty())
        ensureManifest(); // its "base" is the default
    return m_manifest.resolvedBase(m_fontBase);
}

void WebFontLoader::setCacheDir(const QString &dir)
{
    m_cacheDir = dir;
}

QString WebFontLoader::cacheDir() const
{
    const QString root
        = m_cacheDir.isEmpty() ? userCacheFolder() : m_cacheDir;
    return root + QStringLiteral("/fonts");
}

void WebFontLoader::setManifestPath(const QString &path)
{
    m_manifestPath = path;
    m_manifestLoaded = false;
}

bool WebFontLoader::networkEnabled() const
{
    if (m_networkEnabled >= 0)
        return m_networkEnabled;
    return !QStandardPaths::isTestModeEnabled();
}

void WebFontLoader::setMemoryBudget(qint64 bytes)
{
    m_memoryBudget = bytes;
    if (enforceBudget())
        Q_EMIT fontsChanged();
}

void WebFontLoader::setPinnedFamily(const QString &family)
{
    m_pinnedFamily = family;
}

void WebFontLoader::readManifestAhead()
{
    if (m_manifestLoaded || m_manifestAhead.valid())
        return;
    m_manifestAheadPath = m_manifestPath;
    m_manifestAhead
        = BackgroundReads::run([path = m_manifestPath] { return FontManifest::read(path); }).share();
}

void WebFontLoader::readCacheAhead(std::function<QStringList()> firstFamilies)
{
    if (m_cacheAhead.valid() || !firstFamilies)
        return;
    std::shared_future<FontManifest> manifest = m_manifestAhead;
    if (!manifest.valid()) {
        ensureManifest();
        std::promise<FontManifest> ready;
        ready.set_value(m_manifest);
        manifest = ready.get_future().share();
    }
    const QStringList shipped = m_shipped.keys();
    m_cacheAhead = BackgroundReads::run(
        [manifest, explicitBase = m_fontBase, cache = fileCache(), shipped, firstFamilies] {
            QHash<QString, QByteArray> read;
            const FontManifest &m = manifest.get();
            const QUrl base = m.resolvedBase(explicitBase);
            for (const QString &family : firstFamilies()) {
                if (shipped.contains(family))
                    continue;
                // What a card asks for: the regular weight, upright.
                const QString path = m.pathOf(family, matchFontVariant(m.variantsOf(family), 400, false));
                if (path.isEmpty())
                    continue;
                const QUrl url = FontManifest::fileUrl(base, path);
                if (QByteArray bytes = cache.read(url); !bytes.isEmpty())
                    read.insert(cache.fileOf(url), std::move(bytes));
            }
            return read;
        });
}

void WebFontLoader::fetchAhead(int cards, const QString &listPath)
{
    if (!networkEnabled())
        return;
    QFile file(listPath);
    if (!file.open(QIODevice::ReadOnly))
        return;
    const QJsonObject list = QJsonDocument::fromJson(file.readAll()).object();
    // The manifest is still being read: the list carries the same base.
    const QUrl base = m_fontBase.isEmpty() ? QUrl(list.value(QLatin1String("base")).toString()) : m_fontBase;
    const FontFileCache cache = fileCache();
    const QJsonArray entries = list.value(QLatin1String("files")).toArray();
    QList<std::pair<QString, QUrl>> files;
    for (qsizetype i = 0; i < std::min<qsizetype>(cards, entries.size()); ++i) {
        const QJsonObject f = entries.at(i).toObject();
        const QString family = f.value(QLatin1String("family")).toString();
        const QString variant = f.value(QLatin1String("variant")).toString();
        const QString key = keyOf(family, variant);
        const QUrl url = FontManifest::fileUrl(base, f.value(QLatin1String("path")).toString());
        if (isShipped(family, variant) || m_files.contains(key) || m_fetchingAhead.contains(key)
            || cache.contains(url))
            continue;
        m_fetchingAhead.insert(key, { family, variant });
        m_aheadUnclaimed.insert(key);
        files.append({ key, url });
    }
    // The downloader starts the newest request first: past the first wave, the list is asked
    // for from its end, so that its files follow in order as downloads end.
    const qsizetype wave = std::min<qsizetype>(files.size(), FontDownloader::maxConcurrentDownloads);
    for (qsizetype i = 0; i < wave; ++i)
        m_downloader.fetch(files.at(i).first, files.at(i).second);
    for (qsizetype i = files.size() - 1; i >= wave; --i)
        m_downloader.fetch(files.at(i).first, files.at(i).second);
}

void WebFontLoader::ensureManifest() const
{
    if (m_manifestLoaded)
        return;
    m_manifestLoaded = true;
    if (m_manifestAhead.valid()) {
        FontManifest ahead = m_manifestAhead.get();
        m_manifestAhead = {};
        if (m_manifestAheadPath == m_manifestPath) {
            m_manifest = std::move(ahead);
            return;
        }
    }
    m_manifest = FontManifest::read(m_manifestPath);
}

QString WebFontLoader::manifestPath(const QString &family, const QString &variant) const
{
    ensureManifest();
    return m_manifest.pathOf(family, variant);
}

namespace {
// The bytes of a file built into the program. Stored uncompressed, they are used where they
// lie, for as long as the program runs: no copy, no new memory for Qt to keep.
QByteArray resourceBytes(const QString &path)
{
    const QResource resource(path);
    if (resource.isValid() && resource.compressionAlgorithm() == QResource::NoCompression)
        return QByteArray::fromRawData(reinterpret_cast<const char *>(resource.data()), resource.size());
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}
} // namespace

void WebFontLoader::registerShippedFonts()
{
    if (m_shippedRegistered)
        return;
    m_shippedRegistered = true;
    for (const auto &s : shippedFonts) {
        const QString family = QString::fromLatin1(s.family);
        const QString variant = QString::fromLatin1(s.variant);
        const QString path = QStringLiteral(":/assets/fonts/") + QLatin1String(s.file);
        const QByteArray data = resourceBytes(path);
        const int id = QFontDatabase::addApplicationFontFromData(data);
        const QStringList names = id >= 0 ? QFontDatabase::applicationFontFamilies(id) : QStringList();
        if (names.isEmpty()) {
            qCDebug(lcPlatform).noquote() << "shipped font not registered:" << path;
            continue;
        }
        m_shipped[family].insert(variant, path);
        FileEntry &e = m_files[keyOf(family, variant)];
        e.family = family;
        e.variant = variant;
        e.path = path;
        e.shipped = true;
        e.state = State::Registered;
        e.fontId = id;
        e.qtFamily = names.constFirst();
        e.styleNames = fontStyleNames(data);
        e.bytes = data.size();
        m_registeredBytes += e.bytes;
    }
}

bool WebFontLoader::isKnown(const QString &family) const
{
    ensureManifest();
    return m_manifest.contains(family) || m_shipped.contains(family);
}

bool WebFontLoader::requireFamily(const QString &family)
{
    if (isKnown(family))
        return true;
    if (QJSEngine *engine = m_jsEngine ? m_jsEngine.data() : qjsEngine(this))
        engine->throwError(QStringLiteral("unknown font family: ") + family);
    return false;
}

void WebFontLoader::requireKnownFamily(const QString &family) const
{
    if (!isKnown(family))
        throw UnknownFontFamily(family);
}

QStringList WebFontLoader::variants(const QString &family) const
{
    ensureManifest();
    QStringList list = m_manifest.variantsOf(family);
    for (const QString &v : m_shipped.value(family).keys()) {
        if (!list.contains(v))
            list.append(v);
    }
    return list;
}

int WebFontLoader::pendingCount() const
{
    return m_downloader.queuedCount() + m_downloader.activeCount() + int(m_pendingLoads.size());
}

bool WebFontLoader::isRegistered(const QString &family, const QString &variant) const
{
    const auto it = m_files.constFind(keyOf(family, variant));
    return it != m_files.cend() && it->state == State::Registered;
}

QString WebFontLoader::registeredFamily(const QString &family, const QString &variant) const
{
    const auto it = m_files.constFind(keyOf(family, variant));
    return it != m_files.cend() && it->state == State::Registered ? it->qtFamily : QString();
}

QString WebFontLoader::keyOf(const QString &family, const QString &variant)
{
    return family + QLatin1Char('\n') + variant;
}

WebFontLoader::FileEntry *WebFontLoader::entryFor(const QString &family, const QString &variant)
{
    const QString key = keyOf(family, variant);
    auto it = m_files.find(key);
    if (it != m_files.end())
        return &*it;
    const QString path = manifestPath(family, variant);
    if (path.isEmpty())
        return nullptr;
    FileEntry &e = m_files[key];
    e.family = family;
    e.variant = variant;
    e.path = path;
    return &e;
}

WebFontLoader::Resolved WebFontLoader::resolve(const QString &family, int weight, bool italic) const
{
    Resolved r { family, weight, false };
    const QString variant = matchFontVariant(variants(family), weight, italic);
    if (variant.isEmpty())
        return r;
    const auto it = m_files.constFind(keyOf(family, variant));
    if (it != m_files.cend() && it->state == State::Registered) {
        int w = weight;
        bool i = italic;
        parseFontVariant(variant, &w, &i);
        // The weight of the chosen face, so that Qt draws that face rather than synthesizing.
        return { it->qtFamily, w, true, registeredStyle(*it) };
    }
    // While another face arrives, a registered face of the family beats the fallback.
    for (const FileEntry &e : m_files) {
        if (e.family == family && e.state == State::Registered) {
            r.family = e.qtFamily;
            return r;
        }
    }
    if (!m_systemFamilies) {
        m_systemFamilies.emplace();
        for (const QString &name : QFontDatabase::families()) {
            // A family that more than one foundry makes is listed as "Family [Foundry]".
            const qsizetype foundry
                = name.endsWith(QLatin1Char(']')) ? name.lastIndexOf(QLatin1String(" [")) : -1;
            m_systemFamilies->insert((foundry > 0 ? name.left(foundry) : name).toLower());
        }
    }
    if (!m_systemFamilies->contains(family.toLower()))
        r.family.clear();
    return r;
}

WebFontLoader::Status WebFontLoader::status(const QString &family, int weight, bool italic) const
{
    const QString variant = matchFontVariant(variants(family), weight, italic);
    if (variant.isEmpty())
        return { Face::Unavailable, Why::Unknown };
    const auto it = m_files.constFind(keyOf(family, variant));
    if (it == m_files.cend())
        return { Face::Loading, Why::None };
    switch (it->state) {
    case State::Registered:
        return { Face::Drawn, Why::None };
    case State::Failed:
        return { Face::Unavailable, it->failure };
    case State::Idle:
        // Not cached and nothing may be fetched: it will not come.
        if (it->clients > 0 && !networkEnabled())
            return { Face::Unavailable, Why::Offline };
        return { Face::Loading, Why::None };
    case State::Fetching:
    case State::Loading:
        break;
    }
    return { Face::Loading, Why::None };
}

void WebFontLoader::retry(const QString &family)
{
    for (FileEntry &e : m_files) {
        if (e.family == family && e.state == State::Failed)
            restartFailed(e);
    }
    emitPendingIfChanged();
}

void WebFontLoader::restartFailed(FileEntry &e)
{
    m_downloader.forgetFailures(keyOf(e.family, e.variant));
    e.state = State::Idle;
    e.failure = Why::None;
    if (e.clients > 0)
        start(e);
    noteStatusChange();
}

void WebFontLoader::scheduleRetries()
{
    qint64 next = -1;
    for (const FileEntry &e : std::as_const(m_files)) {
        if (e.state != State::Failed || e.clients <= 0)
            continue;
        const qint64 in = m_downloader.retryIn(keyOf(e.family, e.variant));
        next = next < 0 ? in : qMin(next, in);
    }
    if (next < 0) {
        m_retryTimer.stop();
        return;
    }
    // A failure does not push back an earlier retry already set.
    if (!m_retryTimer.isActive() || m_retryTimer.remainingTime() > next)
        m_retryTimer.start(int(qMin<qint64>(next, std::numeric_limits<int>::max())));
}

void WebFontLoader::retryDue()
{
    for (FileEntry &e : m_files) {
        if (e.state == State::Failed && e.clients > 0)
            start(e); // only those whose backoff has ended go
    }
    scheduleRetries();
    emitPendingIfChanged();
}

void WebFontLoader::noteStatusChange()
{
    if (m_statusNoted)
        return;
    m_statusNoted = true;
    // One signal for a burst: with the network gone, every card on screen fails at once.
    QTimer::singleShot(0, this, [this] {
        m_statusNoted = false;
        Q_EMIT statusChanged();
    });
}

// Files of one family may share their weight and style (Thin and ExtraLight both at 250), and
// Qt then draws one face for both; their style names tell them apart. The name is the first
// of the file's own that Qt lists for the family, looked up when the face is first drawn, as
// Qt's font list is built for drawing anyway.
QString WebFontLoader::registeredStyle(const FileEntry &e)
{
    if (!e.styleNames.isEmpty()) {
        const QStringList listed = QFontDatabase::styles(e.qtFamily);
        const auto found = std::find_if(e.styleNames.cbegin(), e.styleNames.cend(),
            [&listed](const QString &name) { return listed.contains(name); });
        if (found != e.styleNames.cend())
            e.styleName = *found;
        e.styleNames.clear();
    }
    return e.styleName;
}

void WebFontLoader::attach(QObject *client, const QString &family, int weight, bool italic, bool deferred)
{
    detach(client);
    const QString variant = matchFontVariant(variants(family), weight, italic);
    FileEntry *e = variant.isEmpty() ? nullptr : entryFor(family, variant);
    if (!e)
        return;
    const QString key = keyOf(family, variant);
    m_clients.insert(client, { key, deferred });
    ++e->clients;
    if (m_aheadUnclaimed.contains(key)) {
        m_aheadUnclaimed.clear();
        QTimer::singleShot(0, this, &WebFontLoader::dropUnclaimedAhead);
    }
    if (deferred)
        ++e->deferredClients;
    e->lastUsed = ++m_tick;
    start(*e);
    emitPendingIfChanged();
}

void WebFontLoader::detach(QObject *client)
{
    const auto it = m_clients.find(client);
    if (it == m_clients.end())
        return;
    const QString key = it->key;
    const bool deferred = it->deferred;
    m_clients.erase(it);
    const auto fit = m_files.find(key);
    if (fit == m_files.end())
        return;
    FileEntry &e = *fit;
    --e.clients;
    if (deferred)
        --e.deferredClients;
    e.lastUsed = ++m_tick;
    if (e.state != State::Fetching)
        return;
    // Its items have left the screen before the download began: not worth fetching now.
    if (e.clients <= 0 && m_downloader.cancel(key)) {
        e.state = State::Idle;
        emitPendingIfChanged();
        return;
    }
    // Under way, it holds back the files of cards off screen only while a card on screen waits.
    m_downloader.setDeferred(key, e.clients <= 0 || isDeferred(e));
}

void WebFontLoader::setDeferred(QObject *client, bool deferred)
{
    const auto it = m_clients.find(client);
    if (it == m_clients.end() || it->deferred == deferred)
        return;
    it->deferred = deferred;
    const auto fit = m_files.find(it->key);
    if (fit == m_files.end())
        return;
    fit->deferredClients += deferred ? 1 : -1;
    // Come on screen while queued: now it goes before the files still waiting.
    if (fit->state == State::Fetching)
        m_downloader.fetch(it->key, urlOf(*fit), isDeferred(*fit));
}

void WebFontLoader::start(FileEntry &e)
{
    const QString key = keyOf(e.family, e.variant);
    switch (e.state) {
    case State::Registered:
    case State::Loading:
        return;
    case State::Fetching:
        m_downloader.fetch(key, urlOf(e), isDeferred(e)); // asked again: the newest request goes first
        return;
    case State::Failed:
        if (!m_downloader.mayRetry(key))
            return;
        e.failure = Why::None;
        noteStatusChange();
        break;
    case State::Idle:
        break;
    }
    const QUrl url = urlOf(e);
    if (!e.facePath.isEmpty() || fileCache().contains(url)) {
        e.state = State::Loading;
        m_pendingLoads.append({ key, {}, false, m_frames });
        scheduleBatch();
        return;
    }
    if (!networkEnabled())
        return;
    e.state = State::Fetching;
    m_downloader.fetch(key, url, isDeferred(e));
}

QUrl WebFontLoader::urlOf(const FileEntry &e) const
{
    return FontManifest::fileUrl(fontBase(), e.path);
}

// The first screen's cards are all built in one go: once one of them has asked for a file
// fetched ahead, the others have asked too when the event loop turns. A file still waiting
// that none of them wants came from a guess too large (samples of more lines, a larger size).
void WebFontLoader::dropUnclaimedAhead()
{
    for (auto it = m_fetchingAhead.begin(); it != m_fetchingAhead.end();) {
        const auto f = m_files.constFind(it.key());
        if ((f == m_files.cend() || f->clients <= 0) && m_downloader.cancel(it.key()))
            it = m_fetchingAhead.erase(it);
        else
            ++it;
    }
    emitPendingIfChanged();
}

void WebFontLoader::adoptFetchedAhead(const QString &key)
{
    const auto ahead = m_fetchingAhead.take(key);
    if (ahead.first.isEmpty() || m_files.contains(key))
        return;
    if (FileEntry *e = entryFor(ahead.first, ahead.second))
        e->state = State::Fetching;
}

void WebFontLoader::onFetched(const QString &key, const QByteArray &data)
{
    answerFileRequests(key, data, {});
    adoptFetchedAhead(key);
    const auto it = m_files.find(key);
    if (it != m_files.end() && it->state == State::Fetching) {
        it->state = State::Loading;
        // Due at the next frame: a file that arrives from the network is not what the frame
        // after a keystroke or a page change asked for, and each frame it waits shows the
        // fallback longer.
        m_pendingLoads.append({ key, data, true, m_frames > 0 ? m_frames - 1 : 0 });
        scheduleBatch();
    }
    // The host answers again: what failed for want of a network is worth asking for now.
    for (FileEntry &e : m_files) {
        if (e.state == State::Failed && e.failure == Why::Offline)
            restartFailed(e);
    }
    emitPendingIfChanged();
}

void WebFontLoader::onFetchFailed(const QString &key, const QString &reason)
{
    answerFileRequests(key, {}, reason);
    adoptFetchedAhead(key);
    if (const auto it = m_files.find(key); it != m_files.end())
        fail(*it, m_downloader.failedOffline(key) ? Why::Offline : Why::DownloadFailed, reason);
    emitPendingIfChanged();
}

void WebFontLoader::fail(FileEntry &e, Why why, const QString &reason)
{
    qCDebug(lcPlatform).noquote()
        << QStringLiteral("font download failed: %1 (%2): %3").arg(e.family, e.variant, reason);
    e.state = State::Failed;
    e.failure = why;
    scheduleRetries();
    noteStatusChange();
}

// At most one batch a frame: every registration makes Qt re-read each registered file and
// lay out all text again. With a window showing, a batch runs as a frame begins, so that
// no frame pays for two and the frames of a steady scroll each pay for about one; but not
// in the first frame after the request, which shows what the user did (a keystroke, a page)
// without waiting for fonts. The timer serves when no window draws.
void WebFontLoader::scheduleBatch()
{
    bool framed = false;
    for (QWindow *w : QGuiApplication::topLevelWindows()) {
        auto *qw = qobject_cast<QQuickWindow *>(w);
        // A watched window about to be shown counts too: its first frame is on the way.
        if (!qw || !(qw->isExposed() || (qw->isVisible() && qw->property(framedProperty).toBool())))
            continue;
        watchWindow(qw);
        qw->update();
        framed = true;
    }
    if (m_batchTimer.isActive())
        return;
    if (framed) {
        m_batchTimer.start(framedFallbackMs); // in case the window stops drawing
        return;
    }
    const qint64 since = m_clock.elapsed() - m_lastBatchAt;
    m_batchTimer.start(int(qBound<qint64>(0, frameMs - since, qint64(frameMs))));
}

void WebFontLoader::watchWindow(QQuickWindow *window)
{
    if (!window || window->property(framedProperty).toBool())
        return;
    window->setProperty(framedProperty, true);
    window->installEventFilter(this);
}

bool WebFontLoader::eventFilter(QObject *watched, QEvent *event)
{
    // A frame begins with a window's update request, or with its exposure: a window's first
    // frame is drawn as it is exposed. Only windows are watched, and a window being destroyed
    // is no longer a QQuickWindow: the type is checked before any cast.
    const bool frameEvent = event->type() == QEvent::UpdateRequest || event->type() == QEvent::Expose;
    if (!frameEvent || !watched->isWindowType())
        return QObject::eventFilter(watched, event);
    auto *window = static_cast<QWindow *>(watched);
    const bool frame = event->type() == QEvent::UpdateRequest || window->isExposed();
    if (!frame)
        return QObject::eventFilter(watched, event);
    ++m_frames;
    if (m_pendingLoads.isEmpty())
        return QObject::eventFilter(watched, event);
    // Only what waited a frame: the rest goes in the next one, so that in a steady scroll each
    // frame registers what the one before it asked for.
    const quint64 askedBefore = m_frames - 1;
    const bool due = std::any_of(m_pendingLoads.cbegin(), m_pendingLoads.cend(),
        [askedBefore](const PendingLoad &load) { return load.frame < askedBefore; });
    if (due) {
        m_batchTimer.stop();
        processBatch(askedBefore);
    }
    if (!m_pendingLoads.isEmpty()) {
        window->requestUpdate();
        if (!m_batchTimer.isActive())
            m_batchTimer.start(framedFallbackMs);
    }
    return QObject::eventFilter(watched, event);
}

void WebFontLoader::processBatch(quint64 askedBefore)
{
    m_lastBatchAt = m_clock.elapsed();
    const bool aheadPending = m_cacheAhead.valid();
    const qsizetype aheadLeft = m_readAhead.size();
    QList<PendingLoad> loads;
    for (PendingLoad &load : std::exchange(m_pendingLoads, {}))
        (load.frame < askedBefore ? loads : m_pendingLoads).append(std::move(load));
    bool changed = false;
    for (const PendingLoad &load : loads) {
        const auto it = m_files.find(load.key);
        if (it == m_files.end() || it->state != State::Loading)
            continue;
        FileEntry &e = *it;
        // Back after an unregistration: its copy is still there and is registered as it is.
        const bool reuse = !load.fromNetwork && !e.facePath.isEmpty() && QFile::exists(e.facePath);
        QByteArray data = reuse ? QByteArray() : load.fromNetwork ? load.data : readCached(e);
        if (!reuse && data.isEmpty()) { // damaged cache entry, already removed
            e.state = State::Idle;
            if (e.clients > 0)
                start(e);
            continue;
        }
        if (!reuse)
            e.facePath.clear();
        const int id = registerFace(e, data);
        if (id < 0) {
            if (load.fromNetwork) {
                const bool html = data.trimmed().startsWith('<');
                m_downloader.countFailure(load.key);
                fail(e, Why::InvalidFile,
                    QStringLiteral("not a font (%1 bytes%2)").arg(data.size()).arg(html ? ", HTML" : ""));
            } else {
                qCDebug(lcPlatform).noquote()
                    << QStringLiteral("cached font file unusable, fetching again: %1 (%2)")
                           .arg(e.family, e.variant);
                fileCache().remove(urlOf(e));
                e.state = State::Idle;
                if (e.clients > 0)
                    start(e);
            }
            continue;
        }
        e.state = State::Registered;
        e.fontId = id;
        if (!reuse) {
            e.styleName.clear();
            e.styleNames = fontStyleNames(data);
        }
        e.bytes = QFileInfo(e.facePath).size();
        e.lastUsed = ++m_tick;
        m_registeredBytes += e.bytes;
        changed = true;
        if (load.fromNetwork)
            writeToCache(urlOf(e), data);
    }
    // What was read ahead serves the first batches from the cache; then its memory goes.
    if (!aheadPending && m_readAhead.size() == aheadLeft)
        m_readAhead.clear();
    if (enforceBudget())
        changed = true;
    if (changed) {
        Q_EMIT fontsChanged();
        // Qt 6.4 does not redraw an idle window for a new application font.
        for (QWindow *w : QGuiApplication::topLevelWindows()) {
            if (auto *qw = qobject_cast<QQuickWindow *>(w))
                qw->update();
        }
    }
    emitPendingIfChanged();
}

int WebFontLoader::registerFace(FileEntry &e, const QByteArray &data)
{
    if (e.facePath.isEmpty()) {
        if (!m_faceDir) {
            m_faceDir = std::make_unique<QTemporaryDir>();
            if (!m_faceDir->isValid())
                qCWarning(lcPlatform).noquote() << "no folder for font files:" << m_faceDir->errorString();
        }
        const QString family = QStringLiteral("Glyphwick Face %1").arg(m_faces + 1);
        const QByteArray renamed = renamedFont(data, family);
        if (renamed.isEmpty() || !m_faceDir->isValid())
            return -1;
        QFile file(m_faceDir->filePath(QString::number(m_faces + 1) + QStringLiteral(".ttf")));
        if (!file.open(QIODevice::WriteOnly) || file.write(renamed) != renamed.size() || !file.flush()) {
            qCWarning(lcPlatform).noquote()
                << "font file not written:" << file.fileName() << file.errorString();
            file.remove();
            return -1;
        }
        ++m_faces;
        e.facePath = file.fileName();
        e.qtFamily = family;
    }
    const int id = QFontDatabase::addApplicationFont(e.facePath);
    // Qt must know the face by the name given to it, and by no other.
    if (id >= 0 && QFontDatabase::applicationFontFamilies(id) == QStringList { e.qtFamily })
        return id;
    if (id >= 0)
        QFontDatabase::removeApplicationFont(id);
    QFile::remove(e.facePath);
    e.facePath.clear();
    return -1;
}

bool WebFontLoader::enforceBudget()
{
    QList<FileEntry *> idle;
    for (FileEntry &e : m_files) {
        if (e.state == State::Registered && !e.shipped && e.clients <= 0 && e.family != m_pinnedFamily
            && e.family != headingFamily)
            idle.append(&e);
    }
    if (m_registeredBytes <= m_memoryBudget && idle.size() <= m_maxIdleFiles)
        return false;
    std::sort(idle.begin(), idle.end(),
        [](const FileEntry *a, const FileEntry *b) { return a->lastUsed < b->lastUsed; });
    qsizetype idleLeft = idle.size();
    bool removed = false;
    for (FileEntry *e : std::as_const(idle)) {
        if (m_registeredBytes <= m_memoryBudget && idleLeft <= m_maxIdleFiles)
            break;
        removed = true;
        --idleLeft;
        QFontDatabase::removeApplicationFont(e->fontId);
        m_registeredBytes -= e->bytes;
        e->fontId = -1;
        e->bytes = 0;
        e->state = State::Idle; // back from its copy when drawn again
    }
    return removed;
}

void WebFontLoader::emitPendingIfChanged()
{
    const int n = pendingCount();
    if (n == m_lastPending)
        return;
    m_lastPending = n;
    Q_EMIT pendingCountChanged();
}

QByteArray WebFontLoader::readCached(const FileEntry &e)
{
    const FontFileCache cache = fileCache();
    const QUrl url = urlOf(e);
    const QString file = cache.fileOf(url);
    if (m_cacheAhead.valid())
        m_readAhead = m_cacheAhead.get();
    if (const auto it = m_readAhead.find(file); it != m_readAhead.end()) {
        QByteArray bytes = std::move(*it);
        m_readAhead.erase(it);
        return bytes;
    }
    if (QByteArray bytes = cache.read(url); !bytes.isEmpty())
        return bytes;
    qCDebug(lcPlatform).noquote()
        << QStringLiteral("cached font file damaged, fetching again: %1 (%2)").arg(e.family, e.variant);
    cache.remove(url);
    return {};
}

QString WebFontLoader::fileNameOf(const QString &family, const QString &variant) const
{
    const QString path = manifestPath(family, variant);
    if (!path.isEmpty())
        return QUrl(path).fileName();
    return QFileInfo(m_shipped.value(family).value(variant)).fileName();
}

void WebFontLoader::fetchFile(
    const QString &family, const QString &variant, QObject *context, FileCallback done)
{
    const auto answer
        = [context = QPointer<QObject>(context), done](const QByteArray &data, const QString &error) {
              QTimer::singleShot(0, QCoreApplication::instance(), [=] {
                  if (context)
                      done(data, error);
              });
          };
    const QString path = manifestPath(family, variant);
    if (path.isEmpty()) {
        const QString resource = m_shipped.value(family).value(variant);
        if (resource.isEmpty())
            answer({}, QStringLiteral("no font file for %1 %2").arg(family, variant));
        else
            answer(resourceBytes(resource), {});
        return;
    }
    const QUrl url = FontManifest::fileUrl(fontBase(), path);
    const FontFileCache cache = fileCache();
    if (const QByteArray cached = cache.read(url); !cached.isEmpty()) {
        if (takesAsFont(cached)) {
            answer(cached, {});
            return;
        }
        cache.remove(url);
    }
    if (!networkEnabled()) {
        answer({}, QStringLiteral("%1 %2 is not in the cache and the network is off").arg(family, variant));
        return;
    }
    const QString key = keyOf(family, variant);
    m_fileRequests[key].append({ context, done, url });
    m_downloader.fetch(key, url);
    emitPendingIfChanged();
}

bool WebFontLoader::takesAsFont(const QByteArray &data)
{
    FileEntry probe;
    const int id = registerFace(probe, data);
    if (id < 0)
        return false;
    QFontDatabase::removeApplicationFont(id);
    QFile::remove(probe.facePath);
    return true;
}

void WebFontLoader::answerFileRequests(const QString &key, const QByteArray &data, const QString &error)
{
    const QList<FileRequest> requests = m_fileRequests.take(key);
    if (requests.isEmpty())
        return;
    QString reason = error;
    if (reason.isEmpty() && !takesAsFont(data)) {
        m_downloader.countFailure(key);
        reason = QStringLiteral("the file fetched is not a font (%1 bytes%2)")
                     .arg(data.size())
                     .arg(data.trimmed().startsWith('<') ? QStringLiteral(", HTML") : QString());
    }
    if (reason.isEmpty())
        writeToCache(requests.constFirst().url, data);
    for (const FileRequest &r : requests) {
        if (r.context)
            r.done(reason.isEmpty() ? data : QByteArray(), reason);
    }
}

void WebFontLoader::writeToCache(const QUrl &url, const QByteArray &data)
{
    m_cacheWrites.start([cache = fileCache(), url, data] {
        ProcessTuning::lowerThisThreadPriority();
        cache.write(url, data); // a failure is reported once a run by the cache
    });
}

void WebFontLoader::waitForCacheWrites()
{
    m_cacheWrites.waitForDone();
}

void WebFontLoader::reset()
{
    waitForCacheWrites();
    for (const QString &key : m_fileRequests.keys())
        answerFileRequests(key, {}, QStringLiteral("cancelled"));
    if (m_cacheAhead.valid())
        m_cacheAhead.get();
    m_readAhead.clear();
    m_fetchingAhead.clear();
    m_aheadUnclaimed.clear();
    m_batchTimer.stop();
    m_retryTimer.stop();
    m_pendingLoads.clear();
    m_downloader.clear();
    for (FileEntry &e : m_files) {
        e.clients = 0;
        e.deferredClients = 0;
        if (!e.shipped && e.fontId >= 0) {
            QFontDatabase::removeApplicationFont(e.fontId);
            m_registeredBytes -= e.bytes;
        }
    }
    m_files.removeIf([](const auto &it) { return !it.value().shipped; });
    m_clients.clear();
    m_manifestLoaded = false;
    Q_EMIT fontsChanged();
    emitPendingIfChanged();
}
