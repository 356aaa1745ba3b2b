#pragma once

#include <QRect>
#include <QString>

class QWindow;

// Where the window was when it was last closed: its normal (not maximised) geometry and
// whether it was maximised, in a small file of its own beside the preference store, so the
// store keeps exactly the keys it always had. A place no screen shows any more is not used.
class WindowPlacement
{
public:
    explicit WindowPlacement(QString path);
    // "window.ini" beside the preference store.
    static QString besideStore();

    // Moves and sizes `window` as it was; false (and nothing changed) without a usable place.
    bool restore(QWindow *window) const;
    // The size restore() gives a window (a maximised one's, its screen's available area);
    // empty without a usable place.
    QSize restoredSize() const;
    // Follows `window` from now on and writes its place when the application quits.
    void keep(QWindow *window);
    void save(const QRect &normalGeometry, bool maximized) const;

    // The stored place moved onto the screens' available areas: the same when wholly on one,
    // else shrunk and moved onto the screen it touches most; empty when it touches none.
    static QRect fitted(const QRect &stored, const QList<QRect> &screens);

private:
    QString m_path;
};
