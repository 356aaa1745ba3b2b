/*
 * Runs a queue of downloads over one network manager, with at most one entry for a key, queued or
 * running. A request goes from fetch() into the queue, pump() picks the next and start() connects
 * its reply; take() gathers the bytes and onFinished() judges the result, frees the slot and pumps
 * again. The slots look their entry up by key and compare the reply, so a late signal of a dropped
 * download finds nothing to change. Failures live in a table of their own, which informs the
 * caller but never blocks the queue.
 */
#include "platform/font_downloader.h"

#include <QCoreApplication>
#include <QNetworkAccessManager>
#include <QNetworkReply>

#include <algorithm>
#include <utility>

namespace {
constexpr qint64 maxBackoffMs = 3600 * 1000;
const char reasonProperty[] = "glyphwickFailReason";

// No answer from the host at all: the machine is offline, the name does not resolve, or
// something in between refuses the connection.
bool isNetworkError(QNetworkReply::NetworkError error)
{
    // A stalled transfer ends as OperationCanceledError, which is not listed, so a stall does not
    // count as being offline.
    switch (error) {
    case QNetworkReply::ConnectionRefusedError:
    case QNetworkReply::HostNotFoundError:
    case QNetworkReply::TimeoutError:
    case QNetworkReply::TemporaryNetworkFailureError:
    case QNetworkReply::NetworkSessionFailedError:
    case QNetworkReply::UnknownNetworkError:
    case QNetworkReply::ProxyConnectionRefusedError:
    case QNetworkReply::ProxyNotFoundError:
    case QNetworkReply::ProxyTimeoutError:
        return true;
    default:
        return false;
    }
}
} // namespace

FontDownloader::FontDownloader(QObject *parent)
    : QObject(parent)
    , m_nam(new QNetworkAccessManager(this))
{
    m_clock.start();
    // A body of no use is not kept: every download lands in memory and is checked first.
    m_nam->setRedirectPolicy(QNetworkRequest::NoLessSafeRedirectPolicy);
    // The manager's own thread must end while the application still runs: ended at exit with a
    // download under way, it left that download's connection behind.
    if (auto *app = QCoreApplication::instance()) {
        connect(app, &QCoreApplication::aboutToQuit, this, [this] {
            // The replies must be let go before their manager is deleted. With the manager null,
            // pump() starts nothing more, and a later fetch() merely queues.
            clear();
            delete std::exchange(m_nam, nullptr);
        });
    }
}

FontDownloader::~FontDownloader()
{
    // No reply may call back into this object while it is being destroyed.
    for (const Running &r : std::as_const(m_running)) {
        if (r.reply)
            r.reply->disconnect(this);
    }
}

void FontDownloader::fetch(const QString &key, const QUrl &url, bool deferred)
{
    // The entry keeps the URL of its first request; the new one is not taken over.
    if (const auto queued = findQueued(key); queued != m_queue.end())
        queued->order = ++m_order; // asked again: the newest request goes first
    else if (!m_running.contains(key))
        m_queue.append({ key, url, ++m_order, deferred });
    // Also pumps, so this starts the new request if a slot is free.
    setDeferred(key, deferred);
}

void FontDownloader::setDeferred(const QString &key, bool deferred)
{
    if (const auto running = m_running.find(key); running != m_running.end()) {
        running->deferred = deferred;
    } else if (const auto queued = findQueued(key); queued != m_queue.end()) {
        queued->deferred = deferred;
    } else {
        return;
    }
    pump(); // the link may be free for deferred requests now
}

QList<FontDownloader::Queued>::iterator FontDownloader::findQueued(const QString &key)
{
    return std::find_if(m_queue.begin(), m_queue.end(), [&key](const Queued &q) { return q.key == key; });
}

bool FontDownloader::cancel(const QString &key)
{
    return m_queue.removeIf([&key](const Queued &q) { return q.key == key; }) > 0;
}

void FontDownloader::countFailure(const QString &key)
{
    Failures &f = m_failures[key];
    ++f.count;
    f.offline = false;
    // With a first wait of 30 s the waits are 30, 60, 120 s and so on; the seventh is 32 minutes,
    // and the eighth would be 64 but is cut to the hour. The shift stops at 10 so that a long row
    // of failures cannot overflow it.
    f.retryAt = m_clock.elapsed() + qMin<qint64>(qint64(m_backoffMs) << qMin(f.count - 1, 10), maxBackoffMs);
}

bool FontDownloader::failedOffline(const QString &key) const
{
    const auto it = m_failures.constFind(key);
    return it != m_failures.cend() && it->offline;
}

qint64 FontDownloader::retryIn(const QString &key) const
{
    const auto it = m_failures.constFind(key);
    return it == m_failures.cend() ? 0 : qMax<qint64>(0, it->retryAt - m_clock.elapsed());
}

void FontDownloader::pump()
{
    if (!m_nam)
        return; // the application is ending
    while (m_running.size() < maxConcurrentDownloads && !m_queue.isEmpty()) {
        // A deferred entry compares as smaller than one that is not, whatever their order: of a
        // deferred request with order 9 and a plain one with order 3, the plain one wins.
        const auto newest
            = std::max_element(m_queue.begin(), m_queue.end(), [](const Queued &a, const Queued &b) {
                  return a.deferred != b.deferred ? a.deferred : a.order < b.order;
              });
        // A file nothing on screen waits for leaves the link to those that are waited for.
        const auto waitedFor = [](const Running &r) { return !r.deferred; };
        // If the best entry is deferred, so are all the others in the queue, and none of them may
        // start now.
        if (newest->deferred && std::any_of(m_running.cbegin(), m_running.cend(), waitedFor))
            return;
        // Copied out, since the erase invalidates the iterator.
        const Queued job = *newest;
        m_queue.erase(newest);
        start(job);
    }
}

void FontDownloader::start(const Queued &job)
{
    QNetworkRequest request(job.url);
    request.setTransferTimeout(m_stallTimeoutMs); // restarts with every byte: only a stall trips it
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);
    QNetworkReply *reply = m_nam->get(request);
    m_running.insert(job.key, { reply, job.deferred });
    ++m_started;
    const qint64 cap = m_maxFileSize;
    auto refuseIfLarge = [reply, cap](qint64 size) {
        if (size > cap && reply->isRunning()) {
            // Set before abort(), which can emit finished() before it returns: onFinished() reads
            // the reason from the reply. The isRunning() test above keeps a finished reply from
            // being aborted again.
            reply->setProperty(reasonProperty, QStringLiteral("larger than %1 bytes").arg(cap));
            reply->abort();
        }
    };
    const QString key = job.key;
    connect(reply, &QNetworkReply::metaDataChanged, this, [this, reply, key, refuseIfLarge, cap] {
        const QVariant length = reply->header(QNetworkRequest::ContentLengthHeader);
        if (!length.isValid())
            return;
        refuseIfLarge(length.toLongLong());
        // Looked up only now, because the refusal above may already have ended the download and
        // removed its entry.
        const auto it = m_running.find(key);
        if (it != m_running.end() && it->reply == reply && length.toLongLong() <= cap)
            it->body.reserve(length.toLongLong());
    });
    connect(reply, &QNetworkReply::downloadProgress, this,
        [refuseIfLarge](qint64 received, qint64) { refuseIfLarge(received); });
    connect(reply, &QNetworkReply::readyRead, this, [this, reply, key] { take(reply, key); });
    connect(reply, &QNetworkReply::finished, this, [this, reply, key] { onFinished(reply, key); });
}

void FontDownloader::take(QNetworkReply *reply, const QString &key)
{
    const auto it = m_running.find(key);
    // Bytes left in a reply that is no longer running are read by onFinished().
    if (it == m_running.end() || it->reply != reply || !reply->isRunning())
        return;
    const qint64 have = it->body.size();
    // One byte more than the cap may be taken, so that a body over it can be told from one that
    // just fits. With a cap of 100 and 90 bytes read, at most 11 more are taken.
    const qint64 more = qMin(reply->bytesAvailable(), m_maxFileSize + 1 - have);
    if (more <= 0)
        return; // over the cap: downloadProgress aborts it
    it->body.resize(have + more);
    const qint64 read = reply->read(it->body.data() + have, more);
    // Cuts the buffer back to what was really read; a failed read returns -1 and adds nothing.
    it->body.resize(have + qMax<qint64>(0, read));
}

void FontDownloader::onFinished(QNetworkReply *reply, const QString &key)
{
    // Deleted later, as this runs inside the reply's own signal.
    reply->deleteLater();
    const auto it = m_running.find(key);
    if (it == m_running.end() || it->reply != reply)
        return;
    QByteArray data = std::move(it->body);
    m_running.erase(it);
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    QString reason = reply->property(reasonProperty).toString();
    // The tests run from the most specific reason to the least, and the first one found stays. A
    // cancelled reply without a reason of its own has stalled: refusals set the property, and
    // clear() disconnects before it aborts.
    if (reason.isEmpty() && reply->error() == QNetworkReply::OperationCanceledError)
        reason = QStringLiteral("no data for %1 s").arg(m_stallTimeoutMs / 1000.0);
    // Status 0 means that no HTTP answer came; the reply's error is then left to tell why.
    if (reason.isEmpty() && status != 0 && status != 200)
        reason = QStringLiteral("HTTP status %1").arg(status);
    if (reason.isEmpty() && reply->error() != QNetworkReply::NoError)
        reason = reply->errorString();
    if (reason.isEmpty())
        data += reply->readAll();
    else
        data.clear();
    const QVariant length = reply->header(QNetworkRequest::ContentLengthHeader);
    if (reason.isEmpty() && length.isValid() && length.toLongLong() != data.size())
        reason = QStringLiteral("truncated body (%1 of %2 bytes)").arg(data.size()).arg(length.toLongLong());
    if (reason.isEmpty() && data.isEmpty())
        reason = QStringLiteral("empty body");
    if (reason.isEmpty() && data.size() > m_maxFileSize)
        reason = QStringLiteral("larger than %1 bytes").arg(m_maxFileSize);
    // The finished entry is already gone from m_running, so its slot can be filled before a
    // receiver of the signals below calls back in.
    pump();
    if (reason.isEmpty()) {
        Q_EMIT fetched(key, data);
    } else {
        countFailure(key);
        // Recorded before the signal, so that a receiver can ask failedOffline() and retryIn() at
        // once. An answer with a status, even an error, shows that the host was reached.
        m_failures[key].offline = status == 0 && isNetworkError(reply->error());
        Q_EMIT failed(key, reason);
    }
}

void FontDownloader::clear()
{
    // m_running is emptied first and each reply disconnected before its abort, so onFinished()
    // neither counts a failure nor starts the next download.
    for (const Running &r : std::exchange(m_running, {})) {
        if (r.reply) {
            r.reply->disconnect(this);
            r.reply->abort();
            r.reply->deleteLater();
        }
    }
    m_queue.clear();
    m_failures.clear();
    m_started = 0;
}
