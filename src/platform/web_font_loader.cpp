/*
 * Runs a state machine for font files: each one is a FileEntry in m_files under its family and
 * variant, and goes from Idle through Fetching and Loading to Registered, or to Failed. attach()
 * records who wants a face and calls start(), which picks the source; the download and the writing
 * of the copy report back through signals, and processBatch() does the registering. Results come
 * later than the request, so handlers look the entry up again and check its state before they act.
 * resolve() and status() only read this state. Methods that may change the amount of outstanding
 * work end with emitPendingIfChanged().
 */
#include "platform/web_font_loader.h"

#include "platform/font_variant_match.h"
#include "platform/log.h"
#include "platform/shipped_fonts.h"
#include "util/file_bytes.h"

#include <QFileInfo>

#include <utility>

namespace {
const QString headingFamily = QStringLiteral("Bebas Neue");
} // namespace

WebFontLoader::WebFontLoader()
{
    // An unset or non-numeric variable leaves `ok` false and the default in force. The budget must
    // be above zero, while zero idle files is accepted. With 64 the budget is 64 * 1024 * 1024 =
    // 67108864 bytes, computed in 64 bits so that large values do not overflow an int.
    bool ok = false;
    const qint64 budgetMiB = qEnvironmentVariableIntValue("GLYPHWICK_FONT_MEMORY_MIB", &ok);
    if (ok && budgetMiB > 0)
        m_faces.setMemoryBudget(budgetMiB * 1024 * 1024);
    const int idleFiles = qEnvironmentVariableIntValue("GLYPHWICK_FONT_IDLE_FILES", &ok);
    if (ok && idleFiles >= 0)
        m_faces.setMaxIdleFaces(idleFiles);
    // Pins the heading family from the start, before a base font is known.
    setPinnedFamily({});
    connect(&m_batches, &FontFrameBatches::batchDue, this,
        [this](quint64 askedBefore) { processBatch(askedBefore); });
    // Single shot, because scheduleRetries() works out a new delay after each firing.
    m_retryTimer.setSingleShot(true);
    connect(&m_retryTimer, &QTimer::timeout, this, &WebFontLoader::retryDue);
    connect(&m_downloader, &FontDownloader::fetched, this, &WebFontLoader::onFetched);
    connect(&m_downloader, &FontDownloader::failed, this, &WebFontLoader::onFetchFailed);
    connect(&m_copies, &FaceCopyWriter::written, this, &WebFontLoader::onCopyWritten);
}

WebFontLoader::~WebFontLoader() = default;

WebFontLoader &WebFontLoader::instance()
{
    // Built on the first call, so the loader and its timers belong to the thread that makes that
    // call.
    static WebFontLoader l;
    return l;
}

WebFontLoader *WebFontLoader::create(QQmlEngine *, QJSEngine *)
{
    // Without this the QML engine would take ownership of what create() returns and delete an
    // object with static storage.
    QJSEngine::setObjectOwnership(&instance(), QJSEngine::CppOwnership);
    return &instance();
}

void WebFontLoader::setFontBase(const QUrl &base)
{
    m_fontBase = base;
    // Changes only the undecided value -1, so a choice already made stands.
    if (m_networkEnabled < 0)
        m_networkEnabled = 1; // an explicit mirror is meant to be used, also under tests
}

void WebFontLoader::setMemoryBudget(qint64 bytes)
{
    m_faces.setMemoryBudget(bytes);
    // A smaller budget takes effect at once. enforceBudget() sends no signal itself, so its
    // callers announce the removals.
    if (enforceBudget())
        Q_EMIT fontsChanged();
}

void WebFontLoader::setPinnedFamily(const QString &family)
{
    // The heading family goes into each list, so callers name only the base font and cannot unpin
    // the heading by accident.
    m_faces.setPinnedFamilies({ headingFamily, family });
}

void WebFontLoader::fetchAhead(const QList<AheadFile> &ahead)
{
    QList<FontFetchAhead::File> files;
    for (const AheadFile &f : ahead)
        files.append({ keyOf(f.family, f.variant), f.family, f.variant, f.url });
    // The test leaves out files that have an entry in whatever state, shipped ones included. Those
    // fetched here get no entry until a client attaches or the download ends.
    m_fetchAhead.fetch(files, [this](const QString &key) { return m_files.contains(key); });
}

void WebFontLoader::registerShippedFonts()
{
    if (m_shippedRegistered)
        return;
    m_shippedRegistered = true;
    for (const ShippedFonts::File &s : ShippedFonts::files()) {
        const QString key = keyOf(s.family, s.variant);
        // A face that was refused gets neither a manifest line nor an entry, so it is not offered
        // as a shipped variant.
        if (!m_faces.addShipped(key, s.family, ShippedFonts::bytes(s.resource))) {
            qCDebug(lcPlatform).noquote() << "shipped font not registered:" << s.resource;
            continue;
        }
        m_manifest.addShipped(s.family, s.variant, s.resource);
        FileEntry &e = m_files[key];
        e.family = s.family;
        e.variant = s.variant;
        e.path = s.resource;
        e.shipped = true;
        // Shipped files start out Registered, so start() returns at once for them and they are
        // neither looked up in the cache nor downloaded.
        e.state = State::Registered;
    }
}

bool WebFontLoader::isRegistered(const QString &family, const QString &variant) const
{
    const auto it = m_files.constFind(keyOf(family, variant));
    return it != m_files.cend() && it->state == State::Registered;
}

QString WebFontLoader::registeredFamily(const QString &family, const QString &variant) const
{
    const auto it = m_files.constFind(keyOf(family, variant));
    return it != m_files.cend() && it->state == State::Registered ? m_faces.registeredFamily(it.key())
                                                                  : QString();
}

// Finds the entry or creates an Idle one; null when the manifest has no path for the file. The
// pointer leads into m_files, so do not keep it across an insertion, which may move the entries.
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
        return { m_faces.registeredFamily(it.key()), w, true, m_faces.styleName(it.key()) };
    }
    // While another face arrives, a registered face of the family beats the fallback.
    for (auto f = m_files.cbegin(); f != m_files.cend(); ++f) {
        // Takes the first registered face in hash order, whatever its weight. `ready` stays false
        // and the weight stays as asked, so the caller can tell this from the real face.
        if (f->family == family && f->state == State::Registered) {
            r.family = m_faces.registeredFamily(f.key());
            return r;
        }
    }
    if (!m_systemFamilies.contains(family))
        r.family.clear();
    return r;
}

WebFontLoader::Status WebFontLoader::status(const QString &family, int weight, bool italic) const
{
    const QString variant = matchFontVariant(variants(family), weight, italic);
    if (variant.isEmpty())
        return { Face::Unavailable, Why::Unknown };
    const auto it = m_files.constFind(keyOf(family, variant));
    // The manifest has the file but nobody has asked for it yet, which counts as loading rather
    // than as a failure.
    if (it == m_files.cend())
        return { Face::Loading, Why::None };
    switch (it->state) {
    case State::Registered:
        return { Face::Drawn, Why::None };
    case State::Failed:
        return { Face::Unavailable, it->failure };
    case State::Idle:
        // Not cached and nothing may be fetched: it will not come.
        if (m_clients.wanted(it.key()) && !networkEnabled())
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
    // Restarting changes entries in place and inserts none, so the loop's iterators stay valid.
    for (FileEntry &e : m_files) {
        if (e.family == family && e.state == State::Failed)
            restartFailed(e);
    }
    emitPendingIfChanged();
}

void WebFontLoader::restartFailed(FileEntry &e)
{
    m_downloader.forgetFailures(keyOf(e.family, e.variant));
    // Idle rather than Failed, because start() would hold a Failed entry to mayRetry(). A file
    // nobody wants stays Idle until the next attach().
    e.state = State::Idle;
    e.failure = Why::None;
    if (m_clients.wanted(keyOf(e.family, e.variant)))
        start(e);
    noteStatusChange();
}

void WebFontLoader::scheduleRetries()
{
    // -1 means that no failed file is wanted. Otherwise `next` becomes the shortest wait: files
    // due in 8000 and 3000 ms give 3000. A timer with 2000 ms left is then kept, one with 5000 ms
    // left is restarted.
    qint64 next = -1;
    for (const FileEntry &e : std::as_const(m_files)) {
        if (e.state != State::Failed || !m_clients.wanted(keyOf(e.family, e.variant)))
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
        if (e.state == State::Failed && m_clients.wanted(keyOf(e.family, e.variant)))
            start(e); // only those whose backoff has ended go
    }
    // The timer has fired and is single shot, so files still in their backoff need it set again.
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
        // Cleared before the signal, so that a change caused by a receiver gets a signal of its
        // own instead of being swallowed.
        m_statusNoted = false;
        Q_EMIT statusChanged();
    });
}

void WebFontLoader::attach(QObject *client, const QString &family, int weight, bool italic, bool deferred)
{
    // A client holds one face at a time. Detaching first also means that a family or style without
    // a file leaves the client attached to nothing.
    detach(client);
    const QString variant = matchFontVariant(variants(family), weight, italic);
    FileEntry *e = variant.isEmpty() ? nullptr : entryFor(family, variant);
    if (!e)
        return;
    const QString key = keyOf(family, variant);
    // Must come before start(), which asks m_clients whether the file is wanted only by deferred
    // clients.
    m_clients.attach(client, key, deferred);
    // The sweep waits for the event loop, so that other clients attaching in the same turn are
    // recorded first and their files are not dropped.
    if (m_fetchAhead.claim(key))
        QTimer::singleShot(0, this, &WebFontLoader::dropUnclaimedAhead);
    m_faces.setInUse(key, true);
    start(*e);
    emitPendingIfChanged();
}

void WebFontLoader::detach(QObject *client)
{
    const std::optional<QString> key = m_clients.detach(client);
    const auto fit = key ? m_files.find(*key) : m_files.end();
    // Reached when the client was attached to nothing, or when its entry is gone after reset().
    if (fit == m_files.end())
        return;
    // Asked after the client has been removed, so true means that another client still needs the
    // file.
    const bool wanted = m_clients.wanted(*key);
    m_faces.setInUse(*key, wanted);
    // A file already Loading is left to finish: processBatch() registers it even if nobody wants
    // it any more, and the budget decides later whether it stays.
    if (fit->state != State::Fetching)
        return;
    // Its items have left the screen before the download began: not worth fetching now.
    if (!wanted && m_downloader.cancel(*key)) {
        fit->state = State::Idle;
        emitPendingIfChanged();
        return;
    }
    // Under way, it holds back the files of cards off screen only while a card on screen waits.
    m_downloader.setDeferred(*key, !wanted || m_clients.deferredOnly(*key));
}

void WebFontLoader::setDeferred(QObject *client, bool deferred)
{
    // What is passed on is the state of all the file's clients together, not `deferred` itself:
    // another client on screen keeps the file from being treated as deferred.
    const std::optional<QString> key = m_clients.setDeferred(client, deferred);
    const auto fit = key ? m_files.find(*key) : m_files.end();
    // Come on screen while queued: now it goes before the files still waiting.
    if (fit != m_files.end() && fit->state == State::Fetching)
        m_downloader.fetch(*key, urlOf(*fit), m_clients.deferredOnly(*key));
}

// Tries the cheapest source first: a copy left from an earlier registration, then the disk cache,
// then the network. Calling it again is harmless, as Registered and Loading entries return at
// once.
void WebFontLoader::start(FileEntry &e)
{
    const QString key = keyOf(e.family, e.variant);
    switch (e.state) {
    case State::Registered:
    case State::Loading:
        return;
    case State::Fetching:
        m_downloader.fetch(
            key, urlOf(e), m_clients.deferredOnly(key)); // asked again: the newest request goes first
        return;
    case State::Failed:
        // While the backoff lasts the entry stays Failed with its reason, even if a new client
        // attaches; the retry timer comes back to it.
        if (!m_downloader.mayRetry(key))
            return;
        e.failure = Why::None;
        noteStatusChange();
        break;
    case State::Idle:
        break;
    }
    const QUrl url = urlOf(e);
    // Back after an unregistration: its copy is still there and is registered as it is.
    if (m_faces.hasCopy(key)) {
        // Needs no writing, so the load skips prepareCopy() and goes straight to the batches.
        // processBatch() then finds no written result for the key and registers the existing copy.
        e.state = State::Loading;
        m_batches.add({ key, {}, false, m_batches.frames() });
        return;
    }
    if (fileCache().contains(url)) {
        // Set before the work is handed over, because processBatch() discards a load whose entry
        // is not Loading.
        e.state = State::Loading;
        prepareCopy({ key, {}, false, m_batches.frames() }, m_cache.reader(url));
        return;
    }
    // An Idle entry stays Idle here, which status() reports as Offline as long as a client wants
    // it.
    if (!networkEnabled())
        return;
    e.state = State::Fetching;
    m_downloader.fetch(key, url, m_clients.deferredOnly(key));
}

void WebFontLoader::dropUnclaimedAhead()
{
    // Runs after the clients have attached; keeps the files that have an entry and a client.
    m_fetchAhead.dropUnwanted(
        [this](const QString &key) { return m_files.contains(key) && m_clients.wanted(key); });
    emitPendingIfChanged();
}

void WebFontLoader::adoptFetchedAhead(const QString &key)
{
    const auto ahead = m_fetchAhead.take(key);
    if (ahead.first.isEmpty() || m_files.contains(key))
        return;
    // Marked Fetching so that the state check in onFetched() accepts the data that has just come.
    // If a client asked meanwhile, its entry already exists and is left alone.
    if (FileEntry *e = entryFor(ahead.first, ahead.second))
        e->state = State::Fetching;
}

void WebFontLoader::onFetched(const QString &key, const QByteArray &data)
{
    // One download can serve both a fetchFile() caller and the drawing of the face, so the bundle
    // fetcher is told whatever happens to the entry below.
    m_bundleFiles.downloadEnded(key, data, {});
    adoptFetchedAhead(key);
    const auto it = m_files.find(key);
    if (it != m_files.end() && it->state == State::Fetching) {
        it->state = State::Loading;
        // Due at the next frame: a file that arrives from the network is not what the frame
        // after a keystroke or a page change asked for, and each frame it waits shows the
        // fallback longer.
        const quint64 frames = m_batches.frames();
        // The load is dated one frame back: at frame 7 it counts as asked in frame 6. Frame 0
        // stays 0, since subtracting from an unsigned zero would wrap to the largest value. The
        // lambda holds its own QByteArray, which keeps the bytes alive while they are read on
        // another thread.
        prepareCopy({ key, data, true, frames > 0 ? frames - 1 : 0 }, [data] { return bytesDevice(data); });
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
    m_bundleFiles.downloadEnded(key, {}, reason);
    adoptFetchedAhead(key);
    if (const auto it = m_files.find(key); it != m_files.end())
        fail(*it, m_downloader.failedOffline(key) ? Why::Offline : Why::DownloadFailed, reason);
    emitPendingIfChanged();
}

void WebFontLoader::fail(FileEntry &e, Why why, const QString &reason)
{
    qCDebug(lcPlatform).noquote()
        << QStringLiteral("font download failed: %1 (%2): %3").arg(e.family, e.variant, reason);
    // Must be set before scheduleRetries(), which looks only at Failed entries. The downloader
    // must know of the failure by then too, as the delay comes from it.
    e.state = State::Failed;
    e.failure = why;
    scheduleRetries();
    noteStatusChange();
}

void WebFontLoader::prepareCopy(FontFrameBatches::Load load, FaceCopyWriter::Read read)
{
    // Copied out first, because `load` is moved from on the next line. The load is stored before
    // the write is asked for, so that onCopyWritten() finds it.
    const QString key = load.key;
    m_preparing.insert(key, std::move(load));
    m_copies.write(key, m_faces.reserveCopy(), std::move(read));
}

void WebFontLoader::onCopyWritten(const QString &key)
{
    // Due from now on, as of the frame it was asked in: a copy written at once keeps the pace
    // of the frames, one written later goes in the next batch.
    m_batches.add(m_preparing.take(key));
    emitPendingIfChanged();
}

void WebFontLoader::processBatch(quint64 askedBefore)
{
    const QList<FontFrameBatches::Load> loads = m_batches.takeDue(askedBefore);
    bool changed = false;
    for (const FontFrameBatches::Load &load : loads) {
        // Empty when the load came from an earlier copy, which needed no writing.
        const std::optional<FaceCopyWriter::Result> copy = m_copies.take(load.key);
        const auto it = m_files.find(load.key);
        // The entry can have gone or changed state while the copy was written; the finished copy
        // then has no taker and is discarded.
        if (it == m_files.end() || it->state != State::Loading) {
            FaceCopyWriter::discard(copy);
            continue;
        }
        FileEntry &e = *it;
        // None read (a damaged cache entry, already removed), or an earlier copy gone since.
        const bool noData
            = copy ? copy->outcome == FaceCopyWriter::Outcome::NoData : !m_faces.hasCopy(load.key);
        // Without a copy written for it, its earlier copy is registered again.
        const bool added = !noData
            && (copy ? copy->outcome == FaceCopyWriter::Outcome::Written
                        && m_faces.addCopy(load.key, e.family, copy->copy)
                     : m_faces.add(load.key, e.family, {}));
        // Data from the network that is no usable font counts as a failed download, so it waits
        // for its backoff instead of being fetched again at once. The test for '<' serves only the
        // log line.
        if (!added && load.fromNetwork && !noData) {
            const bool html = load.data.trimmed().startsWith('<');
            // Before fail(), which reads the retry delay from the downloader.
            m_downloader.countFailure(load.key);
            fail(e, Why::InvalidFile,
                QStringLiteral("not a font (%1 bytes%2)").arg(load.data.size()).arg(html ? ", HTML" : ""));
            continue;
        }
        if (!added) {
            // An earlier copy that has merely gone is no fault of the cached file, so nothing is
            // logged: `copy` is empty and `noData` is true.
            if (!load.fromNetwork && (copy || !noData))
                qCDebug(lcPlatform).noquote()
                    << QStringLiteral("cached font file %1, fetching again: %2 (%3)")
                           .arg(noData ? "damaged" : "unusable", e.family, e.variant);
            // Otherwise start() would find the same unusable file in the cache and load it again
            // instead of going to the network.
            if (!noData)
                fileCache().remove(urlOf(e));
            // start() ignores Loading entries, so the state has to go back first.
            e.state = State::Idle;
            if (m_clients.wanted(load.key))
                start(e);
            continue;
        }
        e.state = State::Registered;
        changed = true;
        // Written only after registration succeeded, so a download that was refused does not get
        // into the cache here.
        if (load.fromNetwork)
            writeToCache(urlOf(e), load.data);
    }
    // What was read ahead serves the first copies from the cache; then its memory goes.
    m_cache.dropReadAheadIfUnused();
    // Checked once, after the whole batch is in, so that additions and removals share a single
    // fontsChanged.
    if (enforceBudget())
        changed = true;
    if (changed) {
        Q_EMIT fontsChanged();
        FontFrameBatches::redrawWindows();
    }
    emitPendingIfChanged();
}

bool WebFontLoader::enforceBudget()
{
    const QStringList removed = m_faces.enforceBudget();
    for (const QString &key : removed) {
        // Idle sends the next start() to the copy that is still held, without a download.
        if (const auto it = m_files.find(key); it != m_files.end())
            it->state = State::Idle; // back from its copy when drawn again
    }
    return !removed.isEmpty();
}

void WebFontLoader::emitPendingIfChanged()
{
    const int n = pendingCount();
    if (n == m_lastPending)
        return;
    // Stored before the signal, so that a receiver that leads back here does not cause a second
    // one for the same count.
    m_lastPending = n;
    Q_EMIT pendingCountChanged();
}

QString WebFontLoader::fileNameOf(const QString &family, const QString &variant) const
{
    const QString path = manifestPath(family, variant);
    if (!path.isEmpty())
        return QUrl(path).fileName();
    // A shipped file without a manifest path takes its name from its resource. An empty resource
    // gives an empty name.
    return QFileInfo(m_manifest.shippedResource(family, variant)).fileName();
}

void WebFontLoader::fetchFile(
    const QString &family, const QString &variant, QObject *context, FileCallback done)
{
    // Makes no entry in m_files, so asking for a file's bytes does not by itself register the
    // face. The result comes back through onFetched() or onFetchFailed(), which pass it to
    // m_bundleFiles.
    m_bundleFiles.fetch(
        keyOf(family, variant), family, variant, fileCache(), networkEnabled(), context, done);
    emitPendingIfChanged();
}

void WebFontLoader::reset()
{
    waitForCacheWrites();
    m_bundleFiles.cancelAll(QStringLiteral("cancelled"));
    m_cache.forgetReadAhead();
    m_fetchAhead.clear();
    // The copy jobs write into the folder of m_faces, so they are cleared before the faces are
    // removed.
    m_copies.clear();
    m_preparing.clear();
    m_batches.clear();
    m_retryTimer.stop();
    m_downloader.clear();
    m_faces.removeAll();
    // Shipped entries stay, as m_shippedRegistered remains true and registerShippedFonts() would
    // not add them again.
    m_files.removeIf([](const auto &it) { return !it.value().shipped; });
    m_clients.clear();
    m_manifest.forget();
    // Sent after everything is cleared, so that receivers calling resolve() see the fresh state.
    // Clients have to attach again.
    Q_EMIT fontsChanged();
    emitPendingIfChanged();
}
