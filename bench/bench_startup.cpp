// Process start to the first frame with cards: the program with an empty preference store
// on the offscreen platform, beside a bare Qt Quick Material window with one label, both
// measured by this harness in the same run (spawn to the "first-frame" line that
// GLYPHWICK_BENCH_FIRST_FRAME makes them print), alternating, median of several runs.
//   warm: the font cache filled by an earlier run, fonts served on 127.0.0.1
//   cold: an empty cache and a font server that never answers: the first frame must not
//         wait for a download
#if __has_include("test_http_server.h")

#include "bench_results.h"
#include "test_http_server.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <QTimer>

#include <cstdio>

namespace {
constexpr int runs = 7;

// The program measured: the one built beside this benchmark, or GLYPHWICK_BENCH_PROGRAM (an
// earlier build, for alternating comparisons).
QString program()
{
    return qEnvironmentVariable("GLYPHWICK_BENCH_PROGRAM", QStringLiteral(GLYPHWICK_BINARY));
}

QStringList manifestPaths()
{
    QFile f(QStringLiteral(":/assets/fontfiles.json"));
    f.open(QIODevice::ReadOnly);
    const QJsonObject families = QJsonDocument::fromJson(f.readAll()).object().value("families").toObject();
    QStringList paths;
    for (auto it = families.begin(); it != families.end(); ++it) {
        const QJsonObject variants = it.value().toObject();
        for (auto v = variants.begin(); v != variants.end(); ++v)
            paths.append(v.value().toString());
    }
    return paths;
}

// Runs `program` with the event loop turning (the font server answers meanwhile). With
// `untilFirstFrame`, milliseconds from the spawn to its "first-frame" line; otherwise until
// it ends. Negative on failure.
double runMs(const QString &program, const QStringList &arguments, bool untilFirstFrame, bool overlap = true)
{
    QProcess process;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    if (!overlap)
        env.insert(QStringLiteral("GLYPHWICK_STARTUP_OVERLAP"), QStringLiteral("0"));
    if (untilFirstFrame)
        env.insert(QStringLiteral("GLYPHWICK_BENCH_FIRST_FRAME"), QStringLiteral("1"));
    process.setProcessEnvironment(env);
    QEventLoop loop;
    QByteArray out;
    double ms = -1;
    QElapsedTimer clock;
    QObject::connect(&process, &QProcess::readyReadStandardOutput, &loop, [&] {
        out += process.readAllStandardOutput();
        if (untilFirstFrame && ms < 0 && out.contains("first-frame")) {
            ms = clock.nsecsElapsed() / 1e6;
            loop.quit();
        }
    });
    QObject::connect(&process, &QProcess::finished, &loop, [&](int code) {
        if (!untilFirstFrame && code == 0)
            ms = clock.nsecsElapsed() / 1e6;
        loop.quit();
    });
    QTimer::singleShot(60000, &loop, &QEventLoop::quit);
    clock.start();
    process.start(program, arguments);
    loop.exec();
    if (ms < 0)
        std::fprintf(stderr, "%s: no result: %s\n%s\n", qPrintable(program), out.constData(),
            process.readAllStandardError().constData());
    if (process.state() != QProcess::NotRunning) {
        QEventLoop done;
        QObject::connect(&process, &QProcess::finished, &done, &QEventLoop::quit);
        QTimer::singleShot(10000, &done, [&] { process.kill(); });
        done.exec();
    }
    return ms;
}

QStringList programArguments(const QString &cacheDir, const QUrl &fontBase)
{
    static QTemporaryDir config; // never written: the first frame comes before any write
    return { QStringLiteral("--config-dir"), config.path(), QStringLiteral("--cache-dir"), cacheDir,
        QStringLiteral("--font-base"), fontBase.toString(), QStringLiteral("--service-base"),
        QStringLiteral("http://127.0.0.1:9") };
}
} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const ServedFonts fonts;
    if (fonts.isEmpty()) {
        std::fprintf(stderr, "no font files to serve (tests/data/fonts/distinct)\n");
        return 1;
    }
    TestHttpServer served;
    TestHttpServer stalled;
    if (!served.start() || !stalled.start())
        return 1;
    const QStringList paths = manifestPaths();
    TestHttpServer::Response stall = TestHttpServer::Response::ok({});
    stall.misbehaviour = TestHttpServer::Stall;
    for (int i = 0; i < paths.size(); ++i) {
        served.setRoute(paths[i], TestHttpServer::Response::ok(fonts.forPath(paths[i], i), "font/ttf"));
        stalled.setRoute(paths[i], stall);
    }

    // Fill the cache as a user's first run does: the screenshot run waits until the
    // visible cards' fonts are in.
    QTemporaryDir warmCache;
    QTemporaryDir shot;
    QStringList fill = programArguments(warmCache.path(), served.baseUrl());
    fill << QStringLiteral("--screenshot") << shot.filePath(QStringLiteral("home.png"));
    if (runMs(program(), fill, false) < 0)
        return 1;
    const int filled = served.totalRequests();

    std::vector<double> warm, cold, bare, serial;
    for (int i = 0; i < runs + 1; ++i) {
        QTemporaryDir coldCache;
        const double w = runMs(program(), programArguments(warmCache.path(), served.baseUrl()), true);
        const double c = runMs(program(), programArguments(coldCache.path(), stalled.baseUrl()), true);
        const double b = runMs(QStringLiteral(BARE_WINDOW_BINARY), {}, true);
        // The same warm start with the start-up work done one step after another.
        const double s = runMs(program(), programArguments(warmCache.path(), served.baseUrl()), true, false);
        if (w < 0 || c < 0 || b < 0 || s < 0)
            return 1;
        if (i == 0)
            continue; // the first round warms the disk cache
        warm.push_back(w);
        cold.push_back(c);
        bare.push_back(b);
        serial.push_back(s);
    }
    std::printf("# start to first frame with cards, offscreen, median of %d runs; the cache fill "
                "took %d requests, the warm runs %d more; %d requests stalled in the cold runs\n",
        runs, filled, served.totalRequests() - filled, stalled.totalRequests());
    reportFigure("startup_warm_first_frame_ms", median(warm), "-", "INFO");
    reportFigure("bare_window_first_frame_ms", median(bare), "-", "INFO");
    const double ratio = median(warm) / median(bare);
    reportFigure("startup_vs_bare_window_ratio", ratio, "<=1.5", ratio <= 1.5 ? "PASS" : "FAIL");
    reportFigure("startup_serial_first_frame_ms", median(serial), "-", "INFO");
    // What the reads and loads beside the engine's construction buy; they stay only while
    // this holds.
    const double overlapGain = median(serial) / median(warm);
    reportFigure("startup_overlap_gain_ratio", overlapGain, ">1", overlapGain > 1 ? "PASS" : "FAIL");
    reportFigure("startup_cold_stalled_first_frame_ms", median(cold), "-", "INFO");
    // A first frame that waited for a stalled download would never come (60 s limit above).
    const double coldRatio = median(cold) / median(warm);
    reportFigure("startup_cold_vs_warm_ratio", coldRatio, "<=1.5", coldRatio <= 1.5 ? "PASS" : "FAIL");
    return 0;
}

#else
#include <cstdio>
int main()
{
    std::fprintf(stderr, "bench_startup needs the test support library (the local HTTP server)\n");
    return 1;
}
#endif
