#pragma once

#include <QHash>
#include <QObject>
#include <QString>

#include <optional>

// Who draws which file: each client (a WebFont) wants one file, by its key, at a time. A
// deferred client is not on screen yet (a list's card built ahead of the scroll).
class FontClients
{
public:
    // `client` wants the file of `key` from now on; detach() it first from what it wanted.
    void attach(QObject *client, const QString &key, bool deferred);
    // The key `client` wanted; nullopt when it wanted none.
    std::optional<QString> detach(QObject *client);
    // The key whose file's wait changes; nullopt when nothing changes.
    std::optional<QString> setDeferred(QObject *client, bool deferred);

    bool wanted(const QString &key) const { return m_counts.value(key).clients > 0; }
    // Wanted only by clients not on screen yet.
    bool deferredOnly(const QString &key) const
    {
        const Counts c = m_counts.value(key);
        return c.clients > 0 && c.deferred >= c.clients;
    }
    void clear();

private:
    struct Client
    {
        QString key;
        bool deferred = false;
    };
    struct Counts
    {
        int clients = 0;
        int deferred = 0;
    };
    QHash<QObject *, Client> m_clients;
    QHash<QString, Counts> m_counts;
};
