#pragma once

#include <QObject>
#include <QPointer>
#include <QQmlEngine>

class QQuickItem;
class QQuickWindow;

// Tells when an item takes the keyboard's focus by Tab or Shift+Tab. Controls know it as
// visualFocus; a view that is not a control does not, and its ring would wait for a key.
// A view's focus rests on its current row, which is the item Qt tells of the reason: the
// Tab key is watched on the window instead.
//     TabFocusWatch { target: list; onTabbedIn: list.showCurrent() }
class TabFocusWatch : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QQuickItem *target READ target WRITE setTarget NOTIFY targetChanged)

public:
    explicit TabFocusWatch(QObject *parent = nullptr);

    QQuickItem *target() const;
    void setTarget(QQuickItem *target);

Q_SIGNALS:
    void targetChanged();
    void tabbedIn();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void watchWindow(QQuickWindow *window);

    QPointer<QQuickItem> m_target;
    QPointer<QQuickWindow> m_window;
    bool m_tabbing = false; // a Tab key is being delivered
};
