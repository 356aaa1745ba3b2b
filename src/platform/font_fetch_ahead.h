#pragma once

#include <QHash>
#include <QList>
#include <QSet>
#include <QString>
#include <QUrl>

#include <functional>
#include <utility>

class FontDownloader;

// Files downloaded before any card asks for them (the first screen's, while the window is
// built). One wave starts at once, the rest wait in the list's order. Once a card has asked
// for one of them, those still waiting that no card wants are dropped.
class FontFetchAhead
{
public:
    explicit FontFetchAhead(FontDownloader &downloader)
        : m_downloader(downloader)
    { }

    struct File
    {
        QString key;
        QString family;
        QString variant;
        QUrl url;
    };
    // Starts the files not `known` yet.
    void fetch(const QList<File> &files, const std::function<bool(const QString &key)> &known);
    // A card asks for `key`: true for its first claim of a file fetched ahead, after which
    // dropUnwanted() is due once the event loop turns.
    bool claim(const QString &key);
    // Cancels the files still queued that are not `wanted`.
    void dropUnwanted(const std::function<bool(const QString &key)> &wanted);
    // The family and variant of the file of `key` if it was fetched ahead; it is no longer.
    std::pair<QString, QString> take(const QString &key) { return m_fetching.take(key); }
    void clear();

private:
    FontDownloader &m_downloader;
    QHash<QString, std::pair<QString, QString>> m_fetching; // key -> family, variant
    QSet<QString> m_unclaimed; // until a card asks for one of them
};
