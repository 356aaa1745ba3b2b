/*
 * Keeps two tables in step, one from client to the key it wants and one from key to its numbers of
 * clients and deferred clients, so that questions about a key need no walk over the clients.
 */
#include "platform/font_clients.h"

void FontClients::attach(QObject *client, const QString &key, bool deferred)
{
    m_clients.insert(client, { key, deferred });
    Counts &c = m_counts[key];
    ++c.clients;
    if (deferred)
        ++c.deferred;
}

std::optional<QString> FontClients::detach(QObject *client)
{
    const auto it = m_clients.find(client);
    if (it == m_clients.end())
        return std::nullopt;
    // Copied because erase() ends the entry, while its key and flag are still needed for the
    // counts.
    const Client gone = *it;
    m_clients.erase(it);
    const auto c = m_counts.find(gone.key);
    if (c != m_counts.end()) {
        --c->clients;
        if (gone.deferred)
            --c->deferred;
        if (c->clients <= 0)
            m_counts.erase(c);
    }
    return gone.key;
}

std::optional<QString> FontClients::setDeferred(QObject *client, bool deferred)
{
    const auto it = m_clients.find(client);
    if (it == m_clients.end() || it->deferred == deferred)
        return std::nullopt;
    it->deferred = deferred;
    m_counts[it->key].deferred += deferred ? 1 : -1;
    return it->key;
}

void FontClients::clear()
{
    m_clients.clear();
    m_counts.clear();
}
