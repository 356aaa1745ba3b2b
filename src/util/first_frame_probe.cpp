/*
 * Hooks a one-time handler to the window's first buffer swap.
 */
#include "first_frame_probe.h"

#include <QCoreApplication>
#include <QQuickWindow>

#include <cstdio>

void quitAfterFirstFrameIfAsked(QQuickWindow *window)
{
    if (!window || qEnvironmentVariableIsEmpty("GLYPHWICK_BENCH_FIRST_FRAME"))
        return;
    QObject::connect(
        window, &QQuickWindow::frameSwapped, window,
        [] {
            std::printf("first-frame\n");
            // Piped output is buffered, so flushing gets the line out before shutdown begins.
            std::fflush(stdout);
            QCoreApplication::exit(0);
        },
        Qt::SingleShotConnection);
}
