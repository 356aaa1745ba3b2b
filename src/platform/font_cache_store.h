#pragma once

#include "platform/font_file_cache.h"

#include <QByteArray>
#include <QHash>
#include <QIODevice>
#include <QString>
#include <QThreadPool>
#include <QUrl>

#include <atomic>
#include <functional>
#include <future>
#include <memory>

// The loader's side of the disk cache: reads served first from what was read ahead on another
// thread, writes done off this thread in the order asked. Each write syncs two files to the
// disk, which took from one to over two hundred milliseconds on a busy disk, and the file is
// already drawn from memory.
class FontCacheStore
{
public:
    FontCacheStore();
    ~FontCacheStore();

    // The folder above the font files' (--cache-dir); empty: the standard cache location.
    void setRoot(const QString &root) { m_root = root; }
    QString dir() const;
    FontFileCache cache() const { return FontFileCache(dir()); }

    // Files read ahead (cache file -> its checked bytes), for the first reads.
    void useReadAhead(std::future<QHash<QString, QByteArray>> reads);
    bool readingAhead() const { return m_ahead.valid(); }
    // Opens the checked bytes of `url`'s file, on any thread: what was read ahead (waiting for
    // it), else the file once checked; null when missing or damaged (then removed).
    std::function<std::unique_ptr<QIODevice>()> reader(const QUrl &url) const;
    // What was read ahead serves the first reads; once it is there and no read took any of it
    // since the call before, it goes (its memory once the readers handed it are done).
    void dropReadAheadIfUnused();
    void forgetReadAhead();

    void write(const QUrl &url, const QByteArray &data);
    // Returns once every write asked for has landed.
    void waitForWrites() { m_writes.waitForDone(); }

private:
    QString m_root;
    std::shared_future<QHash<QString, QByteArray>> m_ahead;
    std::shared_ptr<std::atomic<qint64>> m_served = std::make_shared<std::atomic<qint64>>(0);
    struct Mark
    {
        bool ready = false;
        qint64 served = 0;
    };
    Mark m_mark; // at the call before
    QThreadPool m_writes; // one thread: a later write of a URL lands after an earlier one
};
