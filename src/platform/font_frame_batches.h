#pragma once

#include <QByteArray>
#include <QElapsedTimer>
#include <QList>
#include <QObject>
#include <QString>
#include <QTimer>

#include <limits>

class QQuickWindow;

// The font files waiting to be registered, handed out in batches paced by the frames of the
// windows: at most one batch a frame, as a frame begins, and only what the frame before it
// asked for. Every registration has fontconfig read its file, and after a removal Qt reads
// every registered file again: no frame pays for two batches, and the first frame after a
// request shows what the user did (a keystroke, a page) without waiting for fonts. A timer
// serves when no window draws.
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

    QList<Load> m_pending;
    QTimer m_timer;
    QElapsedTimer m_clock;
    qint64 m_lastBatchAt = -1000;
    quint64 m_frames = 0;
};
