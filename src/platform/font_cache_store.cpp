#include "platform/font_cache_store.h"

#include "util/user_cache.h"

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
    if (!m_ahead.valid())
        m_ahead = std::move(reads);
}

QByteArray FontCacheStore::read(const QUrl &url)
{
    const FontFileCache files = cache();
    const QString file = files.fileOf(url);
    if (m_ahead.valid())
        m_readAhead = m_ahead.get();
    if (const auto it = m_readAhead.find(file); it != m_readAhead.end()) {
        QByteArray bytes = std::move(*it);
        m_readAhead.erase(it);
        return bytes;
    }
    if (QByteArray bytes = files.read(url); !bytes.isEmpty())
        return bytes;
    files.remove(url);
    return {};
}

void FontCacheStore::dropReadAheadIfUnused(Mark before)
{
    if (!before.pending && m_readAhead.size() == before.left)
        m_readAhead.clear();
}

void FontCacheStore::forgetReadAhead()
{
    if (m_ahead.valid())
        m_ahead.get();
    m_readAhead.clear();
}

void FontCacheStore::write(const QUrl &url, const QByteArray &data)
{
    m_writes.start([files = cache(), url, data] {
        files.write(url, data); // a failure is reported once a run by the cache
    });
}
