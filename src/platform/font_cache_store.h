#pragma once

#include "platform/font_file_cache.h"

#include <QByteArray>
#include <QHash>
#include <QString>
#include <QThreadPool>
#include <QUrl>

#include <future>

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
    // The checked bytes of `url`'s file; empty when missing or damaged (then removed).
    QByteArray read(const QUrl &url);
    // What was read ahead serves the first batches; once a batch took none of it, it goes.
    struct Mark
    {
        bool pending = false;
        qsizetype left = 0;
    };
    Mark mark() const { return { m_ahead.valid(), m_readAhead.size() }; }
    void dropReadAheadIfUnused(Mark before);
    void forgetReadAhead();

    void write(const QUrl &url, const QByteArray &data);
    // Returns once every write asked for has landed.
    void waitForWrites() { m_writes.waitForDone(); }

private:
    QString m_root;
    std::future<QHash<QString, QByteArray>> m_ahead;
    QHash<QString, QByteArray> m_readAhead;
    QThreadPool m_writes; // one thread: a later write of a URL lands after an earlier one
};
