#include "app/frame_log.h"

#include <QDateTime>
#include <QFile>
#include <QQuickWindow>

#include <cstdio>
#include <memory>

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
    const std::shared_ptr<std::FILE> log(file, std::fclose);
    QObject::connect(window, &QQuickWindow::frameSwapped, window, [log] {
        std::fprintf(log.get(), "%lld\n", static_cast<long long>(QDateTime::currentMSecsSinceEpoch()));
    });
}
