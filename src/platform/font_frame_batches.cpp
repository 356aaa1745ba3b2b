#include "platform/font_frame_batches.h"

#include <QGuiApplication>
#include <QQuickWindow>

#include <algorithm>
#include <utility>

namespace {
constexpr int frameMs = 16;
constexpr int framedFallbackMs = 250;
const char framedProperty[] = "glyphwickFontBatches"; // the batches watch the window's frames
} // namespace

FontFrameBatches::FontFrameBatches()
{
    m_clock.start();
    m_timer.setSingleShot(true);
    connect(
        &m_timer, &QTimer::timeout, this, [this] { Q_EMIT batchDue(std::numeric_limits<quint64>::max()); });
}

void FontFrameBatches::add(Load load)
{
    m_pending.append(std::move(load));
    schedule();
}

QList<FontFrameBatches::Load> FontFrameBatches::takeDue(quint64 askedBefore)
{
    m_lastBatchAt = m_clock.elapsed();
    QList<Load> due;
    for (Load &load : std::exchange(m_pending, {}))
        (load.frame < askedBefore ? due : m_pending).append(std::move(load));
    return due;
}

void FontFrameBatches::clear()
{
    m_timer.stop();
    m_pending.clear();
}

void FontFrameBatches::schedule()
{
    bool framed = false;
    for (QWindow *w : QGuiApplication::topLevelWindows()) {
        auto *qw = qobject_cast<QQuickWindow *>(w);
        // A watched window about to be shown counts too: its first frame is on the way.
        if (!qw || !(qw->isExposed() || (qw->isVisible() && qw->property(framedProperty).toBool())))
            continue;
        watchWindow(qw);
        qw->update();
        framed = true;
    }
    if (m_timer.isActive())
        return;
    if (framed) {
        m_timer.start(framedFallbackMs); // in case the window stops drawing
        return;
    }
    const qint64 since = m_clock.elapsed() - m_lastBatchAt;
    m_timer.start(int(qBound<qint64>(0, frameMs - since, qint64(frameMs))));
}

void FontFrameBatches::watchWindow(QQuickWindow *window)
{
    if (!window || window->property(framedProperty).toBool())
        return;
    window->setProperty(framedProperty, true);
    window->installEventFilter(this);
}

bool FontFrameBatches::eventFilter(QObject *watched, QEvent *event)
{
    // A frame begins with a window's update request, or with its exposure: a window's first
    // frame is drawn as it is exposed. Only windows are watched, and a window being destroyed
    // is no longer a QQuickWindow: the type is checked before any cast.
    const bool frameEvent = event->type() == QEvent::UpdateRequest || event->type() == QEvent::Expose;
    if (!frameEvent || !watched->isWindowType())
        return QObject::eventFilter(watched, event);
    auto *window = static_cast<QWindow *>(watched);
    const bool frame = event->type() == QEvent::UpdateRequest || window->isExposed();
    if (!frame)
        return QObject::eventFilter(watched, event);
    ++m_frames;
    if (m_pending.isEmpty())
        return QObject::eventFilter(watched, event);
    // Only what waited a frame: the rest goes in the next one, so that in a steady scroll each
    // frame registers what the one before it asked for.
    const quint64 askedBefore = m_frames - 1;
    const bool due = std::any_of(m_pending.cbegin(), m_pending.cend(),
        [askedBefore](const Load &load) { return load.frame < askedBefore; });
    if (due) {
        m_timer.stop();
        Q_EMIT batchDue(askedBefore);
    }
    if (!m_pending.isEmpty()) {
        window->requestUpdate();
        if (!m_timer.isActive())
            m_timer.start(framedFallbackMs);
    }
    return QObject::eventFilter(watched, event);
}

void FontFrameBatches::redrawWindows()
{
    for (QWindow *w : QGuiApplication::topLevelWindows()) {
        if (auto *qw = qobject_cast<QQuickWindow *>(w))
            qw->update();
    }
}
