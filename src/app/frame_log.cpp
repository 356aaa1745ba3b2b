/*
 * Pairs a window's update requests with the frame swaps that follow and writes both times to a
 * file. The event filter notes the request in m_requested; the frameSwapped handler writes the
 * line and clears it for the next frame.
 */
#include "app/frame_log.h"

#include <QDateTime>
#include <QEvent>
#include <QFile>
#include <QQuickWindow>

#include <cstdio>

namespace {
class FrameLog : public QObject
{
public:
    FrameLog(QQuickWindow *window, std::FILE *file)
        : QObject(window)
        , m_file(file)
    {
        window->installEventFilter(this);
        connect(window, &QQuickWindow::frameSwapped, this, [this] {
            const qint64 now = QDateTime::currentMSecsSinceEpoch();
            // A frame with no noted request logs its swap time twice.
            std::fprintf(m_file, "%lld %lld\n", static_cast<long long>(m_requested < 0 ? now : m_requested),
                static_cast<long long>(now));
            m_requested = -1;
        });
    }
    ~FrameLog() override { std::fclose(m_file); }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // Only the first request since the last frame counts: requests at 1000 and 1005 with a
        // swap at 1016 give "1000 1016".
        if (event->type() == QEvent::UpdateRequest && m_requested < 0)
            m_requested = QDateTime::currentMSecsSinceEpoch();
        return QObject::eventFilter(watched, event);
    }

private:
    std::FILE *m_file;
    qint64 m_requested = -1;
};
} // namespace

void logFramesIfAsked(QQuickWindow *window)
{
    const QString path = qEnvironmentVariable("GLYPHWICK_BENCH_FRAME_LOG");
    if (!window || path.isEmpty())
        return;
    std::FILE *file = std::fopen(QFile::encodeName(path).constData(), "w");
    if (!file)
        return;
    // Line by line: the program may be ended by a signal at any time.
    std::setvbuf(file, nullptr, _IOLBF, 0);
    // The window is the parent: destroying it deletes the log, which closes the file.
    new FrameLog(window, file);
}
