/*
 * Hands out the font cache's reads as functions and queues its writes on a pool of one thread.
 * Both take their FontFileCache when asked for, so a later setRoot() does not redirect them.
 */
#include "platform/font_cache_store.h"

#include "util/file_bytes.h"
#include "util/user_cache.h"

#include <QFile>

#include <utility>

FontCacheStore::FontCacheStore()
{
    m_writes.setMaxThreadCount(1);
}

FontCacheStore::~FontCacheStore()
{
    m_writes.waitForDone();
}

QString FontCacheStore::dir() const
{
    const QString root = m_root.isEmpty() ? userCacheFolder() : m_root;
    return root + QStringLiteral("/fonts");
}

void FontCacheStore::useReadAhead(std::future<QHash<QString, QByteArray>> reads)
{
    // The first read-ahead stays until it is dropped or forgotten; one offered meanwhile is
    // ignored.
    if (!m_ahead.valid())
        m_ahead = reads.share();
}

std::function<std::unique_ptr<QIODevice>()> FontCacheStore::reader(const QUrl &url) const
{
    // Captured by value, so the function still works after m_ahead is dropped; the counter is
    // shared, so its reads still show in m_served.
    return [files = cache(), url, ahead = m_ahead, served = m_served]() -> std::unique_ptr<QIODevice> {
        if (ahead.valid()) {
            const QHash<QString, QByteArray> &read = ahead.get();
            if (const auto it = read.constFind(files.fileOf(url)); it != read.cend()) {
                ++*served;
                return bytesDevice(*it);
            }
        }
        // Checked and then streamed: a colour emoji file is tens of megabytes.
        if (const QString path = files.checkedFile(url); !path.isEmpty()) {
            auto file = std::make_unique<QFile>(path);
            if (file->open(QIODevice::ReadOnly))
                return file;
        }
        files.remove(url);
        return nullptr;
    };
}

void FontCacheStore::dropReadAheadIfUnused()
{
    // With the read-ahead ready and counts of 3, 5 and 5 at three calls, the first finds no ready
    // mark, the second sees 5 against 3, and the third sees 5 against 5 and drops it.
    const Mark before = std::exchange(m_mark,
        { m_ahead.valid() && m_ahead.wait_for(std::chrono::seconds(0)) == std::future_status::ready,
            m_served->load() });
    if (before.ready && m_mark.served == before.served)
        m_ahead = {};
}

void FontCacheStore::forgetReadAhead()
{
    if (m_ahead.valid())
        m_ahead.wait();
    m_ahead = {};
    // Cleared so that the next read-ahead is not measured against the old one's mark.
    m_mark = {};
}

void FontCacheStore::write(const QUrl &url, const QByteArray &data)
{
    m_writes.start([files = cache(), url, data] {
        files.write(url, data); // a failure is reported once a run by the cache
    });
}
