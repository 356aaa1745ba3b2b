/*
 * Emits tabbedIn when the target item gains active focus through Tab or Backtab rather than by
 * other means. A filter on the target's window raises m_tabbing at the key press, and the focus
 * handler reads it.
 */
#include "presentation/tab_focus_watch.h"

#include <QKeyEvent>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTimer>

TabFocusWatch::TabFocusWatch(QObject *parent)
    : QObject(parent)
{ }

QQuickItem *TabFocusWatch::target() const
{
    return m_target;
}

void TabFocusWatch::setTarget(QQuickItem *target)
{
    if (m_target == target)
        return;
    if (m_target)
        disconnect(m_target, nullptr, this, nullptr);
    m_target = target;
    // Called directly for the present window, since windowChanged reports only later moves.
    watchWindow(target ? target->window() : nullptr);
    if (m_target) {
        connect(m_target, &QQuickItem::windowChanged, this, &TabFocusWatch::watchWindow);
        connect(m_target, &QQuickItem::activeFocusChanged, this, [this](bool focused) {
            if (focused && m_tabbing)
                Q_EMIT tabbedIn();
        });
    }
    Q_EMIT targetChanged();
}

void TabFocusWatch::watchWindow(QQuickWindow *window)
{
    if (m_window == window)
        return;
    if (m_window)
        m_window->removeEventFilter(this);
    m_window = window;
    if (m_window)
        m_window->installEventFilter(this);
}

bool TabFocusWatch::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_window && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if ((key == Qt::Key_Tab || key == Qt::Key_Backtab) && !m_tabbing) {
            // The focus moves while the key is delivered, right after this filter.
            m_tabbing = true;
            // A zero timer fires once control is back in the event loop, after the press is
            // delivered, so a later click does not count as tabbing.
            QTimer::singleShot(0, this, [this] { m_tabbing = false; });
        }
    }
    return QObject::eventFilter(watched, event);
}
