#pragma once

#include <QElapsedTimer>
#include <QHash>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QUrl>

class QNetworkAccessManager;
class QNetworkReply;

// Fetches font files into memory: at most six at once, the newest request first, one download
// per key. A download fails when it stalls (no byte for the stall timeout), answers other than
// 200, ends short of its Content-Length, is empty or grows past the size cap (refused as soon
// as its length or its bytes say so). Each failure of a key doubles the wait before the caller
// should ask for it again, from the first backoff up to an hour. A redirect never goes from
// https to http. Whether the bytes are a font is the caller's to check: a file it cannot use
// it reports with countFailure(), which holds the key back like a failed download.
class FontDownloader : public QObject
{
    Q_OBJECT

public:
    static constexpr int maxConcurrentDownloads = 6;

    explicit FontDownloader(QObject *parent = nullptr);
    ~FontDownloader() override;

    void setStallTimeout(int ms) { m_stallTimeoutMs = ms; }
    void setMaxFileSize(qint64 bytes) { m_maxFileSize = bytes; }
    void setRetryBackoff(int firstMs) { m_backoffMs = firstMs; }

    // Queues `url` under `key`; asked again while queued, it moves to the front; while its
    // download runs, only its deferral changes. An earlier failure does not hold it back: see
    // retryIn(). A deferred request (for something not on screen yet) waits behind every other
    // and starts only while no download that is not deferred runs: until then the link is
    // theirs.
    void fetch(const QString &key, const QUrl &url, bool deferred = false);
    // Whether anything on screen waits for `key`, queued or running, without moving it in the
    // queue; nothing happens for a key neither queued nor running.
    void setDeferred(const QString &key, bool deferred);
    // Drops a queued request; false when there was none (its download may be running).
    bool cancel(const QString &key);
    // A failure of `key` that the caller found in its bytes (no font); no signal.
    void countFailure(const QString &key);
    // Milliseconds until `key` may be fetched again after its last failure; 0: now.
    qint64 retryIn(const QString &key) const;
    bool mayRetry(const QString &key) const { return retryIn(key) == 0; }
    // Whether the last failure of `key` was the network's (no connection to the host, no
    // name lookup, no route): nothing is known about the file itself then.
    bool failedOffline(const QString &key) const;
    // Forgets the failures of `key`: it may be fetched at once (a retry the user asked for,
    // or a host that answers again after the network was gone).
    void forgetFailures(const QString &key) { m_failures.remove(key); }

    int queuedCount() const { return int(m_queue.size()); }
    int activeCount() const { return int(m_running.size()); }
    int startedCount() const { return m_started; }

    // Aborts every download without a signal and forgets the queue, the failures and the count
    // of downloads started.
    void clear();

Q_SIGNALS:
    // Each download ends in exactly one of these, after the next queued one has started.
    void fetched(const QString &key, const QByteArray &data);
    void failed(const QString &key, const QString &reason);

private:
    struct Queued
    {
        QString key;
        QUrl url;
        quint64 order = 0;
        bool deferred = false;
    };
    struct Running
    {
        QPointer<QNetworkReply> reply;
        bool deferred = false; // nothing on screen waits for it
        // Read as it arrives into one buffer sized from the length the headers give: a reply
        // read only at its end holds the body in pieces and again whole, and a large file
        // (the colour emoji font is 25 MB) then took three times its size at once.
        QByteArray body;
    };
    struct Failures
    {
        int count = 0;
        qint64 retryAt = 0; // on m_clock
        bool offline = false;
    };

    QList<Queued>::iterator findQueued(const QString &key);
    void pump();
    void start(const Queued &job);
    void take(QNetworkReply *reply, const QString &key);
    void onFinished(QNetworkReply *reply, const QString &key);

    QNetworkAccessManager *m_nam = nullptr;
    QElapsedTimer m_clock;
    QList<Queued> m_queue;
    QHash<QString, Running> m_running;
    QHash<QString, Failures> m_failures;
    quint64 m_order = 0;
    int m_started = 0;
    int m_stallTimeoutMs = 30000;
    qint64 m_maxFileSize = 32 * 1024 * 1024;
    int m_backoffMs = 30000;
};
