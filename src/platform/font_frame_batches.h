#pragma once

#include <QByteArray>
#include <QElapsedTimer>
#include <QList>
#include <QObject>
#include <QString>
#include <QTimer>

#include "util/time_share.h"

#include <limits>

class QQuickWindow;

// The font files waiting to be registered, handed out in batches paced by the frames of the
// windows: at most one batch a frame, as a frame begins, and only what the frame before it
// asked for. Every registration makes Qt clear its font cache and lay out every text of every
// window again at the next frame: no frame pays for two, and the first frame after a request
// shows what the user did (a keystroke, a page) without waiting for fonts. The batches and
// the re-layouts they cause are held to a twentieth of the window thread's time (a first
// burst at once, for the first screen): in a long scroll, a batch takes in what a few frames
// brought. A timer serves when no window draws.
class FontFrameBatches : public QObject
{
    Q_OBJECT

public:
    struct Load
    {
        QString key;
        QByteArray data; // empty: read from the disk cache
        bool fromNetwork = false;
        quint64 frame = 0; // the window frames begun when it was asked for
    };

    FontFrameBatches();

    // Counts the frames of `window` from its first, so that what its first cards ask for is
    // registered in the frame after the one that shows them, as at any later time, and not
    // before the window has shown anything. Other windows are watched from the first load on.
    void watchWindow(QQuickWindow *window);
    // Frames begun in the windows watched.
    quint64 frames() const { return m_frames; }

    // Queues `load`; batchDue() follows at the next frame that may take it.
    void add(Load load);
    int pendingCount() const { return int(m_pending.size()); }
    // Loads taken out but left for the next batch, due as they were.
    void putBack(const QList<Load> &loads);
    // The loads asked for before frame `askedBefore`, taken out of the queue.
    QList<Load> takeDue(quint64 askedBefore);
    void clear();

    // Qt 6.4 does not redraw an idle window for a new application font.
    static void redrawWindows();

Q_SIGNALS:
    void batchDue(quint64 askedBefore);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void schedule();
    // Emits batchDue() if the time share allows it, else arms the timer for when it will.
    void tryBatch(quint64 askedBefore);

    QList<Load> m_pending;
    QTimer m_timer;
    QElapsedTimer m_clock;
    qint64 m_lastBatchAt = -1000;
    quint64 m_frames = 0;
    TimeShare m_share;
    bool m_layoutOwed = false; // a batch ran: the next synchronisation lays every text out again
    QElapsedTimer m_sync;
};
