#include "platform/font_downloader.h"
#include "test_http_server.h"

#include <QFile>
#include <QProcess>
#include <QTimer>
#include <QtTest>

#include <memory>

namespace {
// GLYPHWICK_TEST_DATA has to be a string literal, as it is joined to the one beside it. A file
// that can't be opened gives an empty array, not a test failure.
QByteArray fixture()
{
    QFile f(QStringLiteral(GLYPHWICK_TEST_DATA "/fonts/GlyphtestOne-Regular.ttf"));
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

QString pathOf(const QString &key)
{
    return QStringLiteral("/s/%1/v1/%1.ttf").arg(key);
}

// Run as a child: quits while a download from this URL is under way, with the downloader kept
// as the program keeps it, past the application's end.
constexpr char quitWhileFetching[] = "GLYPHWICK_TEST_QUIT_WHILE_FETCHING";

int quitWhileFetchingChild(int argc, char *argv[], const QUrl &url)
{
    QCoreApplication app(argc, argv);
    static FontDownloader downloader;
    downloader.fetch(QStringLiteral("stuck"), url);
    QTimer::singleShot(300, &app, &QCoreApplication::quit);
    return app.exec();
}
} // namespace

class TestFontDownloader : public QObject
{
    Q_OBJECT

    TestHttpServer m_server;
    // Declared after m_server, so it is destroyed first and its connections end while the server
    // still exists.
    std::unique_ptr<FontDownloader> m_downloader;
    QList<std::pair<QString, QByteArray>> m_fetched;
    struct Failure
    {
        QString key;
        QString reason;
        qint64 retryIn = 0; // as the signal came
    };
    QList<Failure> m_failed;

    // Asks without deferral, as for a card on screen; tests of deferred files call the downloader
    // directly.
    void fetch(const QString &key) { m_downloader->fetch(key, m_server.url(pathOf(key))); }

private Q_SLOTS:
    void initTestCase() { QVERIFY(m_server.start()); }
    void init();
    void oneDownloadPerKey();
    void largeBodyWhole_data();
    void largeBodyWhole();
    void sizeCap_data();
    void sizeCap();
    void stallRetriedAfterBackoff();
    void backoffDoublesUpToAnHour();
    void newestFirstAtMostSix();
    void deferredWaitsBehindTheRest();
    void deferredWaitsForTheScreensDownloads_data();
    void deferredWaitsForTheScreensDownloads();
    void offlineOrNot_data();
    void offlineOrNot();
    void clearAbortsWithoutSignal();
    void quitWhileADownloadHangs();
};

void TestFontDownloader::init()
{
    // The old downloader goes before the lists are emptied, and its connections with it, so a
    // download left over from one test can't add to the lists of the next.
    m_downloader = std::make_unique<FontDownloader>();
    m_fetched.clear();
    m_failed.clear();
    connect(m_downloader.get(), &FontDownloader::fetched, this,
        [this](const QString &key, const QByteArray &data) {
            m_fetched.append({ key, data });
        });
    connect(
        m_downloader.get(), &FontDownloader::failed, this, [this](const QString &key, const QString &reason) {
            // The slot runs during the emit, so the wait is read before any of it has passed. This
            // needs the downloader to count the failure before it sends the signal.
            m_failed.append({ key, reason, m_downloader->retryIn(key) });
        });
    m_server.clearRoutes();
    m_server.clearLog();
}

void TestFontDownloader::oneDownloadPerKey()
{
    const QByteArray data = fixture();
    m_server.setRoute(pathOf("one"), TestHttpServer::Response::ok(data, "font/ttf"));
    for (int i = 0; i < 3; ++i)
        fetch("one");
    // The first call starts at once; the other two neither start a second download nor join the
    // queue.
    QCOMPARE(m_downloader->activeCount(), 1);
    QCOMPARE(m_downloader->queuedCount(), 0);
    QTRY_COMPARE(m_fetched.size(), 1);
    QCOMPARE(m_fetched.first().first, QStringLiteral("one"));
    QCOMPARE(m_fetched.first().second, data);
    QCOMPARE(m_server.requestCount(pathOf("one")), 1);
    QCOMPARE(m_downloader->startedCount(), 1);
    QCOMPARE(m_downloader->activeCount(), 0);
    QVERIFY(m_failed.isEmpty());
}

// The body is read as it comes, in many pieces: it must come out whole and in order, with a
// length to size it by and without one.
void TestFontDownloader::largeBodyWhole_data()
{
    QTest::addColumn<bool>("withLength");
    QTest::newRow("with its length") << true;
    QTest::newRow("without a length") << false;
}

void TestFontDownloader::largeBodyWhole()
{
    QFETCH(bool, withLength);
    QByteArray data(3 * 1024 * 1024 + 17, Qt::Uninitialized);
    QRandomGenerator(7).fillRange(reinterpret_cast<quint32 *>(data.data()), data.size() / 4);
    auto response = TestHttpServer::Response::ok(data, "font/ttf");
    response.withLength = withLength;
    m_server.setRoute(pathOf("large"), response);
    fetch("large");
    QTRY_COMPARE(m_fetched.size() + m_failed.size(), 1);
    QVERIFY(m_failed.isEmpty());
    QCOMPARE(m_fetched.first().second.size(), data.size());
    QVERIFY(m_fetched.first().second == data);
}

void TestFontDownloader::sizeCap_data()
{
    QTest::addColumn<qint64>("overCap"); // the file's size less the cap
    QTest::addColumn<bool>("bodySent");
    QTest::newRow("exactly the cap") << qint64(0) << true;
    QTest::newRow("a byte over") << qint64(1) << true;
    // The length alone refuses it: no waiting for a body that never comes.
    QTest::newRow("over, by its headers") << qint64(1) << false;
}

void TestFontDownloader::sizeCap()
{
    QFETCH(qint64, overCap);
    QFETCH(bool, bodySent);
    const QByteArray data = fixture();
    auto response = TestHttpServer::Response::ok(data, "font/ttf");
    // The headers give the full length but no body follows, so only the announced length can lead
    // to the failure.
    if (!bodySent)
        response.misbehaviour = TestHttpServer::StallAfterHeaders;
    m_server.setRoute(pathOf("big"), response);
    m_downloader->setMaxFileSize(data.size() - overCap);
    // Far longer than QTRY_COMPARE waits, so a stall timeout can't pass for the size check.
    m_downloader->setStallTimeout(120000);
    fetch("big");
    QTRY_COMPARE(m_fetched.size() + m_failed.size(), 1);
    // The cap itself is still allowed; only a larger file is refused.
    if (overCap <= 0) {
        QCOMPARE(m_fetched.first().second, data);
        return;
    }
    QCOMPARE(m_failed.first().key, QStringLiteral("big"));
    // The message names the cap, not the file's size: a file of 1000 bytes with overCap 1 gives
    // "larger than 999 bytes".
    QCOMPARE(m_failed.first().reason, QStringLiteral("larger than %1 bytes").arg(data.size() - overCap));
    QCOMPARE(m_downloader->activeCount(), 0);
}

// A stalled download fails and holds its key back for the backoff; the retry after it
// fetches the file.
void TestFontDownloader::stallRetriedAfterBackoff()
{
    auto stall = TestHttpServer::Response::ok(fixture(), "font/ttf");
    stall.misbehaviour = TestHttpServer::StallAfterHeaders;
    m_server.setRoute(pathOf("slow"), stall);
    m_downloader->setStallTimeout(200);
    m_downloader->setRetryBackoff(400);
    fetch("slow");
    QTRY_COMPARE(m_failed.size(), 1);
    QCOMPARE(m_failed.first().reason, QStringLiteral("no data for 0.2 s"));
    // The wait counts down from 400 ms, so it is never above that; the lower bound leaves 100 ms
    // for the time between counting the failure and reading the wait.
    QVERIFY2(m_failed.first().retryIn > 300 && m_failed.first().retryIn <= 400,
        qPrintable(QString::number(m_failed.first().retryIn)));
    QVERIFY(m_fetched.isEmpty());
    QCOMPARE(m_downloader->activeCount(), 0);

    m_server.setRoute(pathOf("slow"), TestHttpServer::Response::ok(fixture(), "font/ttf"));
    // The test waits out the backoff and then asks again itself, which makes the second request
    // counted below.
    QTRY_VERIFY(m_downloader->mayRetry("slow"));
    fetch("slow");
    QTRY_COMPARE(m_fetched.size(), 1);
    QCOMPARE(m_fetched.first().second, fixture());
    QCOMPARE(m_server.requestCount(pathOf("slow")), 2);
    QCOMPARE(m_failed.size(), 1);
}

// Each failure of a key doubles its wait, up to an hour; other keys are not held back, and
// a failure the caller found (bytes that are no font) counts the same.
void TestFontDownloader::backoffDoublesUpToAnHour()
{
    m_downloader->setRetryBackoff(60 * 1000);
    m_server.setRoute(pathOf("gone"), TestHttpServer::Response::withStatus(404));
    fetch("gone");
    QTRY_COMPARE(m_failed.size(), 1);
    QCOMPARE(m_failed.first().reason, QStringLiteral("HTTP status 404"));
    // The 404 sets the first wait of 60 s. Each countFailure at the end of a pass doubles it, so
    // the next passes see 120, 240 and 480. The window reaches 10 s below the expected value
    // because the wait is already running down.
    for (const qint64 expected : { 60, 120, 240, 480 }) {
        const qint64 wait = m_downloader->retryIn("gone");
        QVERIFY2(wait > (expected - 10) * 1000 && wait <= expected * 1000, qPrintable(QString::number(wait)));
        QVERIFY(!m_downloader->mayRetry("gone"));
        m_downloader->countFailure("gone");
    }
    QCOMPARE(m_failed.size(), 1); // counted failures send no signal
    QVERIFY(m_downloader->mayRetry("other"));

    // Three failures would give 1000, 2000 and 4000 s; the last is cut to 3600. The key was never
    // fetched, so counting a failure does not depend on a download.
    m_downloader->setRetryBackoff(1000 * 1000);
    m_downloader->countFailure("long");
    m_downloader->countFailure("long");
    m_downloader->countFailure("long");
    const qint64 wait = m_downloader->retryIn("long");
    QVERIFY2(wait > 3590 * 1000 && wait <= 3600 * 1000, qPrintable(QString::number(wait)));

    // Clearing drops the waits as well as the downloads, so both keys may be asked for at once.
    m_downloader->clear();
    QVERIFY(m_downloader->mayRetry("gone"));
    QVERIFY(m_downloader->mayRetry("long"));
}

void TestFontDownloader::newestFirstAtMostSix()
{
    const QByteArray data = fixture();
    const QStringList keys { "a", "b", "c", "d", "e", "f", "g", "h", "i" };
    for (const QString &key : keys)
        m_server.setRoute(pathOf(key), TestHttpServer::Response::ok(data, "font/ttf"));
    for (const QString &key : keys)
        fetch(key);
    // a to f take the six slots and g, h and i wait. No answer can have come in yet, as the event
    // loop has not run since the first fetch.
    QCOMPARE(m_downloader->activeCount(), 6);
    QCOMPARE(m_downloader->queuedCount(), 3);
    fetch("g"); // asked again: now the newest
    // Cancelling works only on a waiting key. A running or unknown one gives false and is left as
    // it is.
    QVERIFY(m_downloader->cancel("h"));
    QVERIFY(!m_downloader->cancel("a")); // running
    QVERIFY(!m_downloader->cancel("nothing"));
    QCOMPARE(m_downloader->queuedCount(), 2);

    QTRY_COMPARE(m_fetched.size(), 8);
    const QStringList order = m_server.requestedPaths();
    QCOMPARE(order.size(), 8);
    // Only the last two places are checked, since the first six requests run side by side and may
    // arrive in any order. Asking again moved g ahead of i, and h was cancelled.
    QCOMPARE(order.at(6), pathOf("g"));
    QCOMPARE(order.at(7), pathOf("i"));
    QCOMPARE(m_server.requestCount(pathOf("h")), 0);
    QCOMPARE(m_downloader->startedCount(), 8);
    QVERIFY(m_failed.isEmpty());
}

// Cards built ahead of the scroll ask for their files first, yet the cards on screen get theirs
// before them; one that comes on screen is asked for again without the deferral and goes first.
void TestFontDownloader::deferredWaitsBehindTheRest()
{
    const QByteArray data = fixture();
    const QStringList keys { "a", "b", "c", "d", "e", "f", "below1", "below2", "shown" };
    for (const QString &key : keys)
        m_server.setRoute(pathOf(key), TestHttpServer::Response::ok(data, "font/ttf"));
    for (const QString &key : keys.mid(0, 6))
        fetch(key);
    m_downloader->fetch("below1", m_server.url(pathOf("below1")), true);
    m_downloader->fetch("below2", m_server.url(pathOf("below2")), true);
    fetch("shown");
    fetch("below1"); // scrolled into view
    QTRY_COMPARE(m_fetched.size(), 9);
    QCOMPARE(m_server.requestedPaths().mid(6),
        (QStringList { pathOf("below1"), pathOf("shown"), pathOf("below2") }));
}

void TestFontDownloader::deferredWaitsForTheScreensDownloads_data()
{
    QTest::addColumn<bool>("cardLeaves");
    QTest::newRow("its card stays on screen") << false;
    QTest::newRow("its card leaves the screen") << true;
}

// The link is the screen's first: a file for a card not on screen starts once no download a
// card on screen waits for is running, even with free slots; a download whose card has left
// holds nothing back, even when it never ends.
void TestFontDownloader::deferredWaitsForTheScreensDownloads()
{
    QFETCH(bool, cardLeaves);
    auto shown = TestHttpServer::Response::ok(fixture(), "font/ttf");
    // Keeps this download running long enough for the one below to start too early, if the rule
    // were broken.
    shown.delayMs = 200;
    if (cardLeaves)
        shown.misbehaviour = TestHttpServer::Stall;
    m_server.setRoute(pathOf("shown"), shown);
    m_server.setRoute(pathOf("below"), TestHttpServer::Response::ok(fixture(), "font/ttf"));
    fetch("shown");
    m_downloader->fetch("below", m_server.url(pathOf("below")), true);
    // Five slots are free, yet the deferred file stays in the queue because shown is still
    // running.
    QCOMPARE(m_downloader->activeCount(), 1);
    QCOMPARE(m_downloader->queuedCount(), 1);

    if (cardLeaves) {
        // Deferring a running download does not stop it, but it no longer holds others back. The
        // queued file starts within this call, before the event loop runs again.
        m_downloader->setDeferred("shown", true);
        QCOMPARE(m_downloader->activeCount(), 2);
        QTRY_COMPARE(m_fetched.size(), 1);
        QCOMPARE(m_fetched.first().first, QStringLiteral("below"));
        return;
    }
    // Serves as the connection's context, so the connection ends with this function and the lambda
    // can't touch its locals afterwards.
    QObject watch;
    // Stays at -1 if the lambda never runs, which the check for 0 would catch.
    int belowAskedWhenShownCame = -1;
    connect(m_downloader.get(), &FontDownloader::fetched, &watch, [&](const QString &key) {
        if (key == QLatin1String("shown"))
            belowAskedWhenShownCame = m_server.requestCount(pathOf("below"));
    });
    // Once shown is done, the deferred file starts by itself, with no further call.
    QTRY_COMPARE(m_fetched.size(), 2);
    QCOMPARE(belowAskedWhenShownCame, 0);
    QCOMPARE(m_fetched.at(1).first, QStringLiteral("below"));
    QVERIFY(m_failed.isEmpty());
}

void TestFontDownloader::offlineOrNot_data()
{
    QTest::addColumn<bool>("refused");
    QTest::addColumn<int>("status");
    QTest::addColumn<bool>("offline");
    // The status is of no account here, as the request goes to another port than the server's.
    QTest::newRow("connection refused") << true << 0 << true;
    QTest::newRow("404") << false << 404 << false;
    QTest::newRow("500") << false << 500 << false;
}
// Only a host that does not answer says the network is gone; an answer that is no file does not.
void TestFontDownloader::offlineOrNot()
{
    QFETCH(bool, refused);
    QFETCH(int, status);
    QFETCH(bool, offline);
    m_server.setRoute(pathOf("x"), TestHttpServer::Response::withStatus(status));
    // Relies on nothing listening on port 9 of this machine, so that the connection is refused.
    const QUrl url = refused ? QUrl(QStringLiteral("http://127.0.0.1:9/x.ttf")) : m_server.url(pathOf("x"));
    m_downloader->fetch("x", url);
    QTRY_COMPARE(m_failed.size(), 1);
    QCOMPARE(m_downloader->failedOffline("x"), offline);
    // Drops both the wait and the offline mark of this key.
    m_downloader->forgetFailures("x");
    QVERIFY(m_downloader->mayRetry("x"));
    QVERIFY(!m_downloader->failedOffline("x"));
}

void TestFontDownloader::clearAbortsWithoutSignal()
{
    auto stall = TestHttpServer::Response::ok(fixture(), "font/ttf");
    stall.misbehaviour = TestHttpServer::Stall;
    // Seven downloads: six take the slots and one waits, so clear() has to deal with both kinds.
    for (int i = 0; i < 7; ++i) {
        m_server.setRoute(pathOf(QStringLiteral("stuck%1").arg(i)), stall);
        fetch(QStringLiteral("stuck%1").arg(i));
    }
    QCOMPARE(m_downloader->queuedCount(), 1);
    // Waits until all six have reached the server, so that clear() ends requests under way and not
    // ones still to be sent.
    QTRY_COMPARE(m_server.totalRequests(), 6);
    m_downloader->clear();
    QCOMPARE(m_downloader->activeCount(), 0);
    QCOMPARE(m_downloader->queuedCount(), 0);
    QCOMPARE(m_downloader->startedCount(), 0);
    QTRY_COMPARE(m_server.openConnections(), 0); // the stalled connection was dropped
    // Gives a signal still queued the chance to arrive before the lists are checked.
    QCoreApplication::processEvents();
    QVERIFY(m_fetched.isEmpty());
    QVERIFY(m_failed.isEmpty());
}

// A program that quits during a download ends at once and leaves nothing of the network
// behind: ended after the application, Qt's HTTP thread left the download's connection
// unfreed, which the leak check of the sanitizer build reports (and fails the child with).
void TestFontDownloader::quitWhileADownloadHangs()
{
    auto stall = TestHttpServer::Response::ok(fixture(), "font/ttf");
    stall.misbehaviour = TestHttpServer::Stall;
    m_server.setRoute(pathOf(QStringLiteral("stuck")), stall);
    QProcess child;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(quitWhileFetching, m_server.url(pathOf(QStringLiteral("stuck"))).toString());
    child.setProcessEnvironment(env);
    child.setProcessChannelMode(QProcess::ForwardedChannels);
    child.start(QCoreApplication::applicationFilePath(), {});
    QVERIFY(child.waitForStarted());
    QTRY_COMPARE(m_server.totalRequests(), 1);
    QVERIFY(child.waitForFinished(10000));
    QCOMPARE(child.exitStatus(), QProcess::NormalExit);
    QCOMPARE(child.exitCode(), 0);
}

int main(int argc, char *argv[])
{
    if (const QByteArray url = qgetenv(quitWhileFetching); !url.isEmpty())
        return quitWhileFetchingChild(argc, argv, QUrl(QString::fromUtf8(url)));
    QCoreApplication app(argc, argv);
    TestFontDownloader test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "tst_font_downloader.moc"
