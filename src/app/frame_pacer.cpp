#include "app/frame_pacer.h"

#include <QCoreApplication>
#include <QEvent>
#include <QQuickWindow>
#include <QScreen>

FramePacer::FramePacer(QQuickWindow *window)
    : QObject(window)
    , m_window(window)
{
    m_clock.start();
    m_held.setSingleShot(true);
    m_held.setTimerType(Qt::PreciseTimer);
    // The held request itself, on time: asking the platform again would add its own delay.
    connect(&m_held, &QTimer::timeout, this, [this] {
        QEvent request(QEvent::UpdateRequest);
        if (m_window)
            QCoreApplication::sendEvent(m_window, &request);
    });
    window->installEventFilter(this);
}

void FramePacer::paceIfWanted(QQuickWindow *window)
{
    if (window && qEnvironmentVariable("GLYPHWICK_FRAME_PACING") != QLatin1String("0"))
        new FramePacer(window);
}

qint64 FramePacer::intervalNs() const
{
    const qreal hz = m_window && m_window->screen() ? m_window->screen()->refreshRate() : 0;
    return qint64(1e9 / (hz >= 20 ? hz : 60.0));
}

bool FramePacer::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() != QEvent::UpdateRequest || watched != m_window)
        return QObject::eventFilter(watched, event);
    const qint64 now = m_clock.nsecsElapsed();
    // Half a millisecond early still counts: timers wake in whole milliseconds.
    const qint64 wait = m_lastFrameNs < 0 ? 0 : m_lastFrameNs + intervalNs() - now - 500000;
    if (wait > 0) {
        if (!m_held.isActive())
            m_held.start(int((wait + 999999) / 1000000));
        return true; // delivered when the timer ends
    }
    m_lastFrameNs = now;
    return QObject::eventFilter(watched, event);
}
