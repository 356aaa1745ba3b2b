#include "app/first_frame_probe.h"

#include <QCoreApplication>
#include <QQuickWindow>

#include <cstdio>
#include <memory>

void quitAfterFirstFrameIfAsked(QQuickWindow *window, std::function<bool()> shown)
{
    if (!window || qEnvironmentVariableIsEmpty("GLYPHWICK_BENCH_FIRST_FRAME"))
        return;
    // A frame counts when what it must show was there before it was drawn: checked as the
    // scene is handed to the renderer, reported when the frame is out.
    const auto ready = std::make_shared<bool>(false);
    QObject::connect(
        window, &QQuickWindow::beforeSynchronizing, window, [=] { *ready = *ready || !shown || shown(); },
        Qt::DirectConnection);
    QObject::connect(window, &QQuickWindow::frameSwapped, window, [=] {
        if (!*ready)
            return;
        std::printf("first-frame\n");
        std::fflush(stdout);
        QCoreApplication::exit(0);
    });
}
