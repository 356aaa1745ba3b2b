// The first screen in real fonts over a real-world link: the program's own start-up and window
// on the offscreen platform, a cold font cache, and every font file served from 127.0.0.1 by a
// server that holds each answer back one round trip and shares a fixed bandwidth among the
// files it is sending, as a user's access link does. Figures per link setting:
//   first_screen_ms         start -> every card of the first screen drawn in its own font
//   first_screen_limit_ms   the bytes of the files that came over the link / bandwidth + one
//                           round trip per wave of six concurrent downloads: what no loader
//                           can beat
//   first_screen_ratio      the two; target <= 1.3
//   first_screen_bytes      bytes sent until then (first-screen files and any others)
//   first_screen_waits_behind_fold  files of cards never on screen whose download began
//                           before the last first-screen file's: target 0
//   first_screen_link_shared_below_fold_ms  the link's time spent on files of cards never on
//                           screen before the first screen's last byte
//   first_screen_without_link_cost_ms  the same with a link that costs nothing
//   first_screen_floor_ratio  that time over each setting's limit: the program's own share
// Default link 20 Mbit/s with 40 ms round trips, then 5 Mbit/s with 150 ms, each run five
// times: the figures are the medians (a count with target 0, the worst run); or
//   bench_first_screen MBIT RTT_MS   for one run of one setting.
// Served data: ServedFonts (a fontmirror folder in GLYPHWICK_BENCH_FONT_MIRROR, else the
// distinct test fixtures).
#if __has_include("test_http_server.h")

#include "app/command_line.h"
#include "app/startup.h"
#include "bench_results.h"
#include "fresh_store.h"
#include "loopback_proxy.h"
#include "model/catalogue.h"
#include "platform/network_images.h"
#include "platform/web_font_loader.h"
#include "services/service_config.h"

#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QHash>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMutex>
#include <QNetworkAccessManager>
#include <QPointer>
#include <QProcess>
#include <QQmlApplicationEngine>
#include <QQmlExtensionPlugin>
#include <QQuickItem>
#include <QQuickStyle>
#include <QQuickWindow>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>

#include <cmath>
#include <cstdio>
#include <functional>
#include <memory>

Q_IMPORT_QML_PLUGIN(GlyphwickPlugin)

namespace {
constexpr int runsPerSetting = 5;

// A loopback HTTP server on a thread of its own, so that the window's work does not slow
// the link: each answer starts one round trip after its request, and the bytes of all
// answers under way share the bandwidth, paced every 2 ms.
class ThrottledServer : public QObject
{
public:
    struct Sent
    {
        QString path;
        qint64 requestedNs = 0;
        qint64 firstByteNs = -1;
        qint64 doneNs = -1;
        qint64 bytes = 0;
        QList<std::pair<qint64, qint64>> chunks; // when, how many bytes
    };

    ThrottledServer(double bytesPerSecond, int rttMs, QHash<QString, QByteArray> files, QElapsedTimer clock)
        : m_rate(bytesPerSecond)
        , m_rttMs(rttMs)
        , m_files(std::move(files))
        , m_clock(clock)
    { }

    // On the server's thread.
    void begin()
    {
        m_server = new QTcpServer(this);
        connect(m_server, &QTcpServer::newConnection, this, [this] {
            while (QTcpSocket *s = m_server->nextPendingConnection()) {
                connect(s, &QTcpSocket::readyRead, this, [this, s] { onRead(s); });
                connect(s, &QTcpSocket::disconnected, s, &QObject::deleteLater);
                if (s->bytesAvailable() > 0) // arrived before the connection was taken
                    onRead(s);
            }
        });
        m_server->listen(QHostAddress::LocalHost, 0);
        m_port = m_server->serverPort();
        m_pacer = new QTimer(this);
        m_pacer->setTimerType(Qt::PreciseTimer);
        connect(m_pacer, &QTimer::timeout, this, &ThrottledServer::pace);
        m_lastPaceNs = m_clock.nsecsElapsed();
        m_pacer->start(2);
    }
    quint16 port() const { return m_port; }
    QList<Sent> log() const
    {
        QMutexLocker lock(&m_mutex);
        return m_log;
    }

private:
    struct Transfer
    {
        QPointer<QTcpSocket> socket; // gone when the client gave up
        QByteArray data;
        qint64 offset = 0;
        int logIndex;
    };

    void onRead(QTcpSocket *s)
    {
        QByteArray &buffer = m_buffers[s];
        buffer += s->readAll();
        const qsizetype end = buffer.indexOf("\r\n\r\n");
        if (end < 0)
            return;
        const QList<QByteArray> first = buffer.left(buffer.indexOf("\r\n")).split(' ');
        const QString path = QString::fromUtf8(first.value(1));
        m_buffers.remove(s);
        const QByteArray body = m_files.value(path);
        QByteArray answer = body.isEmpty()
            ? QByteArray("HTTP/1.1 404 Not Found\r\nContent-Length: 0\r\n")
            : QByteArray("HTTP/1.1 200 OK\r\nContent-Type: font/ttf\r\nContent-Length: ")
                + QByteArray::number(body.size()) + "\r\n";
        answer += "Connection: close\r\n\r\n" + body;
        int index;
        {
            QMutexLocker lock(&m_mutex);
            index = int(m_log.size());
            m_log.append({ path, m_clock.nsecsElapsed() });
        }
        QTimer::singleShot(
            m_rttMs, Qt::PreciseTimer, this, [this, socket = QPointer<QTcpSocket>(s), answer, index] {
                if (socket)
                    m_transfers.append({ socket, answer, 0, index });
            });
    }

    void pace()
    {
        const qint64 now = m_clock.nsecsElapsed();
        m_allowance += m_rate * double(now - m_lastPaceNs) / 1e9;
        m_lastPaceNs = now;
        if (m_transfers.isEmpty()) {
            m_allowance = 0; // an idle link saves nothing up
            return;
        }
        // Equal shares, what one cannot take going to the others.
        while (m_allowance >= 1 && !m_transfers.isEmpty()) {
            const qint64 share = std::max<qint64>(1, qint64(m_allowance / double(m_transfers.size())));
            m_transfers.removeIf([](const Transfer &t) { return !t.socket; });
            for (Transfer &t : m_transfers) {
                const qint64 n = std::min<qint64>({ share, t.data.size() - t.offset, qint64(m_allowance) });
                if (n <= 0)
                    continue;
                t.socket->write(t.data.constData() + t.offset, n);
                QMutexLocker lock(&m_mutex);
                Sent &sent = m_log[t.logIndex];
                if (sent.firstByteNs < 0)
                    sent.firstByteNs = now;
                sent.bytes += n;
                sent.chunks.append({ now, n });
                t.offset += n;
                m_allowance -= double(n);
            }
            for (qsizetype i = m_transfers.size() - 1; i >= 0; --i) {
                Transfer &t = m_transfers[i];
                if (t.offset < t.data.size())
                    continue;
                {
                    QMutexLocker lock(&m_mutex);
                    m_log[t.logIndex].doneNs = now;
                }
                t.socket->disconnectFromHost();
                m_transfers.removeAt(i);
            }
        }
    }

    double m_rate;
    int m_rttMs;
    QHash<QString, QByteArray> m_files;
    QElapsedTimer m_clock;
    QTcpServer *m_server = nullptr;
    QTimer *m_pacer = nullptr;
    quint16 m_port = 0;
    QHash<QTcpSocket *, QByteArray> m_buffers;
    QList<Transfer> m_transfers;
    double m_allowance = 0;
    qint64 m_lastPaceNs = 0;
    mutable QMutex m_mutex;
    QList<Sent> m_log;
};

bool waitUntil(const std::function<bool()> &done, int timeoutMs)
{
    QElapsedTimer t;
    t.start();
    QTimer wake;
    wake.start(2);
    while (!done()) {
        if (t.elapsed() > timeoutMs)
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
    }
    return true;
}

// The catalogue's family -> path of the file its card asks for.
QHash<QString, QString> regularPaths(QHash<QString, QByteArray> *served, const ServedFonts &data)
{
    QFile f(QStringLiteral(":/assets/fontfiles.json"));
    f.open(QIODevice::ReadOnly);
    const QJsonObject families = QJsonDocument::fromJson(f.readAll()).object().value("families").toObject();
    QHash<QString, QString> regular;
    int i = 0;
    for (auto it = families.begin(); it != families.end(); ++it) {
        const QJsonObject variants = it.value().toObject();
        for (auto v = variants.begin(); v != variants.end(); ++v)
            served->insert(v.value().toString(), data.forPath(v.value().toString(), i++));
        const QString v = variants.contains(QStringLiteral("regular")) ? QStringLiteral("regular")
                                                                       : variants.keys().value(0);
        regular.insert(it.key(), variants.value(v).toString());
    }
    return regular;
}

struct Card
{
    QString family;
    QQuickItem *sample;
};

bool allHaveFonts(const QList<Card> &cards)
{
    return !cards.isEmpty() && std::all_of(cards.cbegin(), cards.cend(), [](const Card &c) {
        return c.sample->property("fontStatus").toString() != QLatin1String("loading");
    });
}

// The cards wholly or partly inside the list's viewport.
QList<Card> firstScreen(QQuickItem *list)
{
    QList<Card> cards;
    const qreal top = list->property("contentY").toReal();
    const qreal bottom = top + list->height();
    QQuickItem *content = list->property("contentItem").value<QQuickItem *>();
    std::function<void(QQuickItem *)> walk = [&](QQuickItem *item) {
        if (QByteArray(item->metaObject()->className()).startsWith("FontCell")) {
            const QPointF at = item->mapToItem(content, QPointF(0, 0));
            if (item->isVisible() && at.y() < bottom && at.y() + item->height() > top) {
                if (auto *sample = item->findChild<QQuickItem *>(QStringLiteral("sampleText")))
                    cards.append({ sample->property("fontFamily").toString(), sample });
            }
            return;
        }
        for (QQuickItem *child : item->childItems())
            walk(child);
    };
    walk(content);
    return cards;
}

int runOnce(double mbit, int rttMs)
{
    FreshStore store(QStringLiteral("config"));
    FreshStore::isolateUserFolders(store.home());
    ServiceConfig::instance().setServiceBase(QUrl(QStringLiteral("http://127.0.0.1:9")));
    NetworkImages::instance().setCacheDirectory(store.home() + QStringLiteral("/images"));
    NetworkImages::instance().manager()->setProxyFactory(new LoopbackOnlyProxyFactory);

    const ServedFonts data;
    if (data.isEmpty()) {
        std::fprintf(stderr, "no font files to serve (tests/data/fonts/distinct)\n");
        return 1;
    }
    QHash<QString, QByteArray> served;
    const QHash<QString, QString> regular = regularPaths(&served, data);
    const double bytesPerSecond = mbit * 1e6 / 8;

    QElapsedTimer clock;
    clock.start();
    QThread serverThread;
    auto *server = new ThrottledServer(bytesPerSecond, rttMs, served, clock);
    server->moveToThread(&serverThread);
    serverThread.start();
    QMetaObject::invokeMethod(
        server, [server] { server->begin(); }, Qt::BlockingQueuedConnection);

    QTemporaryDir cache;
    WebFontLoader &loader = WebFontLoader::instance();
    // The program's own start-up, with its reads ahead and its overlaps, as main() runs it.
    Options options;
    options.cacheDir = cache.path();
    options.configDir = store.configDir();
    options.fontBase = QUrl(QStringLiteral("http://127.0.0.1:%1").arg(server->port()));
    options.serviceBase = QUrl(QStringLiteral("http://127.0.0.1:9"));
    options.size = QSize(420, 800);
    options.sizeGiven = true;

    const qint64 startNs = clock.nsecsElapsed();
    int rc = 0;
    {
        Startup::applyOptions(options);
        Startup::fetchFirstScreenAhead(options);
        QQuickStyle::setStyle(QStringLiteral("Material"));
        QQmlApplicationEngine engine;
        engine.addImportPath(QStringLiteral("qrc:/qt/qml"));
        Startup::prepare(engine, options);
        if (!Startup::loadWindow(engine, options))
            return 1;
        auto *window = qobject_cast<QQuickWindow *>(engine.rootObjects().constFirst());
        if (!window)
            return 1;
        QQuickItem *list = window->findChild<QQuickItem *>(QStringLiteral("fontList"));
        // The frame that shows the first screen in its fonts is the first one synchronised
        // while every card on screen had its font (and each one after it, as long as that held).
        qint64 drawnSyncNs = -1;
        qint64 swapNs = 0;
        QObject::connect(
            window, &QQuickWindow::beforeSynchronizing, window,
            [&] {
                if (!list || !Catalogue::instance().isLoaded())
                    return;
                if (!allHaveFonts(firstScreen(list)))
                    drawnSyncNs = -1;
                else if (drawnSyncNs < 0)
                    drawnSyncNs = clock.nsecsElapsed();
            },
            Qt::DirectConnection);
        QObject::connect(
            window, &QQuickWindow::frameSwapped, window,
            [&] {
                if (drawnSyncNs >= 0 && swapNs < drawnSyncNs)
                    swapNs = clock.nsecsElapsed();
            },
            Qt::DirectConnection);
        QList<qint64> batchesNs;
        QObject::connect(
            &loader, &WebFontLoader::fontsChanged, window, [&] { batchesNs.append(clock.nsecsElapsed()); });
        QList<qint64> swapsNs;
        QObject::connect(
            window, &QQuickWindow::frameSwapped, window, [&] { swapsNs.append(clock.nsecsElapsed()); },
            Qt::DirectConnection);
        QList<Card> cards;
        QSet<QString> everShown;
        const bool drawn = list
            && waitUntil(
                [&] {
                    if (!Catalogue::instance().isLoaded() || list->property("count").toInt() == 0)
                        return false;
                    cards = firstScreen(list);
                    // Cards change height as their fonts arrive: a card on screen at first
                    // may end below the fold, and its file was rightly asked for early.
                    for (const Card &c : std::as_const(cards))
                        everShown.insert(regular.value(c.family));
                    return allHaveFonts(cards);
                },
                120000);
        if (!drawn) {
            std::fprintf(stderr, "the first screen was not drawn in time\n");
            rc = 1;
        }
        // The frame that shows them, when none has yet.
        window->update();
        waitUntil([&] { return drawnSyncNs >= 0 && swapNs >= drawnSyncNs; }, 5000);
        const double ms = (swapNs - startNs) / 1e6;

        QSet<QString> firstFiles;
        int notDrawn = 0;
        for (const Card &c : std::as_const(cards)) {
            firstFiles.insert(regular.value(c.family));
            if (c.sample->property("fontStatus").toString() != QLatin1String("drawn")) {
                ++notDrawn;
                std::printf("# not drawn: %s (%s)\n", qPrintable(c.family),
                    qPrintable(c.sample->property("statusReason").toString()));
            }
        }
        const QList<ThrottledServer::Sent> log = server->log();
        // Only what had to come over the link: a shipped or cached family costs it nothing.
        QSet<QString> fetchedFirst;
        for (const ThrottledServer::Sent &s : log) {
            if (firstFiles.contains(s.path))
                fetchedFirst.insert(s.path);
        }
        qint64 firstBytes = 0;
        for (const QString &p : std::as_const(fetchedFirst))
            firstBytes += served.value(p).size();
        qint64 sentBytes = 0;
        qint64 lastFirstRequestNs = 0;
        for (const ThrottledServer::Sent &s : log) {
            if (s.firstByteNs >= 0 && s.firstByteNs <= swapNs)
                sentBytes += s.bytes;
            if (firstFiles.contains(s.path))
                lastFirstRequestNs = std::max(lastFirstRequestNs, s.requestedNs);
        }
        int behind = 0;
        qint64 firstRequestNs = -1;
        qint64 lastFirstDoneNs = 0;
        for (const ThrottledServer::Sent &s : log) {
            behind += !everShown.contains(s.path) && s.requestedNs < lastFirstRequestNs;
            if (firstRequestNs < 0 || s.requestedNs < firstRequestNs)
                firstRequestNs = s.requestedNs;
            if (firstFiles.contains(s.path))
                lastFirstDoneNs = std::max(lastFirstDoneNs, s.doneNs);
        }
        // Bytes of files for cards never on screen that took a share of the link before the
        // first screen's last byte went out: each is time the first screen waited.
        qint64 sharedBelow = 0;
        for (const ThrottledServer::Sent &s : log) {
            if (everShown.contains(s.path))
                continue;
            for (const auto &[at, n] : s.chunks)
                sharedBelow += at < lastFirstDoneNs ? n : 0;
        }
        QStringList b;
        for (qint64 t : batchesNs)
            b.append(QString::number((t - startNs) / 1000000));
        std::printf("# registration batches at %s ms\n", qPrintable(b.join(' ')));
        b.clear();
        for (qint64 t : swapsNs)
            b.append(QString::number((t - startNs) / 1000000));
        if (qEnvironmentVariableIsSet("BENCH_FIRST_SCREEN_TRACE"))
            std::printf("# frames at %s ms\n", qPrintable(b.join(' ')));
        b.clear();
        for (const ThrottledServer::Sent &s : log)
            b.append(QStringLiteral("%1%2-%3")
                         .arg(firstFiles.contains(s.path) ? "" : "(below)")
                         .arg((s.requestedNs - startNs) / 1000000)
                         .arg((s.doneNs - startNs) / 1000000));
        if (qEnvironmentVariableIsSet("BENCH_FIRST_SCREEN_TRACE"))
            std::printf("# files (requested-done) %s ms\n", qPrintable(b.join(' ')));
        std::printf("# first request at %.0f ms, last first-screen file in at %.0f ms, drawn at %.0f ms\n",
            (firstRequestNs - startNs) / 1e6, (lastFirstDoneNs - startNs) / 1e6, (swapNs - startNs) / 1e6);
        const int waves
            = int(std::ceil(fetchedFirst.size() / double(FontDownloader::maxConcurrentDownloads)));
        const double limitMs = firstBytes / bytesPerSecond * 1000 + waves * rttMs;
        const double ratio = ms / std::max(limitMs, 1e-6);
        const QString suffix = QStringLiteral("_%1mbit_%2ms").arg(mbit).arg(rttMs);
        const auto name
            = [&suffix](const char *figure) { return (QLatin1String(figure) + suffix).toLatin1(); };
        std::printf(
            "# %g Mbit/s, %d ms: %lld cards on the first screen (%d not drawn), %lld files, %lld bytes; "
            "%lld requests in all by then\n",
            mbit, rttMs, qlonglong(cards.size()), notDrawn, qlonglong(fetchedFirst.size()),
            qlonglong(firstBytes),
            qlonglong(std::count_if(log.cbegin(), log.cend(),
                [&](const ThrottledServer::Sent &s) { return s.requestedNs <= swapNs; })));
        if (rttMs == 0) {
            // A link that costs nothing: what the program itself needs to show its first
            // screen in its fonts, the part of every other figure no link setting changes.
            reportFigure("first_screen_without_link_cost_ms", ms, "-", "INFO");
        } else {
            reportFigure(name("first_screen_ms").constData(), ms, "-", "INFO");
            reportFigure(name("first_screen_limit_ms").constData(), limitMs, "-", "INFO");
            reportFigure(
                name("first_screen_ratio").constData(), ratio, "<=1.3", ratio <= 1.3 ? "PASS" : "FAIL");
            // The same from the first font request on: what the loader and the window add to
            // the link, without the program's start-up.
            const double fromRequestMs = (swapNs - firstRequestNs) / 1e6;
            reportFigure(name("first_screen_from_request_ratio").constData(),
                fromRequestMs / std::max(limitMs, 1e-6), "-", "INFO");
            reportFigure(name("first_screen_bytes").constData(), double(sentBytes), "-", "INFO");
            reportFigure(name("first_screen_waits_behind_fold").constData(), behind, "0",
                behind == 0 ? "PASS" : "FAIL");
            reportFigure(name("first_screen_link_shared_below_fold_ms").constData(),
                sharedBelow / bytesPerSecond * 1000, "-", "INFO");
        }
        if (notDrawn)
            rc = 1;
    }
    QMetaObject::invokeMethod(
        server, [server] { delete server; }, Qt::BlockingQueuedConnection);
    serverThread.quit();
    serverThread.wait();
    return rc;
}
} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("QT_LOGGING_RULES", "default.debug=false;glyphwick.*.debug=false");
    QGuiApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() >= 3)
        return runOnce(args.at(1).toDouble(), args.at(2).toInt());
    // Each run in a process of its own: a cold loader, font database and cache. A single run
    // swings by a tenth either way with the machine's scheduling: each figure is the median of
    // the runs, except a count that must be 0, which is the worst run's.
    int rc = 0;
    QHash<QByteArray, double> medians;
    for (const QStringList &setting :
        { QStringList { "20", "40" }, QStringList { "5", "150" }, QStringList { "100000", "0" } }) {
        QList<QByteArray> names;
        QHash<QByteArray, std::vector<double>> values;
        QHash<QByteArray, QByteArray> targets;
        for (int run = 0; run < runsPerSetting; ++run) {
            QProcess child;
            child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
            child.start(QCoreApplication::applicationFilePath(), setting);
            child.waitForFinished(-1);
            rc |= child.exitCode();
            for (const QByteArray &line : child.readAllStandardOutput().split('\n')) {
                const QList<QByteArray> f = line.split(' ');
                if (line.startsWith('#') || f.size() != 4) {
                    if (!line.isEmpty())
                        std::printf("%s\n", line.constData());
                    continue;
                }
                if (!values.contains(f[0]))
                    names.append(f[0]);
                values[f[0]].push_back(f[1].toDouble());
                targets.insert(f[0], f[2]);
            }
        }
        std::printf("# %s Mbit/s, %s ms: figures over %d runs\n", qPrintable(setting[0]),
            qPrintable(setting[1]), runsPerSetting);
        for (const QByteArray &n : std::as_const(names)) {
            const std::vector<double> &v = values[n];
            const QByteArray target = targets.value(n);
            const double m = median(v);
            medians.insert(n, m);
            if (target == "-") {
                reportFigure(n.constData(), m, "-", "INFO");
            } else if (target.startsWith("<=")) {
                reportFigure(
                    n.constData(), m, target.constData(), m <= target.mid(2).toDouble() ? "PASS" : "FAIL");
            } else {
                const double worst = *std::max_element(v.cbegin(), v.cend());
                reportFigure(
                    n.constData(), worst, target.constData(), worst <= target.toDouble() ? "PASS" : "FAIL");
            }
        }
    }
    // The program's own way to the first screen, the link left out, beside each limit: what
    // it leaves of the ratio's target for the link's waves and the frames after the last byte.
    const double floorMs = medians.value("first_screen_without_link_cost_ms");
    for (const char *suffix : { "_20mbit_40ms", "_5mbit_150ms" }) {
        const double limitMs = medians.value(QByteArray("first_screen_limit_ms") + suffix);
        if (floorMs > 0 && limitMs > 0)
            reportFigure((QByteArray("first_screen_floor_ratio") + suffix).constData(), floorMs / limitMs,
                "-", "INFO");
    }
    return rc;
}

#else
#include <cstdio>
int main()
{
    std::fprintf(stderr, "bench_first_screen needs the test support library (the local HTTP server)\n");
    return 1;
}
#endif
