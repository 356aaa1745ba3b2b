#pragma once

#include <QElapsedTimer>
#include <QObject>
#include <QPointer>
#include <QTimer>

class QQuickWindow;

// Draws a window no more often than its screen refreshes. The basic render loop draws a frame
// for every update request, and where the swap does not wait for the display (software GL, a
// virtual X server) a scroll drew 100 to 150 frames a second, most of them never shown, each
// laying out and rendering the list again. A request that comes sooner than one refresh after
// the last frame is held back until then. GLYPHWICK_FRAME_PACING=0 turns it off.
class FramePacer : public QObject
{
    Q_OBJECT

public:
    explicit FramePacer(QQuickWindow *window);
    static void paceIfWanted(QQuickWindow *window);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    qint64 intervalNs() const;

    QPointer<QQuickWindow> m_window;
    QElapsedTimer m_clock;
    qint64 m_lastFrameNs = -1;
    QTimer m_held;
};
