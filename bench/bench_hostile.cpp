// Hostile answers and a hostile store, as figures: how long the interface thread stalls and
// how much resident memory grows while each is processed (the tests check the behaviour).
//   feed      the settings page of the real window opened on a 10 000-entry other-apps
//             feed (about 1 MB, under the JSON cap), each entry with an icon on 127.0.0.1
//   icon      one icon whose server declares a 2 GiB body (a sparse file served by
//             python3's http.server in a process of its own)
//   version   the update check answered with a 200 KB version
//   text      start to the first frame with a 500 000-character example text stored,
//             over the same start with an empty store
// The stall is the longest gap between frames of a second, always-animated window on the
// same thread: the program's own window draws nothing while it has nothing new to show.
#if __has_include("test_http_server.h")

#include "bench_results.h"
#include "fresh_store.h"
#include "loopback_proxy.h"
#include "model/settings.h"
#include "platform/network_image_provider.h"
#include "platform/network_images.h"
#include "png.h"
#include "services/service_config.h"
#include "services/update_checker.h"
#include "test_http_server.h"

#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QGuiApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QProcess>
#include <QQmlApplicationEngine>
#include <QQmlComponent>
#include <QQmlExtensionPlugin>
#include <QQuickStyle>
#include <QQuickWindow>
#include <QSettings>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QTimer>

#include <functional>
#include <memory>

// The QML module is linked in statically, and this reference is what makes its plugin available to
// the engine that loads Main.qml.
Q_IMPORT_QML_PLUGIN(GlyphwickPlugin)

namespace {
// Runs a real event loop for the full time, so animations, network replies and queued signals
// carry on; a plain sleep would itself show up as a stall in Heartbeat.
void spin(int ms)
{
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

// Looks at the condition about every 10 ms, so a result can be noticed that much late.
bool waitUntil(const std::function<bool()> &done, int timeoutMs)
{
    QElapsedTimer clock;
    clock.start();
    while (!done() && clock.elapsed() < timeoutMs)
        spin(10);
    // Asked once more, so that a condition met during the last slice still counts as success.
    return done();
}

// A window that draws every frame; its gaps are the interface thread's stalls. It also
// samples the resident memory at each frame.
class Heartbeat
{
public:
    explicit Heartbeat(QQmlEngine &engine)
    {
        QQmlComponent component(&engine);
        component.setData("import QtQuick\nWindow { width: 100; height: 100; visible: true\n"
                          "  Rectangle { width: 50; height: 50; color: \"red\"\n"
                          "    RotationAnimation on rotation { from: 0; to: 360; duration: 1000; loops: "
                          "Animation.Infinite } } }\n",
            QUrl());
        // Null if the QML fails to load or its root is not a window; main() checks isValid()
        // before measuring.
        m_window.reset(qobject_cast<QQuickWindow *>(component.create()));
        // The window is the connection's context, so beat() runs on the thread the window lives
        // on, even where frames are swapped on a render thread. A blocked interface thread thus
        // delays the beat, which is the stall to be measured. The lambda holds `this`, so a
        // Heartbeat must stay where it was built.
        if (m_window)
            QObject::connect(m_window.get(), &QQuickWindow::frameSwapped, m_window.get(), [this] { beat(); });
    }
    bool isValid() const { return m_window != nullptr; }
    // Call this right before the work to be measured: gaps and memory growth are both counted from
    // here. As m_last is 0, the wait for the first frame counts as a gap too.
    void start()
    {
        m_clock.start();
        m_last = 0;
        m_longest = 0;
        m_baseRss = currentRssMiB();
        m_peakRss = m_baseRss;
    }
    // The longest gap, counting the time since the last frame.
    double longestGapMs() const { return std::max(m_longest, m_clock.nsecsElapsed() / 1e6 - m_last); }
    // Takes a sample of its own, so memory gained since the last frame is included. From a base of
    // 120 MiB, with a peak of 150 and 135 now, the growth is 30.
    double rssGrowthMiB() const { return std::max(m_peakRss, currentRssMiB()) - m_baseRss; }

private:
    void beat()
    {
        // Frames at 16, 32 and 332 ms give gaps of 16, 16 and 300, so the longest becomes 300. The
        // gap has to be taken before m_last moves on.
        const double now = m_clock.nsecsElapsed() / 1e6;
        m_longest = std::max(m_longest, now - m_last);
        m_last = now;
        m_peakRss = std::max(m_peakRss, currentRssMiB());
    }
    std::unique_ptr<QQuickWindow> m_window;
    QElapsedTimer m_clock;
    // Time of the last frame, in milliseconds since start().
    double m_last = 0;
    double m_longest = 0;
    double m_baseRss = 0;
    double m_peakRss = 0;
};

// The query makes every icon URL different, so the feed names 10 000 separate images rather than
// one that could be shared.
QByteArray hugeFeed(const TestHttpServer &server)
{
    QJsonArray feed;
    for (int i = 0; i < 10000; ++i)
        feed.append(QJsonObject { { QStringLiteral("title"), QStringLiteral("App %1").arg(i) },
            { QStringLiteral("desc"), QStringLiteral("d") },
            { QStringLiteral("image"), server.url(QStringLiteral("/icons/a.png?n=%1").arg(i)).toString() } });
    return QJsonDocument(feed).toJson(QJsonDocument::Compact);
}

const char *verdict(bool ok)
{
    return ok ? "PASS" : "FAIL";
}

void benchFeed(QQuickWindow *window, Heartbeat &heart, TestHttpServer &server)
{
    // Built before the heartbeat starts, so the cost of making the feed stays out of the figures.
    const QByteArray feed = hugeFeed(server);
    server.setRoute(
        QStringLiteral("/otherapps/info.php"), TestHttpServer::Response::ok(feed, "application/json"));
    server.setRoute(
        QStringLiteral("/icons/a.png"), TestHttpServer::Response::ok(pngBytes(Qt::blue, 64), "image/png"));
    // Leaves only the requests made from here on, as the icons are counted from this log.
    server.clearLog();
    heart.start();
    // openStartPage is a function in the window's QML, called by name; its untyped parameters take
    // QVariants.
    QMetaObject::invokeMethod(window, "openStartPage", Q_ARG(QVariant, QStringLiteral("settings")),
        Q_ARG(QVariant, QString()), Q_ARG(QVariant, false));
    // The feed has arrived once its text is in the settings. The closing quote makes the match
    // exact: "App 1" fits, "App 10" does not.
    waitUntil([] { return Settings::instance().otherApps().contains(QLatin1String("App 1\"")); }, 30000);
    spin(3000); // the rows and their icons
    int icons = 0;
    for (const QString &path : server.requestedPaths())
        icons += path.startsWith(QLatin1String("/icons/"));
    std::printf("# feed of %lld bytes, %d icons asked for\n", qlonglong(feed.size()), icons);
    reportFigure("feed_10000_longest_frame_gap_ms", heart.longestGapMs(), "<=250",
        verdict(heart.longestGapMs() <= 250));
    reportFigure(
        "feed_10000_rss_growth_mib", heart.rssGrowthMiB(), "<=64", verdict(heart.rssGrowthMiB() <= 64));
    // At most 20 of the 10 000 entries may fetch their icon, so rows far out of view must not ask
    // for theirs.
    reportFigure("feed_10000_icons_requested", icons, "<=20", verdict(icons <= 20));
    reportFigure("feed_10000_stored_bytes", Settings::instance().otherApps().size(), "-", "INFO");
}

void benchIcon(Heartbeat &heart)
{
    QTemporaryDir dir;
    QFile sparse(dir.filePath(QStringLiteral("huge.png")));
    // The size needs 64 bits: 2 << 30 is 2 147 483 648, one more than an int holds. Growing the
    // file without writing to it takes up next to no disk space where sparse files are supported.
    if (!sparse.open(QIODevice::WriteOnly) || !sparse.resize(qint64(2) << 30)) {
        std::printf("# icon: no sparse file\n");
        return;
    }
    sparse.close();
    // python3 wants its port on the command line, so a listener on an automatically chosen port
    // finds a free number and is closed again before the server starts.
    QTcpServer probe;
    probe.listen(QHostAddress::LocalHost);
    const quint16 port = probe.serverPort();
    probe.close();
    // In a process of its own, so the server's memory does not count towards the growth measured
    // here. It is declared after the directory and so ends before the served folder is removed.
    QProcess server;
    server.setWorkingDirectory(dir.path());
    server.start(QStringLiteral("python3"),
        { QStringLiteral("-m"), QStringLiteral("http.server"), QString::number(port),
            QStringLiteral("--bind"), QStringLiteral("127.0.0.1") });
    if (!server.waitForStarted(5000)) {
        std::printf("# icon: python3 http.server did not start\n");
        return;
    }
    // waitForStarted() only says that the process runs; this gives python3 time to open its
    // socket.
    spin(1000);
    const QString url = QStringLiteral("http://127.0.0.1:%1/huge.png").arg(port);
    const QString source = NetworkImages::source(url, 40, 8);
    heart.start();
    QElapsedTimer clock;
    clock.start();
    NetworkImageProvider provider;
    std::unique_ptr<QQuickImageResponse> response(provider.requestImageResponse(
        source.mid(QStringLiteral("image://networkimage/").size()), QSize(40, 40)));
    bool finished = false;
    QObject::connect(
        response.get(), &QQuickImageResponse::finished, response.get(), [&] { finished = true; });
    waitUntil([&] { return finished; }, 120000);
    // Read before the server is shut down, so that the wait for its exit is not counted.
    const double ms = clock.nsecsElapsed() / 1e6;
    server.kill();
    server.waitForFinished(5000);
    // The time alone would not do: `finished` must hold as well, so a request still open after the
    // 120 s limit is a FAIL.
    reportFigure("icon_2gib_body_refused_ms", ms, "<=1000", verdict(finished && ms <= 1000));
    reportFigure(
        "icon_2gib_body_rss_growth_mib", heart.rssGrowthMiB(), "<=16", verdict(heart.rssGrowthMiB() <= 16));
}

void benchVersion(Heartbeat &heart, TestHttpServer &server)
{
    // Gives "9." followed by 204 800 nines: well-formed JSON whose one value is far longer than a
    // real version.
    const QByteArray body = "{\"version\":\"9." + QByteArray(200 * 1024, '9') + "\"}";
    // Replaces the ordinary 1.2.0 answer that main() set for the same path.
    server.setRoute(
        QStringLiteral("/glyphwick/version.php"), TestHttpServer::Response::ok(body, "application/json"));
    // Clears what the checker holds from before, so that this check starts afresh.
    UpdateChecker::instance().reset();
    heart.start();
    bool done = false;
    QObject::connect(&UpdateChecker::instance(), &UpdateChecker::finished, &server, [&] { done = true; });
    UpdateChecker::instance().checkUpgradeVersion();
    waitUntil([&] { return done; }, 30000);
    spin(1000); // a banner, were one shown, is laid out and drawn
    reportFigure("version_200kb_longest_frame_gap_ms", heart.longestGapMs(), "<=100",
        verdict(heart.longestGapMs() <= 100));
    reportFigure(
        "version_200kb_rss_growth_mib", heart.rssGrowthMiB(), "<=16", verdict(heart.rssGrowthMiB() <= 16));
}

// Spawn to the "first-frame" line of the real program on the profile `config`.
double firstFrameMs(const QString &config, const QString &cache)
{
    QProcess process;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    env.insert(QStringLiteral("GLYPHWICK_BENCH_FIRST_FRAME"), QStringLiteral("1"));
    process.setProcessEnvironment(env);
    QElapsedTimer clock;
    clock.start();
    // Both bases point at a loopback port where this benchmark runs no server, so neither
    // profile's start depends on a download.
    process.start(QStringLiteral(GLYPHWICK_BINARY),
        { QStringLiteral("--config-dir"), config, QStringLiteral("--cache-dir"), cache,
            QStringLiteral("--font-base"), QStringLiteral("http://127.0.0.1:9/"),
            QStringLiteral("--service-base"), QStringLiteral("http://127.0.0.1:9/") });
    QByteArray out;
    // The output is gathered because the line may arrive in pieces. The loop also ends when the
    // program exits, or when it prints nothing for 120 s.
    while (!out.contains("first-frame") && process.waitForReadyRead(120000))
        out += process.readAllStandardOutput();
    // -1 means that the line never came; it is not a time.
    const double ms = out.contains("first-frame") ? clock.nsecsElapsed() / 1e6 : -1;
    // Lets the program exit before the next one starts, so that two runs do not compete for the
    // machine.
    process.waitForFinished(10000);
    return ms;
}

void benchText()
{
    QTemporaryDir dir;
    const QString plain = dir.filePath(QStringLiteral("plain"));
    // Nothing is written to the plain profile, so its first run starts from an empty store.
    const QString huge = dir.filePath(QStringLiteral("huge"));
    {
        // The block matters: QSettings writes its values out when destroyed, so the file is
        // complete before the first program reads it.
        QSettings store(huge + QStringLiteral("/glyphwick.ini"), QSettings::IniFormat);
        // One word without a break, so the layout finds no space to wrap at.
        store.setValue(QStringLiteral("exampleText"), QString(500000, QLatin1Char('w')));
    }
    std::vector<double> plainMs, hugeMs;
    // Taking turns spreads a drift in machine load over both profiles, and both share one cache
    // folder. The median is the third of the five sorted times.
    for (int i = 0; i < 5; ++i) { // alternating
        plainMs.push_back(firstFrameMs(plain, dir.filePath(QStringLiteral("cache"))));
        hugeMs.push_back(firstFrameMs(huge, dir.filePath(QStringLiteral("cache"))));
    }
    // With medians of 330 and 300 ms the ratio is 1.1, a pass; 390 against 300 gives 1.3, a fail.
    const double ratio = median(hugeMs) / median(plainMs);
    reportFigure("text_500k_first_frame_ms", median(hugeMs), "-", "INFO");
    reportFigure("text_plain_first_frame_ms", median(plainMs), "-", "INFO");
    reportFigure("text_500k_first_frame_ratio", ratio, "<=1.2", verdict(ratio <= 1.2));
}
} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    // The store, the image folder, the proxy rule and the service base are all in place before
    // Main.qml is loaded, so the window already uses them when it starts.
    FreshStore store(QStringLiteral("config"));
    FreshStore::isolateUserFolders(store.home());
    NetworkImages::instance().setCacheDirectory(store.home() + QStringLiteral("/images"));
    // The network manager takes ownership of the factory, so it is not deleted here.
    NetworkImages::instance().manager()->setProxyFactory(new LoopbackOnlyProxyFactory);
    TestHttpServer server;
    if (!server.start())
        return 1;
    // A normal answer for any check made before benchVersion() swaps in the long one.
    server.setRoute(QStringLiteral("/glyphwick/version.php"),
        TestHttpServer::Response::ok("{\"version\":\"1.2.0\"}", "application/json"));
    ServiceConfig::instance().setServiceBase(server.baseUrl());
    // Qt Quick Controls needs its style chosen before the first QML that imports it is loaded.
    QQuickStyle::setStyle(QStringLiteral("Material"));

    QQmlApplicationEngine engine;
    engine.addImportPath(QStringLiteral("qrc:/qt/qml"));
    engine.load(QUrl(QStringLiteral("qrc:/qt/qml/Glyphwick/ui/Main.qml")));
    // The list of root objects is empty when Main.qml failed to load; the null window then ends
    // the program with exit code 1.
    auto *window = engine.rootObjects().isEmpty()
        ? nullptr
        : qobject_cast<QQuickWindow *>(engine.rootObjects().constFirst());
    // Shares the engine and is declared after it, so its window is destroyed first.
    Heartbeat heart(engine);
    if (!window || !heart.isValid())
        return 1;
    window->resize(1280, 1000);
    // Lets the frames and allocations of the start pass, so that they do not fall into the first
    // measurement.
    spin(2000);

    // These three share one heartbeat, which each starts anew, so each has its own memory
    // baseline. benchText() needs none, as it times separate processes.
    benchVersion(heart, server);
    benchIcon(heart);
    benchFeed(window, heart, server);
    benchText();
    return 0;
}

#else
#include <cstdio>
int main()
{
    std::fprintf(stderr, "bench_hostile needs the test support library (the local HTTP server)\n");
    return 1;
}
#endif
