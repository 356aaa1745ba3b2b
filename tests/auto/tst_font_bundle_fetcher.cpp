/*
 * Tests how a request for a font file is answered from the cache, the shipped fonts or a download
 * from a local server. The fixture does the wiring between the parts: it passes the downloader's
 * signals to the fetcher's downloadEnded() and records the URLs of files handed over for keeping.
 * Answers come through a callback once the event loop runs, so the tests start a request and then
 * wait for it. The cache directory, downloader, registry and fetcher are new for each test, while
 * the server and the manifest are shared.
 */
#include "platform/font_bundle_fetcher.h"
#include "platform/font_downloader.h"
#include "platform/font_face_registry.h"
#include "platform/font_manifest_source.h"
#include "test_http_server.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

namespace {
const QString fixtures = QStringLiteral(GLYPHWICK_TEST_DATA "/fonts/");
// Must be the path the manifest gives for Glyphtest One regular, or the requests would miss the
// route set in init().
const QString onePath = QStringLiteral("/s/glyphtestone/v1/GlyphtestOne-Regular.ttf");

QByteArray fixture(const QString &file)
{
    QFile f(fixtures + file);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// What a callback delivered. The flag tells an answer with empty data from no answer yet.
struct Answer
{
    QByteArray data;
    QString error;
    bool called = false;
};
} // namespace

// The files copied into a project, fetched beside the files for drawing, over a real server.
class TestFontBundleFetcher : public QObject
{
    Q_OBJECT

    TestHttpServer m_server;
    FontManifestSource m_manifest;
    std::unique_ptr<QTemporaryDir> m_cache;
    QList<QUrl> m_kept;

    std::unique_ptr<FontDownloader> m_downloader;
    std::unique_ptr<FontFaceRegistry> m_faces;
    // Declared last and so destroyed first, before the downloader and the registry it was given by
    // reference.
    std::unique_ptr<FontBundleFetcher> m_fetcher;

    FontFileCache cache() const { return FontFileCache(m_cache->path()); }
    // The answer is captured by reference and filled in later, so it must outlive the request.
    void fetch(
        const QString &family, const QString &variant, QObject *context, Answer &answer, bool network = true)
    {
        // Family and variant joined by a line break form the key. The downloader knows the
        // download by the same key, which is how a test can ask it about retries.
        m_fetcher->fetch(family + '\n' + variant, family, variant, cache(), network, context,
            [&answer](const QByteArray &data, const QString &error) {
                answer = { data, error, true };
            });
    }

private Q_SLOTS:
    void initTestCase();
    void init();
    void requestsShareOneDownloadAndTheFileIsKept();
    void notAFontIsRefusedAndCounted();
    void cachedShippedOrOffline_data();
    void cachedShippedOrOffline();
    void goneContextHearsNothing();
};

void TestFontBundleFetcher::initTestCase()
{
    m_manifest.setPath(fixtures + QStringLiteral("fontfiles.json"));
    m_manifest.addShipped("Roboto", "regular", ":/assets/fonts/Roboto-Regular.ttf");
    QVERIFY(m_server.start());
}

void TestFontBundleFetcher::init()
{
    m_cache = std::make_unique<QTemporaryDir>();
    m_kept.clear();
    m_server.clearRoutes();
    m_server.clearLog();
    m_server.setRoute(onePath, TestHttpServer::Response::ok(fixture("GlyphtestOne-Regular.ttf"), "font/ttf"));
    // The old fetcher goes before the downloader and registry it refers to are replaced.
    m_fetcher.reset();
    m_downloader = std::make_unique<FontDownloader>();
    m_faces = std::make_unique<FontFaceRegistry>();
    // The base URL is passed as a function because it belongs to the running test server. The last
    // argument notes each file handed over for keeping, and nothing more.
    m_fetcher = std::make_unique<FontBundleFetcher>(
        m_manifest, *m_downloader, *m_faces, [this] { return m_server.baseUrl(); },
        [this](const QUrl &url, const QByteArray &) { m_kept.append(url); });
    // Either way the fetcher hears through one call: data with an empty reason on success, empty
    // data with a reason on failure.
    connect(m_downloader.get(), &FontDownloader::fetched, this,
        [this](const QString &key, const QByteArray &data) { m_fetcher->downloadEnded(key, data, {}); });
    connect(m_downloader.get(), &FontDownloader::failed, this,
        [this](const QString &key, const QString &reason) { m_fetcher->downloadEnded(key, {}, reason); });
}

void TestFontBundleFetcher::requestsShareOneDownloadAndTheFileIsKept()
{
    Answer first;
    Answer second;
    fetch("Glyphtest One", "regular", this, first);
    // Asked before the event loop has run, so the first request is still open and the second has
    // to join it.
    fetch("Glyphtest One", "regular", this, second);
    QTRY_VERIFY(first.called && second.called);
    QCOMPARE(first.data, fixture("GlyphtestOne-Regular.ttf"));
    QCOMPARE(second.data, first.data);
    QVERIFY(first.error.isEmpty());
    QCOMPARE(m_server.requestCount(onePath), 1);
    QCOMPARE(m_kept, QList<QUrl> { m_server.url(onePath) });
    QCOMPARE(m_faces->registeredCount(), 0); // checked, not kept registered
}

void TestFontBundleFetcher::notAFontIsRefusedAndCounted()
{
    // Sent with a success status, so the download itself goes well and only a look at the bytes
    // shows that this is no font.
    m_server.setRoute(onePath, TestHttpServer::Response::ok("<html>captive portal</html>", "text/html"));
    Answer answer;
    fetch("Glyphtest One", "regular", this, answer);
    QTRY_VERIFY(answer.called);
    QVERIFY(answer.data.isEmpty());
    QVERIFY2(answer.error.contains("not a font") && answer.error.contains("HTML"), qPrintable(answer.error));
    QVERIFY(m_kept.isEmpty());
    // The refusal holds the key back from another try, just as a failed download would.
    QVERIFY(m_downloader->retryIn("Glyphtest One\nregular") > 0);
}

void TestFontBundleFetcher::cachedShippedOrOffline_data()
{
    QTest::addColumn<QString>("family");
    QTest::addColumn<bool>("cached");
    QTest::addColumn<bool>("network");
    QTest::addColumn<bool>("gotData");
    QTest::addColumn<QString>("error"); // part of it
    QTest::newRow("cached, offline") << "Glyphtest One" << true << false << true << QString();
    QTest::newRow("shipped") << "Roboto" << false << false << true << QString();
    QTest::newRow("not cached, offline") << "Glyphtest One" << false << false << false << "network is off";
    // The network is on in this row, yet no request may go out, as the manifest has no file for
    // the family.
    QTest::newRow("no such file") << "Nope Sans" << false << true << false << "no font file";
}

void TestFontBundleFetcher::cachedShippedOrOffline()
{
    QFETCH(QString, family);
    QFETCH(bool, cached);
    QFETCH(bool, network);
    QFETCH(bool, gotData);
    QFETCH(QString, error);
    // Stored under the URL the fetcher would download from, which is what the cache is searched
    // by.
    if (cached)
        QVERIFY(cache().write(m_server.url(onePath), fixture("GlyphtestOne-Regular.ttf")));
    Answer answer;
    fetch(family, "regular", this, answer, network);
    QVERIFY(!answer.called); // never from within the call
    QTRY_VERIFY(answer.called);
    QCOMPARE(!answer.data.isEmpty(), gotData);
    // A row with no error text demands an empty error; otherwise the text need only be part of the
    // message.
    QVERIFY2(
        error.isEmpty() ? answer.error.isEmpty() : answer.error.contains(error), qPrintable(answer.error));
    // None of the rows may reach the server, whether they end in data or in an error.
    QCOMPARE(m_server.totalRequests(), 0);
}

void TestFontBundleFetcher::goneContextHearsNothing()
{
    Answer answer;
    auto context = std::make_unique<QObject>();
    fetch("Glyphtest One", "regular", context.get(), answer);
    // Destroyed before the event loop runs, so the request has no listener left by the time its
    // download ends.
    context.reset();
    QTRY_COMPARE(m_server.requestCount(onePath), 1);
    QTRY_COMPARE(m_kept.size(), 1); // the file still lands in the cache
    // Leaves time for a late callback to arrive, since its absence can't be waited for.
    QTest::qWait(20);
    QVERIFY(!answer.called);
}

// Unlike the guiless variant this creates a GUI application, which Qt's font database needs.
QTEST_MAIN(TestFontBundleFetcher)

#include "tst_font_bundle_fetcher.moc"
