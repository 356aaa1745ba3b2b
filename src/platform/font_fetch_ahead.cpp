#include "platform/font_fetch_ahead.h"

#include "platform/font_downloader.h"

#include <algorithm>

void FontFetchAhead::fetch(const QList<File> &ahead, const std::function<bool(const QString &key)> &known)
{
    QList<std::pair<QString, QUrl>> files;
    for (const File &f : ahead) {
        if (known(f.key) || m_fetching.contains(f.key))
            continue;
        m_fetching.insert(f.key, { f.family, f.variant });
        m_unclaimed.insert(f.key);
        files.append({ f.key, f.url });
    }
    // The downloader starts the newest request first: past the first wave, the list is asked
    // for from its end, so that its files follow in order as downloads end.
    const qsizetype wave = std::min<qsizetype>(files.size(), FontDownloader::maxConcurrentDownloads);
    for (qsizetype i = 0; i < wave; ++i)
        m_downloader.fetch(files.at(i).first, files.at(i).second);
    for (qsizetype i = files.size() - 1; i >= wave; --i)
        m_downloader.fetch(files.at(i).first, files.at(i).second);
}

bool FontFetchAhead::claim(const QString &key)
{
    if (!m_unclaimed.contains(key))
        return false;
    m_unclaimed.clear();
    return true;
}

// The first screen's cards are all built in one go: once one of them has asked for a file
// fetched ahead, the others have asked too when the event loop turns. A file still waiting
// that none of them wants came from a guess too large (samples of more lines, a larger size).
void FontFetchAhead::dropUnwanted(const std::function<bool(const QString &key)> &wanted)
{
    for (auto it = m_fetching.begin(); it != m_fetching.end();) {
        if (!wanted(it.key()) && m_downloader.cancel(it.key()))
            it = m_fetching.erase(it);
        else
            ++it;
    }
}

void FontFetchAhead::clear()
{
    m_fetching.clear();
    m_unclaimed.clear();
}
