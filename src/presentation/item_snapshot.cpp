/*
 * Grabs a picture of a Qt Quick item asynchronously and offers it by URL, keeping the previous
 * picture until the new one is ready.
 */
#include "presentation/item_snapshot.h"

#include <QQuickItem>
#include <QQuickItemGrabResult>
#include <QQuickWindow>

ItemSnapshot::ItemSnapshot(QObject *parent)
    : QObject(parent)
{ }

ItemSnapshot::~ItemSnapshot() = default;

bool ItemSnapshot::take(QQuickItem *item)
{
    if (!item || !item->window() || item->width() <= 0 || item->height() <= 0)
        return false;
    m_pending = item->grabToImage();
    if (!m_pending)
        return false;
    // Captured raw, for comparison only: a shared pointer held by the result's own connection
    // would keep that result alive.
    QQuickItemGrabResult *pending = m_pending.data();
    connect(pending, &QQuickItemGrabResult::ready, this, [this, pending] {
        if (m_pending.data() != pending)
            return; // cleared or replaced meanwhile
        // Kept alive: the picture behind url() lives as long as its result.
        m_result = std::exchange(m_pending, {});
        Q_EMIT urlChanged();
        Q_EMIT taken();
    });
    return true;
}

void ItemSnapshot::clear()
{
    // Drops a grab still under way too; url() never showed it, so that alone needs no signal.
    m_pending.reset();
    if (!m_result)
        return;
    m_result.reset();
    Q_EMIT urlChanged();
}

QUrl ItemSnapshot::url() const
{
    return m_result ? m_result->url() : QUrl();
}
