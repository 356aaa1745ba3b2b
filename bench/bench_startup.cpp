// Process start to the first frame of the home page: the program with an empty preference
// store on the offscreen platform, beside a bare Qt Quick Material window with one label,
// both measured by this harness in the same run (spawn to the "first-frame" line that
// GLYPHWICK_BENCH_FIRST_FRAME makes them print), alternating, median of several runs.
#include "bench_results.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QTemporaryDir>

#include <cstdio>

namespace {
constexpr int runs = 7;

// Milliseconds from spawning `program` to its "first-frame" line; negative on failure.
double firstFrameMs(const QString &program, const QStringList &arguments)
{
    QProcess process;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    env.insert(QStringLiteral("GLYPHWICK_BENCH_FIRST_FRAME"), QStringLiteral("1"));
    process.setProcessEnvironment(env);
    process.setProcessChannelMode(QProcess::SeparateChannels);
    QElapsedTimer clock;
    clock.start();
    process.start(program, arguments);
    QByteArray out;
    double ms = -1;
    while (clock.elapsed() < 60000 && process.state() != QProcess::NotRunning) {
        process.waitForReadyRead(100);
        out += process.readAllStandardOutput();
        if (out.contains("first-frame")) {
            ms = clock.nsecsElapsed() / 1e6;
            break;
        }
    }
    if (ms < 0) {
        out += process.readAllStandardOutput();
        std::fprintf(stderr, "%s gave no first frame: %s\n%s\n", qPrintable(program), out.constData(),
            process.readAllStandardError().constData());
    }
    if (!process.waitForFinished(10000)) {
        process.kill();
        process.waitForFinished();
    }
    return ms;
}
} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    std::vector<double> program;
    std::vector<double> bare;
    for (int i = 0; i < runs + 1; ++i) {
        QTemporaryDir config;
        QTemporaryDir cache;
        // Both services on a closed loopback port: a benchmark never goes out.
        const double p = firstFrameMs(QStringLiteral(GLYPHWICK_BINARY),
            { QStringLiteral("--config-dir"), config.path(), QStringLiteral("--cache-dir"), cache.path(),
                QStringLiteral("--font-base"), QStringLiteral("http://127.0.0.1:9"),
                QStringLiteral("--service-base"), QStringLiteral("http://127.0.0.1:9") });
        const double b = firstFrameMs(QStringLiteral(BARE_WINDOW_BINARY), {});
        if (p < 0 || b < 0)
            return 1;
        if (i == 0)
            continue; // the first pair warms the disk cache
        program.push_back(p);
        bare.push_back(b);
    }
    std::printf("# start to first frame, offscreen, median of %d runs\n", runs);
    reportFigure("startup_first_frame_ms", median(program), "-", "INFO");
    reportFigure("bare_window_first_frame_ms", median(bare), "-", "INFO");
    reportFigure("startup_vs_bare_window_ratio", median(program) / median(bare), "-", "INFO");
    return 0;
}
