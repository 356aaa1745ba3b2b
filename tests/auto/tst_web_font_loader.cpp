/*
 * Runs WebFontLoader against a local HTTP server through the whole life of a font file: download,
 * checks, disk cache, registration with Qt, drawing, and unregistering under a memory budget. A
 * WebFont object stands for one user of a face: creating it asks for the file, destroying it
 * withdraws the wish. The loader is a singleton, so init resets it before each test, gives it an
 * empty cache folder and restores the limits that tests change. Results that arrive through the
 * event loop are awaited with the QTRY macros, while counts of requests and failure lines show
 * that nothing happened twice. Some tests check the helper functions for table bounds, style names
 * and variant choice directly.
 */
#include "app/first_screen_fonts.h"
#include "platform/font_data_check.h"
#include "platform/font_renamer.h"
#include "platform/font_variant_match.h"
#include "platform/network_images.h"
#include "platform/system_fonts.h"
#include "platform/web_font.h"
#include "platform/web_font_loader.h"
#include "test_http_server.h"

#include <QDir>
#include <QFile>
#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetricsF>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QRandomGenerator>
#include <QRawFont>
#include <QRegularExpression>
#include <QSslConfiguration>
#include <QSslSocket>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

#if GLYPHWICK_FONTCONFIG
#include <fontconfig/fontconfig.h>
#endif

#include <memory>

void qml_register_types_Glyphwick(); // from the module's generated registration

// As the program does, before the application object exists.
Q_CONSTRUCTOR_FUNCTION(preferDesktopFontFiles)
Q_GUI_EXPORT int qt_defaultDpiY();

namespace {
const QString fixtures = QStringLiteral(GLYPHWICK_TEST_DATA "/fonts/");
// Path of the file for the family Misbehaving. The tests that ask for that family decide
// themselves what lies behind it: a bad answer, a redirect, or no server at all.
const QString misbehavingPath = QStringLiteral("/s/misbehaving/v1/Misbehaving-Regular.ttf");

// Global because a Qt message handler is a plain function and cannot carry a pointer to the test
// object. init empties it, so the tests can compare exact counts.
QStringList g_failureLines;
QtMessageHandler g_previousHandler = nullptr;

// Counts the loader's failure lines; everything else goes on to QtTest.
void countFailures(QtMsgType type, const QMessageLogContext &context, const QString &msg)
{
    // The prefixes must match the loader's own wording. If a message there is reworded, tests
    // waiting for one failure line time out, and those expecting none pass without looking.
    if (type == QtDebugMsg
        && (msg.startsWith(QLatin1String("font download failed"))
            || msg.startsWith(QLatin1String("cached font"))))
        g_failureLines.append(msg);
    // Counted lines are passed on as well, so they still appear in the test log.
    g_previousHandler(type, context, msg);
}

// A fixture that cannot be opened yields an empty array, so a missing file shows up later as an
// empty answer from the server, not as an error here.
QByteArray fixture(const QString &file)
{
    QFile f(fixtures + file);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// QFont::family() repeats the name that was asked for; QFontInfo gives the family Qt really
// matched. Only the latter reveals that a fallback is being drawn.
QString drawnFamily(const QFont &font)
{
    return QFontInfo(font).family();
}
} // namespace

class TestWebFontLoader : public QObject
{
    Q_OBJECT

    WebFontLoader &loader = WebFontLoader::instance();
    TestHttpServer m_server;
    QHash<QString, QString> m_paths; // manifest path -> fixture file
    // Replaced in init: deleting the old object removes its folder with everything in it, so no
    // test finds files cached by another.
    std::unique_ptr<QTemporaryDir> m_cache;
    // A member and not a local, so that the engine outlives the QML items a test creates from it;
    // cleanup destroys it.
    std::unique_ptr<QQmlEngine> m_engine;

    // Clearing first removes the answers a test has put in place of a fixture, such as a 503 or a
    // delay.
    void serveFixtures()
    {
        m_server.clearRoutes();
        for (auto it = m_paths.cbegin(); it != m_paths.cend(); ++it)
            m_server.setRoute(it.key(), TestHttpServer::Response::ok(fixture(it.value()), "font/ttf"));
    }
    // The files on disk once the writes handed to the cache have landed.
    QStringList cacheEntries() const
    {
        // Files are written to the cache in the background. Listing the folder without this wait
        // could miss a file that is still on its way.
        loader.waitForCacheWrites();
        return QDir(loader.cacheDir()).entryList(QDir::Files);
    }

    // Fetches the family's one file into the cache, then starts the loader afresh; the path
    // of the cached file.
    QString cachedThenRestarted(const char *family)
    {
        {
            // Waits with qWaitFor because the QTRY macros leave a function with a bare return,
            // which one returning a string cannot do. A timeout gives an empty string, which
            // callers check for.
            auto f = font(family);
            if (!QTest::qWaitFor([&f] { return f->ready(); }))
                return {};
        }
        // The WebFont is gone by now, so nothing asks for the file again when the loader forgets
        // what it had registered. The cache folder keeps its contents.
        loader.reset();
        QString data;
        for (const QString &name : cacheEntries()) {
            // A cached font is two files: the data under a hash, and a record with the same name
            // and .crc32 added. With a single font cached, the other name is the data file.
            if (!name.endsWith(".crc32"))
                data = loader.cacheDir() + '/' + name;
        }
        return data;
    }
    // The family is set last: weight and style are already in place when there is a family to ask
    // for, so no other variant is requested on the way.
    std::unique_ptr<WebFont> font(const QString &family, int weight = 400, bool italic = false)
    {
        auto f = std::make_unique<WebFont>();
        f->setWeight(weight);
        f->setItalic(italic);
        f->setFamily(family);
        return f;
    }

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();

    void firstUseDownloadsOnceAndRedraws();
    void releasedDelegatesHearNothing();
    void tenRequestsShareOneDownload();
    void cacheHitAfterRestartWithoutServer();
    void misbehaviourLeavesFallback_data();
    void misbehaviourLeavesFallback();
    void fontTablesInBounds_data();
    void fontTablesInBounds();
    void refusedOrLoopingServerFailsOnce_data();
    void refusedOrLoopingServerFailsOnce();
    void httpsMirrorRefusesRedirectToHttp();
    void failedFileRetriedOnlyAfterBackoff();
    void failedFileShownIsFetchedAgainAfterBackoff();
    void damagedCacheIsFetchedAgain_data();
    void damagedCacheIsFetchedAgain();
    void unknownFamilyIsNotKnown();
    void iconFontsFromDesktopFiles();
    void offlineFallsBackToSystemOrDefault_data();
    void offlineFallsBackToSystemOrDefault();
    void variantChoice_data();
    void variantChoice();
    void chosenFaceIsRegisteredAndDrawn();
    void fontStyleNames_data();
    void fontStyleNames();
    void facesOfOneWeightDrawnFromTheirOwnFiles_data();
    void facesOfOneWeightDrawnFromTheirOwnFiles();
    void filesWithSharedOrNoNamesDrawnFromTheirOwn();
    void newestFirstAtMostSixAndDroppedWhenGone();
    void memoryBudgetUnregistersAndReregisters();
    void resetWhileCopiesAreWritten_data();
    void resetWhileCopiesAreWritten();
    void pinnedBaseFontNeverUnregistered();
    void shippedFontsDrawWithoutNetwork();
    void firstScreenFetchedAhead();
    void firstScreenAheadPastOneWave_data();
    void firstScreenAheadPastOneWave();
    void firstScreenFailureAheadShownOnce();
    void fontLabelSizeAndLineHeight_data();
    void fontLabelSizeAndLineHeight();
    void defaultCacheFolderOnce();
};

// The program's organisation and application are both "Glyphwick": the cache folder names
// it once (~/.cache/Glyphwick/fonts), not as QStandardPaths::CacheLocation would.
void TestWebFontLoader::defaultCacheFolderOnce()
{
    QCoreApplication::setOrganizationName(QStringLiteral("Glyphwick"));
    QCoreApplication::setApplicationName(QStringLiteral("Glyphwick"));
    // An empty name selects the default folder; init had put a temporary one in its place.
    loader.setCacheDir({});
    const QString fonts = loader.cacheDir();
    NetworkImages::instance().setCacheDirectory({});
    const QString images = NetworkImages::instance().cacheDirectory();
    QVERIFY2(!fonts.contains(QLatin1String("Glyphwick/Glyphwick")), qPrintable(fonts));
    QVERIFY2(!images.contains(QLatin1String("Glyphwick/Glyphwick")), qPrintable(images));
#if !defined(Q_OS_WIN)
    // Test mode redirects the standard paths, so the expected root is asked for here and not
    // written out as a path in the home folder.
    const QString root = QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation);
    QCOMPARE(fonts, root + QStringLiteral("/Glyphwick/fonts"));
    QCOMPARE(images, root + QStringLiteral("/Glyphwick/images"));
#endif
}

void TestWebFontLoader::initTestCase()
{
    // Has to come before anything looks up a standard path: from here on these lead to test
    // folders and leave the user's own cache alone.
    QStandardPaths::setTestModeEnabled(true);
    // QtTest has installed its handler by now, so that is the one saved and called on by
    // countFailures.
    g_previousHandler = qInstallMessageHandler(countFailures);
    qml_register_types_Glyphwick();
    loader.setManifestPath(fixtures + QStringLiteral("fontfiles.json"));
    // The test reads the same manifest as the loader, so its routes follow the paths the loader
    // will ask for.
    QFile manifest(fixtures + QStringLiteral("fontfiles.json"));
    QVERIFY(manifest.open(QIODevice::ReadOnly));
    const QJsonObject families
        = QJsonDocument::fromJson(manifest.readAll()).object().value("families").toObject();
    for (auto it = families.begin(); it != families.end(); ++it) {
        // Only the regular file of a family is picked up here. Other variants that tests fetch,
        // such as Bold or Thin, are added by hand below; a new one needs a line there, or the
        // server has no route for it.
        const QString path = it.value().toObject().value("regular").toString();
        // Fixture files by the last path segment; the queue families reuse one file.
        const QString file = path.section(QLatin1Char('/'), -1);
        m_paths.insert(
            path, QFile::exists(fixtures + file) ? file : QStringLiteral("GlyphtestOne-Regular.ttf"));
    }
    m_paths.insert(QStringLiteral("/s/glyphtestsans/v1/GlyphtestSans-Bold.ttf"),
        QStringLiteral("GlyphtestSans-Bold.ttf"));
    m_paths.insert(QStringLiteral("/s/glyphtestsans/v1/GlyphtestSans-Italic.ttf"),
        QStringLiteral("GlyphtestSans-Italic.ttf"));
    for (const QString style : { "Thin", "ExtraLight" }) {
        const QString file = QStringLiteral("GlyphtestPair-%1.ttf").arg(style);
        m_paths.insert(QStringLiteral("/s/glyphtestpair/v1/") + file, file);
    }
    m_paths.remove(QStringLiteral("/s/dejavusans/v1/DejaVuSans-Regular.ttf")); // never served
    m_paths.remove(QStringLiteral("/s/dejavuserif/v1/DejaVuSerif-Regular.ttf"));
    QVERIFY(m_server.start());
    loader.setFontBase(m_server.baseUrl());
    // Once for the whole run: the resets between tests leave the shipped faces registered, and
    // tests that read registeredBytes() right after init take them as the base.
    loader.registerShippedFonts();
}

void TestWebFontLoader::init()
{
    // Reset before the assignment below deletes the old cache folder, so that the loader is done
    // with it by then.
    loader.reset();
    m_cache = std::make_unique<QTemporaryDir>();
    loader.setCacheDir(m_cache->path());
    // Some tests point the loader at a server of their own, and that server is gone when they end.
    loader.setFontBase(m_server.baseUrl());
    // Wide limits that no fixture comes near. A test that needs a tight one sets it itself and can
    // leave it so, as it is put back here.
    loader.setMemoryBudget(256 * 1024 * 1024);
    loader.downloader().setStallTimeout(30000);
    loader.downloader().setMaxFileSize(32 * 1024 * 1024);
    loader.downloader().setRetryBackoff(30000);
    // Several tests stop the server to show that no network is needed.
    if (!m_server.isListening())
        QVERIFY(m_server.start());
    serveFixtures();
    m_server.clearLog();
    g_failureLines.clear();
}

void TestWebFontLoader::cleanup()
{
    m_engine.reset();
    loader.reset();
}

void TestWebFontLoader::firstUseDownloadsOnceAndRedraws()
{
    m_engine = std::make_unique<QQmlEngine>();
    m_engine->addImportPath(QStringLiteral("qrc:/qt/qml"));
    QQuickWindow window;
    window.resize(300, 100);
    QQmlComponent component(m_engine.get());
    component.setData("import QtQuick\nimport Glyphwick\n"
                      "FontLabel { fontFamily: 'Glyphtest Sans'; fontSize: 20; text: 'Hamburgefonts' }",
        QUrl());
    std::unique_ptr<QQuickItem> label(qobject_cast<QQuickItem *>(component.create()));
    QVERIFY2(label, qPrintable(component.errorString()));
    label->setParentItem(window.contentItem());
    int frames = 0;
    // Stays -1 until the loader announces a face. The check below wants more frames than at that
    // moment: with an announcement after frame 3, it passes once a fourth frame has been drawn.
    int framesAtRegistration = -1;
    connect(&window, &QQuickWindow::afterRendering, &window, [&] { ++frames; });
    connect(&loader, &WebFontLoader::fontsChanged, &window, [&] { framesAtRegistration = frames; });
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    // Taken with the fallback face. A different width later shows that the text was measured
    // again, which a mere repaint would not do.
    const qreal fallbackWidth = label->implicitWidth();

    QTRY_VERIFY(loader.isRegistered("Glyphtest Sans", "regular"));
    QTRY_COMPARE(drawnFamily(label->property("font").value<QFont>()),
        loader.registeredFamily("Glyphtest Sans", "regular"));
    // The idle window drew again after the registration, with the text laid out anew.
    QTRY_VERIFY(frames > framesAtRegistration && framesAtRegistration >= 0);
    QTRY_VERIFY(!qFuzzyCompare(label->implicitWidth(), fallbackWidth));
    QCOMPARE(m_server.requestCount("/s/glyphtestsans/v1/GlyphtestSans-Regular.ttf"), 1);
    QCOMPARE(m_server.totalRequests(), 1);
    QCOMPARE(loader.pendingCount(), 0);
    QVERIFY(g_failureLines.isEmpty());
}

// A view lets go of its delegates while a batch of new faces is being announced (the update
// banner's re-layout, a new column count): their bindings are torn down at once, the objects
// deleted only later. Not one notification may reach them; one into a torn-down binding
// crashed the program.
void TestWebFontLoader::releasedDelegatesHearNothing()
{
    m_engine = std::make_unique<QQmlEngine>();
    m_engine->addImportPath(QStringLiteral("qrc:/qt/qml"));
    QQuickWindow window;
    window.resize(400, 300);
    QQmlComponent component(m_engine.get());
    component.setData(
        "import QtQuick\nimport Glyphwick\n"
        "Column { property int cells: 3\n"
        "  Repeater { model: cells\n"
        "    FontLabel { fontFamily: 'Glyphtest Sans'; fontSize: 20; sampleSource: 'Hamburgefonts'\n"
        "      FontStateMark { labels: [parent] } } } }",
        QUrl());
    // Connected before the labels' fonts are: runs first in the announcement.
    bool relaid = false;
    std::unique_ptr<QQuickItem> column;
    const auto relayout = connect(&loader, &WebFontLoader::fontsChanged, &window, [&] {
        // The announcement can come more than once, and column is still null while the component
        // is being created. The exchange lets the change through a single time. A new model value
        // makes the Repeater drop its three delegates and create one.
        if (column && !std::exchange(relaid, true))
            column->setProperty("cells", 1);
    });
    column.reset(qobject_cast<QQuickItem *>(component.create()));
    QVERIFY2(column, qPrintable(component.errorString()));
    column->setParentItem(window.contentItem());
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    // Repeater delegates are items of the column, not its QObject children.
    const auto fontsOf = [&column] {
        QList<WebFont *> fonts;
        for (QQuickItem *label : column->childItems())
            fonts += label->findChildren<WebFont *>();
        return fonts;
    };
    const QList<WebFont *> before = fontsOf();
    QCOMPARE(before.size(), 3);
    // Held by pointer since a QSignalSpy cannot be copied or moved. Three fonts with two signals
    // each make six spies.
    std::vector<std::unique_ptr<QSignalSpy>> spies;
    for (WebFont *f : before) {
        // Still loading: the announcement lies ahead, so the spies are in place before anything
        // could reach these fonts.
        QCOMPARE(f->status(), QStringLiteral("loading"));
        spies.push_back(std::make_unique<QSignalSpy>(f, &WebFont::fontChanged));
        spies.push_back(std::make_unique<QSignalSpy>(f, &WebFont::statusChanged));
    }
    QTRY_VERIFY(relaid);
    // The lambda refers to column and relaid, which are locals of this test, so it must not run
    // while they are being destroyed.
    disconnect(relayout);
    // Only the spies are asked from here on. The fonts listed in before belong to released
    // delegates and may already have been deleted.
    for (const auto &spy : spies)
        QCOMPARE(spy->count(), 0);
    // The cell made afresh draws the face.
    QTRY_COMPARE(fontsOf().size(), 1);
    QTRY_COMPARE(fontsOf().first()->status(), QStringLiteral("drawn"));
    QVERIFY(fontsOf().first()->ready());
}

void TestWebFontLoader::tenRequestsShareOneDownload()
{
    std::vector<std::unique_ptr<WebFont>> fonts;
    for (int i = 0; i < 10; ++i)
        fonts.push_back(font("Glyphtest One"));
    // Pending counts files and not the fonts waiting for them: ten requests, one entry. Nothing
    // has run the event loop since, so the download cannot have finished yet.
    QCOMPARE(loader.pendingCount(), 1);
    QTRY_VERIFY(std::all_of(fonts.cbegin(), fonts.cend(), [](const auto &f) { return f->ready(); }));
    QCOMPARE(m_server.requestCount("/s/glyphtestone/v1/GlyphtestOne-Regular.ttf"), 1);
    QCOMPARE(loader.downloader().startedCount(), 1);
    QCOMPARE(drawnFamily(fonts.back()->font()), loader.registeredFamily("Glyphtest One", "regular"));
}

void TestWebFontLoader::cacheHitAfterRestartWithoutServer()
{
    {
        // The inner scope releases the font before the restart below; one still alive would be a
        // user of the face across the reset.
        auto f = font("Glyphtest Two");
        QTRY_VERIFY(f->ready());
    }
    // Named by hashes only: no family name reaches the disk.
    const QStringList files = cacheEntries();
    // The font data and its checksum record.
    QCOMPARE(files.size(), 2);
    for (const QString &name : files)
        QVERIFY2(QRegularExpression("^[0-9a-f]{64}(\\.crc32)?$").match(name).hasMatch(), qPrintable(name));
    // With the server gone, the disk is the only place the file can come from.
    m_server.stop();
    loader.reset(); // a second start: nothing registered, nothing known in memory
    QVERIFY(!loader.isRegistered("Glyphtest Two", "regular"));
    auto again = font("Glyphtest Two");
    QTRY_VERIFY(again->ready());
    QCOMPARE(drawnFamily(again->font()), loader.registeredFamily("Glyphtest Two", "regular"));
    QCOMPARE(m_server.totalRequests(), 1);
    // A reset starts the downloader's count anew but does not touch the server's log, hence 0 here
    // beside the 1 above, which is the first fetch.
    QCOMPARE(loader.downloader().startedCount(), 0);
    QVERIFY(g_failureLines.isEmpty());

    // The same, read ahead on another thread as the program does for its first screen.
    again.reset();
    loader.reset();
    FirstScreenFonts::readCacheAhead(loader, [] { return QStringList { QStringLiteral("Glyphtest Two") }; });
    auto ahead = font("Glyphtest Two");
    QTRY_VERIFY(ahead->ready());
    QCOMPARE(drawnFamily(ahead->font()), loader.registeredFamily("Glyphtest Two", "regular"));
    QCOMPARE(m_server.totalRequests(), 1);
    QVERIFY(g_failureLines.isEmpty());
}

void TestWebFontLoader::misbehaviourLeavesFallback_data()
{
    QTest::addColumn<TestHttpServer::Response>("response");
    QTest::addColumn<QString>("reason"); // part of the one debug line
    const QByteArray font = fixture("GlyphtestSans-Regular.ttf");
    // Builds an answer that promises the whole font and then goes wrong in the given way; cut is
    // the byte count at which the sending breaks off for the kinds that use it.
    auto bad = [&](TestHttpServer::Misbehaviour m, qint64 cut) {
        auto r = TestHttpServer::Response::ok(font, "font/ttf");
        r.misbehaviour = m;
        r.cutAfter = cut;
        return r;
    };
    QTest::newRow("404") << TestHttpServer::Response::withStatus(404) << "404";
    QTest::newRow("500") << TestHttpServer::Response::withStatus(500) << "500";
    QTest::newRow("HTML with 200") << TestHttpServer::Response::ok(
        "<!DOCTYPE html><html><body>Oops</body></html>", "text/html")
                                   << "not a font";
    QTest::newRow("empty 200") << TestHttpServer::Response::ok("", "font/ttf") << "empty";
    // An empty reason is contained in any text, so this row and the next leave the wording open
    // and check only that one line names the family.
    QTest::newRow("truncated") << bad(TestHttpServer::Truncate, font.size() / 2) << "";
    QTest::newRow("reset mid-body") << bad(TestHttpServer::Reset, 1000) << "";
    QTest::newRow("stall, no headers") << bad(TestHttpServer::Stall, 0) << "no data";
    QTest::newRow("stall after headers") << bad(TestHttpServer::StallAfterHeaders, 0) << "no data";
    QTest::newRow("over the size cap") << TestHttpServer::Response::ok(font, "font/ttf") << "larger than";
    QByteArray noise(20000, Qt::Uninitialized);
    // A fixed seed gives the same noise on each run, so a failure can be repeated. bounded(256)
    // yields 0 to 255, the full range of a byte.
    QRandomGenerator seeded(8);
    for (char &c : noise)
        c = char(seeded.bounded(256));
    QTest::newRow("random bytes") << TestHttpServer::Response::ok(noise, "font/ttf") << "not a font";
    // Whole responses of a real font whose tables run past the end of the data.
    QTest::newRow("tables cut at 60%")
        << TestHttpServer::Response::ok(font.left(font.size() * 6 / 10), "font/ttf") << "not a font";
    // 12 header bytes and room for twenty records of 16 bytes make 332 bytes. The records can be
    // read, but they point past the end of the data.
    QTest::newRow("tables cut after the directory")
        << TestHttpServer::Response::ok(font.left(12 + 16 * 20), "font/ttf") << "not a font";
}

void TestWebFontLoader::misbehaviourLeavesFallback()
{
    QFETCH(TestHttpServer::Response, response);
    QFETCH(QString, reason);
    m_server.setRoute(misbehavingPath, response);
    // The stalling rows end only through this timeout. At the 30 seconds set in init they would
    // outlast the five seconds QTRY_COMPARE waits by default.
    loader.downloader().setStallTimeout(300);
    // The row is recognised by its tag, so renaming it in the data function means renaming it
    // here. Its answer is an intact font; only the lowered cap makes it too large.
    if (QByteArray(QTest::currentDataTag()) == "over the size cap")
        loader.downloader().setMaxFileSize(4096);

    auto f = font("Misbehaving");
    QTRY_COMPARE(g_failureLines.size(), 1);
    QTRY_COMPARE(loader.pendingCount(), 0);
    QTest::qWait(50); // room for a wrong second line or a late registration
    QCOMPARE(g_failureLines.size(), 1);
    QVERIFY2(g_failureLines.first().contains("Misbehaving"), qPrintable(g_failureLines.first()));
    QVERIFY2(
        g_failureLines.first().contains(reason, Qt::CaseInsensitive), qPrintable(g_failureLines.first()));
    QVERIFY(!f->ready());
    QVERIFY(!loader.isRegistered("Misbehaving", "regular"));
    // The bytes served here come from the Glyphtest Sans file. Had a damaged one been registered
    // under the name inside it, that name would turn up in this list.
    QVERIFY(!QFontDatabase::families().contains("Glyphtest Sans"));
    QCOMPARE(drawnFamily(f->font()), QFontInfo(QFont()).family());
    // A bad file kept on disk would be met again at the next start, when no server is there to
    // blame.
    QVERIFY(cacheEntries().isEmpty());
    QCOMPARE(m_server.requestCount(misbehavingPath), 1);
}

void TestWebFontLoader::fontTablesInBounds_data()
{
    QTest::addColumn<QByteArray>("data");
    QTest::addColumn<bool>("inBounds");
    const QByteArray font = fixture("GlyphtestSans-Regular.ttf");
    // The first table record's offset field, set so that offset + length wraps in 32 bits.
    QByteArray wrapping = font;
    // The 12 skips the file header and the 8 the record's tag and checksum. With a length of 32,
    // for example, 0xFFFFFFF0 + 32 comes to 16 in 32 bits, which looks well inside the file unless
    // the sum is made in a wider type.
    qToBigEndian<quint32>(0xFFFFFFF0u, wrapping.data() + 12 + 8);
    QByteArray manyTables = font;
    // Bytes 4 and 5 of the header hold the number of tables. 65535 records of 16 bytes would need
    // more than a million bytes for the directory alone.
    qToBigEndian<quint16>(0xFFFF, manyTables.data() + 4);
    // A collection holding the font: its table offsets count from the collection's start.
    QByteArray collection("ttcf\0\1\0\0\0\0\0\1\0\0\0\x10", 16);
    QByteArray shifted = font;
    for (int i = 0; i < qFromBigEndian<quint16>(font.constData() + 4); ++i) {
        // Sixteen bytes now stand in front of the font, so a table at offset 300 has to be
        // recorded at 316. The directory itself is reached through the offset 16 in the
        // collection's header.
        char *offset = shifted.data() + 12 + 16 * i + 8;
        qToBigEndian<quint32>(qFromBigEndian<quint32>(offset) + 16, offset);
    }
    QTest::newRow("whole font") << font << true;
    // Tables are padded to a multiple of four, so up to three bytes at the end may be padding.
    // Cutting four removes at least one byte that a record counts as its own.
    QTest::newRow("last table cut short") << font.chopped(4) << false; // past the padding
    QTest::newRow("directory only") << font.left(12 + 16 * 4) << false;
    QTest::newRow("offset + length past 4 GiB") << wrapping << false;
    QTest::newRow("more records than bytes") << manyTables << false;
    // The fixed part of the header takes 12 bytes; with 11, not even the fields that precede the
    // directory are complete.
    QTest::newRow("shorter than a header") << font.left(11) << false;
    QTest::newRow("collection of the whole font") << collection + shifted << true;
    QTest::newRow("collection of a cut font") << collection + shifted.left(font.size() / 2) << false;
    QByteArray badName = font; // the first name record's string offset, far past its table
    // The naming table has to be looked up in the directory since its place differs from font to
    // font. Its header takes 6 bytes, and the string offset is at byte 10 of the first name
    // record.
    for (int i = 0; i < qFromBigEndian<quint16>(font.constData() + 4); ++i) {
        const char *record = font.constData() + 12 + 16 * i;
        if (QByteArray(record, 4) == "name")
            qToBigEndian<quint16>(0xF000, badName.data() + qFromBigEndian<quint32>(record + 8) + 6 + 10);
    }
    QTest::newRow("a name outside the naming table") << badName << false;
    // The 16 bytes are the collection's header alone, and the font it announces would start at 16,
    // just where the data ends.
    QTest::newRow("collection pointing past the end") << collection << false;
    // A WOFF file keeps its tables in another layout, so true here means that this check does not
    // refuse it, not that its tables were looked at.
    QTest::newRow("WOFF is left to Qt") << QByteArray("wOFF\0\1\0\0\0\0\0\0", 12) << true;
}

void TestWebFontLoader::fontTablesInBounds()
{
    QFETCH(QByteArray, data);
    QFETCH(bool, inBounds);
    // The leading colons select the function under test; without them the name would mean this
    // test slot.
    QCOMPARE(::fontTablesInBounds(data), inBounds);
}

void TestWebFontLoader::refusedOrLoopingServerFailsOnce_data()
{
    QTest::addColumn<bool>("refused");
    QTest::newRow("connection refused") << true;
    QTest::newRow("redirect loop") << false;
}

void TestWebFontLoader::refusedOrLoopingServerFailsOnce()
{
    QFETCH(bool, refused);
    // A server of its own, so that the shared one keeps running. It ends with the test, and init
    // points the loader back at the shared server.
    TestHttpServer other;
    QVERIFY(other.start());
    if (refused)
        other.stop(); // its port is closed now
    else
        other.setRoute(misbehavingPath, TestHttpServer::Response::redirect(other.url(misbehavingPath)));
    loader.setFontBase(other.baseUrl());

    auto f = font("Misbehaving");
    QTRY_COMPARE(g_failureLines.size(), 1);
    QTRY_COMPARE(loader.pendingCount(), 0);
    QTest::qWait(50); // room for a wrong second line or a late registration
    QCOMPARE(g_failureLines.size(), 1);
    QVERIFY(!f->ready());
    QVERIFY(!loader.isRegistered("Misbehaving", "regular"));
    QVERIFY(cacheEntries().isEmpty());
}

void TestWebFontLoader::httpsMirrorRefusesRedirectToHttp()
{
    if (!QSslSocket::supportsSsl())
        QSKIP("no TLS backend");
    QFile certFile(fixtures + "tls-cert.pem"), keyFile(fixtures + "tls-key.pem");
    QVERIFY(certFile.open(QIODevice::ReadOnly) && keyFile.open(QIODevice::ReadOnly));
    const QSslCertificate cert(&certFile, QSsl::Pem);
    const QSslKey key(&keyFile, QSsl::Rsa, QSsl::Pem);
    QSslConfiguration config = QSslConfiguration::defaultConfiguration();
    config.addCaCertificate(cert); // trust our own test identity; checks stay on
    // Set for the whole process, as the test has no hand in how the loader opens its connections.
    // It stays in force for the rest of the run.
    QSslConfiguration::setDefaultConfiguration(config);

    TestHttpServer tls;
    QVERIFY(tls.startTls(cert, key));
    loader.setFontBase(tls.baseUrl());
    // Over https the same file arrives: the refusal below is the redirect's doing.
    tls.setRoute("/s/glyphtestone/v1/GlyphtestOne-Regular.ttf",
        TestHttpServer::Response::ok(fixture("GlyphtestOne-Regular.ttf")));
    tls.setRoute(misbehavingPath, TestHttpServer::Response::redirect(m_server.url(misbehavingPath)));
    // The target of the redirect holds an intact font. If the redirect were followed, the font
    // would become ready, so the failure below can only come from refusing it.
    m_server.setRoute(misbehavingPath, TestHttpServer::Response::ok(fixture("GlyphtestSans-Regular.ttf")));

    auto good = font("Glyphtest One");
    QTRY_VERIFY(good->ready());
    auto f = font("Misbehaving");
    QTRY_COMPARE(g_failureLines.size(), 1);
    QTRY_COMPARE(loader.pendingCount(), 0);
    QVERIFY(g_failureLines.first().contains("Misbehaving"));
    QCOMPARE(tls.requestCount(misbehavingPath), 1);
    // The plain http server was not even contacted: the refusal comes before a request goes out.
    QCOMPARE(m_server.totalRequests(), 0);
    QVERIFY(!f->ready());
    QCOMPARE(cacheEntries().size(), 2); // only Glyphtest One and its record
}

void TestWebFontLoader::failedFileRetriedOnlyAfterBackoff()
{
    loader.downloader().setRetryBackoff(300);
    m_server.setRoute(misbehavingPath, TestHttpServer::Response::withStatus(503));
    auto first = font("Misbehaving");
    QTRY_COMPARE(g_failureLines.size(), 1);
    // Asked for within the backoff: the failure is remembered, so this font finds the file failed
    // and causes no request.
    auto tooSoon = font("Misbehaving");
    // Both are let go before the backoff ends. A font still on screen would have the file fetched
    // again by itself, and the second request counted at the end could not be put down to the
    // later font.
    first.reset();
    tooSoon.reset();
    QTest::qWait(50);
    QCOMPARE(m_server.requestCount(misbehavingPath), 1); // no loop, no retry inside the backoff

    m_server.setRoute(misbehavingPath, TestHttpServer::Response::ok(fixture("GlyphtestSans-Regular.ttf")));
    // Together with the 50 ms above, well past the backoff of 300 ms.
    QTest::qWait(400);
    auto later = font("Misbehaving");
    QTRY_VERIFY(later->ready());
    QCOMPARE(m_server.requestCount(misbehavingPath), 2);
}

// A card stays on screen after its file failed: once the backoff ends the file is fetched
// again by itself, and the card goes from "download failed" to drawn.
void TestWebFontLoader::failedFileShownIsFetchedAgainAfterBackoff()
{
    loader.downloader().setRetryBackoff(100);
    m_server.setRoute(misbehavingPath, TestHttpServer::Response::withStatus(503));
    auto shown = font("Misbehaving");
    QTRY_COMPARE(shown->status(), QStringLiteral("unavailable"));
    QCOMPARE(shown->reason(), QStringLiteral("download-failed"));
    // Swapped at once, within the 100 ms of backoff. A retry that met the 503 again would make the
    // count at the end 3 instead of 2.
    m_server.setRoute(misbehavingPath, TestHttpServer::Response::ok(fixture("GlyphtestSans-Regular.ttf")));
    QTRY_VERIFY(shown->ready());
    QCOMPARE(shown->status(), QStringLiteral("drawn"));
    QCOMPARE(m_server.requestCount(misbehavingPath), 2);
}

void TestWebFontLoader::damagedCacheIsFetchedAgain_data()
{
    QTest::addColumn<QString>("damage");
    QTest::addColumn<bool>("readAhead");
    QTest::newRow("one byte flipped") << "flip" << false;
    QTest::newRow("one byte flipped, read ahead") << "flip" << true;
    QTest::newRow("cut short") << "truncate" << false;
    QTest::newRow("record says another length") << "record" << false;
}

void TestWebFontLoader::damagedCacheIsFetchedAgain()
{
    QFETCH(QString, damage);
    QFETCH(bool, readAhead);
    const QString data = cachedThenRestarted("Glyphtest Three");
    QVERIFY(!data.isEmpty());
    // Damage goes either to the font data or to its record, since a mismatch on either side has to
    // be noticed.
    QFile file(damage == "record" ? data + ".crc32" : data);
    QVERIFY(file.open(QIODevice::ReadWrite));
    QByteArray bytes = file.readAll();
    // Flipping bits in one byte keeps the length, so only the checksum can tell. Cutting 100 bytes
    // changes the length. In the record, a 1 is put after the space: a length of 5000 would then
    // read 15000.
    if (damage == "flip")
        bytes[bytes.size() / 2] = char(bytes[bytes.size() / 2] ^ 0x55);
    else if (damage == "truncate")
        bytes.chop(100);
    else
        bytes.replace(' ', " 1");
    // Emptied before writing; otherwise the shortened copy would leave the old last 100 bytes in
    // place and the file would be whole again.
    file.resize(0);
    file.write(bytes);
    file.close();

    if (readAhead)
        FirstScreenFonts::readCacheAhead(
            loader, [] { return QStringList { QStringLiteral("Glyphtest Three") }; });
    auto again = font("Glyphtest Three");
    QTRY_VERIFY(again->ready());
    // The damage is reported once, also when the file was read ahead on another thread and only
    // then asked for by a font.
    QCOMPARE(g_failureLines.size(), 1);
    QVERIFY(g_failureLines.first().contains("Glyphtest Three"));
    // One request from filling the cache and one to replace the damaged file.
    QCOMPARE(m_server.requestCount("/s/glyphtestthree/v1/GlyphtestThree-Regular.ttf"), 2);
}

// The Material Icons package installs WOFF copies beside the TrueType file; only the latter
// may be seen (a build with fontconfig), and the family must stay available. (The community
// icon font ships inside the program.)
void TestWebFontLoader::iconFontsFromDesktopFiles()
{
    const char family[] = "Material Icons";
#if GLYPHWICK_FONTCONFIG
    FcPattern *pattern = FcPatternCreate();
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8 *>(family));
    FcObjectSet *objects = FcObjectSetBuild(FC_FILE, nullptr);
    // A null configuration means fontconfig's current one, so the list shows which files this
    // process sees. FC_FILE limits the answer to the path, the one property read below.
    FcFontSet *fonts = FcFontList(nullptr, pattern, objects);
    QStringList files;
    for (int i = 0; fonts && i < fonts->nfont; ++i) {
        FcChar8 *file = nullptr;
        // The string still belongs to the pattern, so it has to be copied into the list before the
        // set is destroyed.
        if (FcPatternGetString(fonts->fonts[i], FC_FILE, 0, &file) == FcResultMatch)
            files.append(QString::fromUtf8(reinterpret_cast<const char *>(file)));
    }
    if (fonts)
        FcFontSetDestroy(fonts);
    FcObjectSetDestroy(objects);
    FcPatternDestroy(pattern);
    // An empty list would pass the loop below without checking anything, so the package has to be
    // installed where this test runs.
    QVERIFY2(!files.isEmpty(), family);
    for (const QString &file : std::as_const(files))
        QVERIFY2(!file.endsWith(".woff") && !file.endsWith(".woff2"), qPrintable(file));
#endif
    QCOMPARE(QFontInfo(QFont(QString::fromLatin1(family))).family(), QString::fromLatin1(family));
}

void TestWebFontLoader::unknownFamilyIsNotKnown()
{
    QVERIFY(loader.isKnown("Glyphtest Sans"));
    QVERIFY(loader.isKnown("No Files")); // known, but nothing to fetch
    QVERIFY(!loader.isKnown("Nope Sans"));
}

void TestWebFontLoader::offlineFallsBackToSystemOrDefault_data()
{
    QTest::addColumn<QString>("family");
    QTest::addColumn<QString>("drawn");
    QTest::newRow("installed under the same name") << "DejaVu Sans"
                                                   << "DejaVu Sans";
    // Not the default family, so that the fallback cannot pass for it.
    QTest::newRow("installed, not the default") << "DejaVu Serif"
                                                << "DejaVu Serif";
    // The expected name is whatever the default font resolves to on this machine, so the row does
    // not depend on a particular desktop.
    QTest::newRow("not installed") << "Glyphtest One" << QFontInfo(QFont()).family();
    QTest::newRow("known without files") << "No Files" << QFontInfo(QFont()).family();
}

void TestWebFontLoader::offlineFallsBackToSystemOrDefault()
{
    QFETCH(QString, family);
    QFETCH(QString, drawn);
    m_server.stop();
    auto f = font(family);
    QTRY_COMPARE(loader.pendingCount(), 0);
    // ready() speaks of the fetched file. A system family of the same name draws the text in the
    // first two rows, and still the font does not count as ready.
    QVERIFY(!f->ready());
    QCOMPARE(drawnFamily(f->font()), drawn);
}

void TestWebFontLoader::variantChoice_data()
{
    QTest::addColumn<QStringList>("available");
    QTest::addColumn<int>("weight");
    QTest::addColumn<bool>("italic");
    QTest::addColumn<QString>("expected");
    // A number alone is an upright face and one with "italic" its slanted partner; "regular" and
    // "italic" without a number stand for weight 400.
    const QStringList all { "100", "300", "regular", "500", "700", "900", "italic", "700italic" };
    QTest::newRow("exact") << all << 700 << false << "700";
    QTest::newRow("exact italic") << all << 700 << true << "700italic";
    QTest::newRow("400 missing: 500 before 300") << QStringList { "300", "500" } << 400 << false << "500";
    QTest::newRow("450: up to 500 first") << QStringList { "300", "500", "600" } << 450 << false << "500";
    // From 400 to 500 the search goes up to 500, then to lighter faces and only then to heavier
    // ones. 300 and 600 are both 150 away from 450, and the lighter one wins.
    QTest::newRow("450: then lighter") << QStringList { "300", "600" } << 450 << false << "300";
    QTest::newRow("500: lighter before heavier")
        << QStringList { "regular", "600" } << 500 << false << "regular";
    // Below 400 lighter faces come first. 100 and 500 are both 200 away from 300, so distance
    // alone would not decide.
    QTest::newRow("300: lighter first, tie") << QStringList { "100", "500" } << 300 << false << "100";
    QTest::newRow("300: heavier if none lighter") << QStringList { "500", "900" } << 300 << false << "500";
    // Above 500 the direction counts before the distance: 900 is 300 away from 600 and 500 only
    // 100, yet the heavier face is taken.
    QTest::newRow("600: heavier first though farther")
        << QStringList { "500", "900" } << 600 << false << "900";
    QTest::newRow("800: lighter if none heavier")
        << QStringList { "regular", "700" } << 800 << false << "700";
    // The italic at weight 400 beats the upright at exactly 700: the style is settled first, and
    // weights are compared within it.
    QTest::newRow("style before weight")
        << QStringList { "regular", "italic", "700" } << 700 << true << "italic";
    QTest::newRow("no italic: nearest upright") << QStringList { "regular", "700" } << 700 << true << "700";
    QTest::newRow("only italic faces")
        << QStringList { "italic", "700italic" } << 700 << false << "700italic";
    // An empty result tells the caller that there is no file to fetch.
    QTest::newRow("nothing") << QStringList {} << 400 << false << "";
}

void TestWebFontLoader::variantChoice()
{
    QFETCH(QStringList, available);
    QFETCH(int, weight);
    QFETCH(bool, italic);
    QFETCH(QString, expected);
    QCOMPARE(matchFontVariant(available, weight, italic), expected);
}

// The face CSS picks is the file fetched, and Qt draws that face rather than a synthetic one.
void TestWebFontLoader::chosenFaceIsRegisteredAndDrawn()
{
    // There is no 600 in this family. By the rule for weights above 500 the search goes to heavier
    // faces and finds 700, so that file is fetched, and the regular one is not.
    auto semibold = font("Glyphtest Sans", 600);
    QTRY_VERIFY(semibold->ready());
    QVERIFY(loader.isRegistered("Glyphtest Sans", "700"));
    QVERIFY(!loader.isRegistered("Glyphtest Sans", "regular"));
    // The style name comes from the file itself. A face thickened by Qt from the regular file
    // would still call itself by that file's style.
    QCOMPARE(QFontInfo(semibold->font()).styleName(), QStringLiteral("Bold"));
    auto italic = font("Glyphtest Sans", 400, true);
    QTRY_VERIFY(italic->ready());
    QCOMPARE(QFontInfo(italic->font()).styleName(), QStringLiteral("Italic"));
    QCOMPARE(m_server.totalRequests(), 2);
}

void TestWebFontLoader::fontStyleNames_data()
{
    QTest::addColumn<QByteArray>("data");
    QTest::addColumn<QStringList>("names");
    const QByteArray thin = fixture("GlyphtestPair-Thin.ttf");
    QByteArray variable = thin; // its last table renamed: a variation table
    const int lastTable = qFromBigEndian<quint16>(thin.constData() + 4) - 1;
    // Overwrites only the four tag bytes of the last record, so the table's offset and length stay
    // valid and the file differs from the one above in nothing but that tag.
    qToBigEndian<quint32>(0x66766172 /* fvar */, variable.data() + 12 + 16 * lastTable);
    // The same style name is stored for both platforms and is to be listed once.
    QTest::newRow("legacy names, Macintosh and Windows")
        << fixture("GlyphtestSans-Bold.ttf") << QStringList { "Bold" };
    // The more specific typographic name comes first. The legacy "Regular" says little, as a
    // family's light and thin faces may carry it too.
    QTest::newRow("typographic before legacy") << thin << QStringList { "Thin", "Regular" };
    QTest::newRow("variable font") << variable << QStringList {};
    QTest::newRow("WOFF") << QByteArray("wOFF\0\1\0\0\0\0\0\0\0\0\0\0", 16) << QStringList {};
    // After the 12-byte header and one record of 16, byte 40 falls inside the second record. The
    // result is an empty list, with nothing read past the end.
    QTest::newRow("cut in its directory") << thin.left(40) << QStringList {};
}

void TestWebFontLoader::fontStyleNames()
{
    QFETCH(QByteArray, data);
    QFETCH(QStringList, names);
    QCOMPARE(::fontStyleNames(data), names);
}

void TestWebFontLoader::facesOfOneWeightDrawnFromTheirOwnFiles_data()
{
    QTest::addColumn<bool>("fromCache");
    QTest::newRow("fetched") << false;
    QTest::newRow("from the disk cache") << true;
}

// Two files of one family share the weight class 250 and differ only in their style names
// and glyphs: each variant is drawn from the file fetched for it, not both from one.
void TestWebFontLoader::facesOfOneWeightDrawnFromTheirOwnFiles()
{
    QFETCH(bool, fromCache);
    const struct
    {
        int weight;
        const char *file;
        const char *style;
    } faces[] = { { 100, "GlyphtestPair-Thin.ttf", "Thin" },
        { 200, "GlyphtestPair-ExtraLight.ttf", "ExtraLight" } };
    // Both files are fetched and cached first, then the fonts are released, the server is stopped
    // and the loader starts afresh, so the faces drawn below can only come from the disk.
    if (fromCache) {
        auto thin = font("Glyphtest Pair", 100);
        auto extraLight = font("Glyphtest Pair", 200);
        QTRY_VERIFY(thin->ready() && extraLight->ready());
        thin.reset();
        extraLight.reset();
        m_server.stop();
        loader.reset();
    }
    std::vector<std::unique_ptr<WebFont>> drawn;
    for (const auto &face : faces) {
        // Both faces are asked for before either is awaited, so they are registered side by side,
        // which is when one could be mistaken for the other.
        drawn.push_back(font("Glyphtest Pair", face.weight));
        drawn.back()->setPixelSize(100);
    }
    QTRY_VERIFY(drawn.at(0)->ready() && drawn.at(1)->ready());
    // Two in both rows: the log keeps the requests made before the server was stopped, and the
    // fonts loaded from disk add none.
    QCOMPARE(m_server.totalRequests(), 2);
    QList<qreal> advances;
    for (size_t i = 0; i < drawn.size(); ++i) {
        const QFont f = drawn.at(i)->font();
        QCOMPARE(QFontInfo(f).styleName(), QString::fromLatin1(faces[i].style));
        // The outlines Qt draws with are those of the variant's own file.
        const QRawFont own(fixture(faces[i].file), 100);
        QVERIFY(own.isValid());
        // Compared by the outline table, because the loader registers a renamed copy: the names
        // differ from those in the fixture, the outlines do not.
        QCOMPARE(QRawFont::fromFont(f).fontTable("glyf"), own.fontTable("glyf"));
        advances.append(QFontMetricsF(f).horizontalAdvance(QStringLiteral("iiii")));
    }
    QVERIFY2(advances.at(0) < advances.at(1), // the Thin file's "i" is the narrower
        qPrintable(QStringLiteral("%1 vs %2").arg(advances.at(0)).arg(advances.at(1))));
}

// Three families whose files name no family or the same one as each other, and one of them a
// system family's name: each is drawn from the file fetched for it, also once unregistered
// and registered again.
void TestWebFontLoader::filesWithSharedOrNoNamesDrawnFromTheirOwn()
{
    QByteArray nameless = fixture("GlyphtestOne-Regular.ttf");
    for (int i = 0; i < qFromBigEndian<quint16>(nameless.constData() + 4); ++i) {
        const int record = 12 + 16 * i;
        // The two bytes at offset 2 of the naming table count its records. Set to 0, they leave a
        // font without any name, while all tables keep their place and length.
        if (qFromBigEndian<quint32>(nameless.constData() + record) == 0x6E616D65 /* name */)
            qToBigEndian<quint16>(
                0, nameless.data() + qFromBigEndian<quint32>(nameless.constData() + record + 8) + 2);
    }
    QFile dejaVuFile(QStringLiteral("/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf"));
    QVERIFY(dejaVuFile.open(QIODevice::ReadOnly)); // fonts-dejavu-core: also a system family
    const struct
    {
        const char *family;
        const char *path;
        QByteArray data;
    } files[] = {
        { "Glyphtest One", "/s/glyphtestone/v1/GlyphtestOne-Regular.ttf", nameless },
        { "Glyphtest Two", "/s/glyphtesttwo/v1/GlyphtestTwo-Regular.ttf",
            fixture("GlyphtestSans-Regular.ttf") },
        { "Glyphtest Three", "/s/glyphtestthree/v1/GlyphtestThree-Regular.ttf",
            fixture("GlyphtestSans-Bold.ttf") },
        { "Queue A", "/s/queuea/v1/QueueA-Regular.ttf", dejaVuFile.readAll() },
    };
    // Replaces the usual fixtures for these paths; serveFixtures brings them back before the next
    // test.
    for (const auto &f : files)
        m_server.setRoute(QString::fromLatin1(f.path), TestHttpServer::Response::ok(f.data, "font/ttf"));
    loader.setMemoryBudget(1); // every idle file goes at once
    auto sans = font("Glyphtest Sans"); // the files' own family, also registered
    QTRY_VERIFY(sans->ready());
    // The first round draws the files as they arrive from the server, the second after they have
    // been unregistered and registered again.
    for (int round = 0; round < 2; ++round) {
        std::vector<std::unique_ptr<WebFont>> drawn;
        for (const auto &f : files)
            drawn.push_back(font(QString::fromLatin1(f.family)));
        for (size_t i = 0; i < drawn.size(); ++i) {
            QTRY_VERIFY2(drawn[i]->ready(), files[i].family);
            const QFont qfont = drawn[i]->font();
            QCOMPARE(
                drawnFamily(qfont), loader.registeredFamily(QString::fromLatin1(files[i].family), "regular"));
            // Read straight from the served bytes, without the loader, so it shows what the font
            // should look like, whatever name it was registered under.
            const QRawFont own(files[i].data, 20);
            QCOMPARE(QRawFont::fromFont(qfont).fontTable("glyf"), own.fontTable("glyf"));
        }
        drawn.clear(); // idle: unregistered, and back from their copies in the next round
        // Checked right after the call, with no event loop in between: the idle files have to be
        // gone by the time it returns.
        loader.setMemoryBudget(1);
        for (const auto &f : files)
            QVERIFY(!loader.isRegistered(QString::fromLatin1(f.family), "regular"));
        // Room again, so that in the next round the files stay registered until the test itself
        // lowers the budget.
        loader.setMemoryBudget(256 * 1024 * 1024);
    }
    // Four files and Glyphtest Sans, one request each: the second round came from local copies.
    QCOMPARE(m_server.totalRequests(), 5);
}

void TestWebFontLoader::newestFirstAtMostSixAndDroppedWhenGone()
{
    for (const QString c : { "a", "b", "c", "d", "e", "f" }) {
        auto r = TestHttpServer::Response::ok(fixture("GlyphtestOne-Regular.ttf"));
        // Keeps the six downloads busy long enough for three more fonts to ask and one of them to
        // leave before a place becomes free.
        r.delayMs = 300;
        m_server.setRoute(QStringLiteral("/s/queue%1/v1/Queue%2-Regular.ttf").arg(c, c.toUpper()), r);
    }
    std::vector<std::unique_ptr<WebFont>> first;
    for (const char *c : { "A", "B", "C", "D", "E", "F" })
        first.push_back(font(QStringLiteral("Queue ") + c));
    QTRY_COMPARE(m_server.totalRequests(), 6);
    auto g = font("Queue G");
    auto h = font("Queue H");
    auto i = font("Queue I");
    QCOMPARE(loader.downloader().activeCount(), 6);
    // Six under way and three waiting. Releasing H takes one of the waiting ones away, which
    // leaves eight.
    QCOMPARE(loader.pendingCount(), 9);
    h.reset(); // left the screen before its turn
    QCOMPARE(loader.pendingCount(), 8);
    QTRY_VERIFY(g->ready() && i->ready());
    const QStringList order = m_server.requestedPaths();
    QCOMPARE(order.size(), 8);
    QCOMPARE(order.at(6), QStringLiteral("/s/queuei/v1/QueueI-Regular.ttf"));
    QCOMPARE(order.at(7), QStringLiteral("/s/queueg/v1/QueueG-Regular.ttf"));
    QCOMPARE(m_server.requestCount("/s/queueh/v1/QueueH-Regular.ttf"), 0);
}

void TestWebFontLoader::resetWhileCopiesAreWritten_data()
{
    QTest::addColumn<bool>("cached");
    QTest::newRow("fetched") << false;
    QTest::newRow("read from the cache") << true;
}

// The renamed copy of a file is written off the window thread: a reset while it is being
// written (a fresh start) registers nothing of it, then or later, and the same file comes
// afresh from its own copy.
void TestWebFontLoader::resetWhileCopiesAreWritten()
{
    QFETCH(bool, cached);
    // Taken right after init's reset, so it covers the shipped faces alone; each reset below has
    // to lead back to exactly this number.
    const qint64 shippedBytes = loader.registeredBytes();
    if (cached)
        QVERIFY(!cachedThenRestarted("Glyphtest Two").isEmpty());
    for (int round = 0; round < 3; ++round) {
        auto f = font("Glyphtest Two");
        if (!cached) { // the loader's own slot has run: its copy is being written
            // Connected later than the loader's own slot and therefore called after it: when the
            // spy has counted, the loader has already taken the file over.
            QSignalSpy fetched(&loader.downloader(), &FontDownloader::fetched);
            QVERIFY(fetched.wait(5000));
        }
        // The file is still pending although its bytes have arrived: it counts until the renamed
        // copy is written and registered. This is the gap the reset has to hit.
        QCOMPARE(loader.pendingCount(), 1);
        loader.reset();
        QCOMPARE(loader.pendingCount(), 0);
        // Time for a copy finished after the reset to be handed over by mistake.
        QTest::qWait(50);
        QVERIFY(!loader.isRegistered("Glyphtest Two", "regular"));
        QCOMPARE(loader.registeredBytes(), shippedBytes);
        // The font has lived through the reset and must not believe in a face that is no longer
        // registered.
        QVERIFY(!f->ready());
        loader.setCacheDir(m_cache->path());
    }
    auto again = font("Glyphtest Two");
    QTRY_VERIFY(again->ready());
    QCOMPARE(drawnFamily(again->font()), loader.registeredFamily("Glyphtest Two", "regular"));
    QCOMPARE(loader.pendingCount(), 0);
    QVERIFY(g_failureLines.isEmpty());
}

void TestWebFontLoader::memoryBudgetUnregistersAndReregisters()
{
    const qint64 one = fixture("GlyphtestOne-Regular.ttf").size();
    const qint64 base = loader.registeredBytes(); // the shipped faces
    // Taking the three files as equally large: with a base of 50000 and files of 10000 bytes the
    // budget is 75000. Two files make 70000 and fit, a third makes 80000 and does not.
    loader.setMemoryBudget(base + 2 * one + one / 2); // room for two of the three
    auto a = font("Glyphtest One");
    auto b = font("Glyphtest Two");
    QTRY_VERIFY(a->ready() && b->ready());
    const QString faceOne = loader.registeredFamily("Glyphtest One", "regular");
    // Releasing a font does not unregister its face. The face only becomes idle, and so the one to
    // go when the third file needs room.
    a.reset();
    auto c = font("Glyphtest Three");
    QTRY_VERIFY(c->ready());
    QVERIFY(!loader.isRegistered("Glyphtest One", "regular")); // not drawn for the longest time
    QVERIFY(loader.isRegistered("Glyphtest Two", "regular")); // on screen
    QVERIFY(loader.registeredBytes() <= loader.memoryBudget());
    // Gone from Qt's database too, not merely from the loader's books; the memory is held there.
    QVERIFY(!QFontDatabase::families().contains(faceOne));

    // Now all three are in use and together exceed the budget. A face on screen is not given up to
    // meet it, so the budget limits what is kept idle, not what is drawn.
    auto again = font("Glyphtest One"); // from its copy; the visible ones stay
    QTRY_VERIFY(again->ready());
    // Registered again under the same name as before, so a QFont made earlier with that name would
    // find its face again.
    QCOMPARE(loader.registeredFamily("Glyphtest One", "regular"), faceOne);
    QVERIFY(loader.isRegistered("Glyphtest Two", "regular"));
    QVERIFY(loader.isRegistered("Glyphtest Three", "regular"));
    QCOMPARE(m_server.requestCount("/s/glyphtestone/v1/GlyphtestOne-Regular.ttf"), 1);
    // The shipped faces have no user in this test and stay all the same.
    QVERIFY(loader.isRegistered("Bebas Neue", "regular"));
    QVERIFY(loader.isRegistered("Roboto", "regular"));
}

// The base font (the one every card is compared with) is drawn on every page: whatever the
// budget, it stays registered once no card shows it, while the other idle faces go.
void TestWebFontLoader::pinnedBaseFontNeverUnregistered()
{
    loader.setPinnedFamily("Glyphtest Two");
    loader.setMemoryBudget(1);
    {
        auto base = font("Glyphtest Two");
        auto other = font("Glyphtest One");
        QTRY_VERIFY(base->ready() && other->ready());
    }
    // Both earlier fonts are idle by now. Registering a third file makes the loader apply its
    // budget of one byte, which leaves only the pinned face and the one in use.
    auto third = font("Glyphtest Three");
    QTRY_VERIFY(third->ready());
    QVERIFY(loader.isRegistered("Glyphtest Two", "regular"));
    QVERIFY(QFontDatabase::families().contains(loader.registeredFamily("Glyphtest Two", "regular")));
    QVERIFY(!loader.isRegistered("Glyphtest One", "regular"));
    // Unpinning comes first and the budget is then set again, which is what makes the loader look
    // for idle faces once more.
    loader.setPinnedFamily({});
    loader.setMemoryBudget(1);
    QVERIFY(!loader.isRegistered("Glyphtest Two", "regular")); // a face like any other now
    QVERIFY(loader.isRegistered("Glyphtest Three", "regular")); // on screen
}

void TestWebFontLoader::shippedFontsDrawWithoutNetwork()
{
    m_server.stop();
    auto heading = font("Bebas Neue");
    auto bold = font("Roboto", 700);
    // Checked without waiting: these faces were registered in initTestCase, so a font asking for
    // one is ready as soon as it is created.
    QVERIFY(heading->ready());
    QVERIFY(bold->ready());
    QCOMPARE(loader.pendingCount(), 0);
    // Shipped faces keep the family name from their own files, unlike fetched ones, which are
    // looked up through registeredFamily().
    QCOMPARE(QFontInfo(heading->font()).family(), QStringLiteral("Bebas Neue"));
    QCOMPARE(QFontInfo(bold->font()).styleName(), QStringLiteral("Bold"));
}

namespace {
// A first-screen list as the catalogue generator writes it, in the fixture manifest's terms.
QString writeFirstFiles(const QTemporaryDir &dir, const QStringList &families)
{
    QJsonArray files;
    for (const QString &family : families) {
        // "Queue A" gives the slug queuea and the file QueueA-Regular.ttf, hence
        // /s/queuea/v1/QueueA-Regular.ttf, the form of path the test server has routes for.
        const QString slug = family.toLower().remove(' ');
        const QString file = QString(family).remove(' ') + QStringLiteral("-Regular.ttf");
        files.append(QJsonObject { { "family", family }, { "variant", "regular" },
            { "path", QStringLiteral("/s/%1/v1/%2").arg(slug, file) } });
    }
    const QString path = dir.filePath(QStringLiteral("firstfiles.json"));
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly))
        return {};
    // The base named here is not contacted: the tests count these requests at the local server,
    // where the loader's own font base sends them. The file is flushed and closed when f goes out
    // of scope, before the caller uses the path.
    f.write(
        QJsonDocument(QJsonObject { { "base", "https://fonts.gstatic.com" }, { "files", files } }).toJson());
    return path;
}
} // namespace

// Before any card exists, the first cards' files not shipped and not cached are asked for;
// what arrives is registered unasked, and a card asking meanwhile or later takes it without
// a second download.
void TestWebFontLoader::firstScreenFetchedAhead()
{
    const QString cached = cachedThenRestarted("Glyphtest Two");
    QVERIFY(!cached.isEmpty());
    // Drops the request that filled the cache, so the counts below cover only what is fetched
    // ahead.
    m_server.clearLog();
    QTemporaryDir dir;
    const QString list = writeFirstFiles(dir,
        { "Roboto", "Glyphtest Two", "Glyphtest One", "Glyphtest Three", "Queue A", "Queue B", "Queue C",
            "Queue D", "Queue E" });
    FirstScreenFonts::fetchAhead(loader, 8, list);
    // The first eight entries run from Roboto to Queue D. Roboto is shipped and Glyphtest Two is
    // cached, which leaves six; Queue E is the ninth and lies beyond the limit.
    QCOMPARE(loader.pendingCount(), 6);
    auto early = font("Glyphtest One"); // asks while its download runs
    QTRY_VERIFY(early->ready());
    QTRY_VERIFY(loader.isRegistered("Queue D", "regular")); // nobody asked for it
    QTRY_COMPARE(loader.pendingCount(), 0);
    auto late = font("Queue D");
    // No waiting here: the face was registered before any font asked for it, so a new one finds it
    // at once.
    QVERIFY(late->ready());
    QCOMPARE(drawnFamily(late->font()), loader.registeredFamily("Queue D", "regular"));
    // Shipped and cached files stay off the link; past the first cards nothing went ahead.
    QCOMPARE(m_server.totalRequests(), 6);
    QCOMPARE(m_server.requestCount("/s/glyphtestone/v1/GlyphtestOne-Regular.ttf"), 1);
    QCOMPARE(m_server.requestCount("/s/queued/v1/QueueD-Regular.ttf"), 1);
    QCOMPARE(m_server.requestCount("/s/queuee/v1/QueueE-Regular.ttf"), 0);
    QCOMPARE(m_server.requestCount("/s/glyphtesttwo/v1/GlyphtestTwo-Regular.ttf"), 0);
}

// Past the first wave, files fetched ahead follow in the list's order as downloads end; once a
// card has asked for one of them, those still waiting that no card wants are dropped.
void TestWebFontLoader::firstScreenAheadPastOneWave_data()
{
    QTest::addColumn<QString>("asked");
    QTest::addColumn<QStringList>("after");
    const QString one = QStringLiteral("/s/glyphtestone/v1/GlyphtestOne-Regular.ttf");
    const QString three = QStringLiteral("/s/glyphtestthree/v1/GlyphtestThree-Regular.ttf");
    const QString g = QStringLiteral("/s/queueg/v1/QueueG-Regular.ttf");
    // The server sees these after the first six. With no card to go by, the order of the list
    // decides.
    QTest::newRow("no card yet: in order") << QString() << QStringList { one, three, g };
    QTest::newRow("a card asks for the eighth") << QStringLiteral("Glyphtest Three") << QStringList { three };
}

void TestWebFontLoader::firstScreenAheadPastOneWave()
{
    QFETCH(QString, asked);
    QFETCH(QStringList, after);
    // One of the first wave ends early, the others only once the rest has come in turn.
    for (const QString c : { "a", "b", "c", "d", "e", "f" }) {
        auto r = TestHttpServer::Response::ok(fixture("GlyphtestOne-Regular.ttf"));
        // Queue A frees its place after 100 ms, while the other five hold theirs for 1500 ms. The
        // remaining files go through that one place one after another, which makes their order
        // certain.
        r.delayMs = c == QLatin1String("a") ? 100 : 1500;
        m_server.setRoute(QStringLiteral("/s/queue%1/v1/Queue%2-Regular.ttf").arg(c, c.toUpper()), r);
    }
    QTemporaryDir dir;
    FirstScreenFonts::fetchAhead(loader, 9,
        writeFirstFiles(dir,
            { "Queue A", "Queue B", "Queue C", "Queue D", "Queue E", "Queue F", "Glyphtest One",
                "Glyphtest Three", "Queue G", "Queue H" }));
    QCOMPARE(loader.downloader().activeCount(), 6);
    // Nine of the ten listed files are taken on: six at once and three waiting. Queue H is the
    // tenth and is left out.
    QCOMPARE(loader.downloader().queuedCount(), 3);
    // In the second row this font wants Glyphtest Three. Glyphtest One and Queue G are still
    // waiting and have no card, so they are dropped, and seven requests remain instead of nine.
    std::unique_ptr<WebFont> card = asked.isEmpty() ? nullptr : font(asked);
    // Five answers take 1.5 seconds each by design, so the wait is longer than the usual five
    // seconds to leave slow machines some room.
    QTRY_COMPARE_WITH_TIMEOUT(loader.pendingCount(), 0, 10000);
    QStringList order = m_server.requestedPaths();
    QCOMPARE(order.size(), 6 + after.size());
    QCOMPARE(order.mid(6), after); // as the first wave's first download ends
    QCOMPARE(m_server.requestCount("/s/queueh/v1/QueueH-Regular.ttf"), 0);
    if (card)
        QCOMPARE(drawnFamily(card->font()), loader.registeredFamily(asked, "regular"));
}

// A file that fails ahead is known as failed when its card comes, and not fetched again
// before its backoff.
void TestWebFontLoader::firstScreenFailureAheadShownOnce()
{
    m_server.setRoute(
        QStringLiteral("/s/queuea/v1/QueueA-Regular.ttf"), TestHttpServer::Response::withStatus(404));
    QTemporaryDir dir;
    FirstScreenFonts::fetchAhead(loader, 1, writeFirstFiles(dir, { "Queue A" }));
    QTRY_COMPARE(loader.pendingCount(), 0);
    auto card = font("Queue A");
    // Read straight after the font is created: the failure was remembered from the fetch ahead and
    // is shown without another attempt.
    QCOMPARE(card->status(), QStringLiteral("unavailable"));
    QCOMPARE(card->reason(), QStringLiteral("download-failed"));
    // Far shorter than the 30 seconds of backoff from init, so a request arriving in this time
    // would be one too many.
    QTest::qWait(50);
    QCOMPARE(m_server.requestCount("/s/queuea/v1/QueueA-Regular.ttf"), 1);
}

void TestWebFontLoader::fontLabelSizeAndLineHeight_data()
{
    QTest::addColumn<qreal>("size");
    QTest::addColumn<qreal>("factor");
    QTest::addColumn<qreal>("twoLineHeight"); // 0: the font's own
    // 20 times 1.5 is a line of 30 pixels, and the text has two lines, so 60. In the next row,
    // 33.5 times 1 gives 67 for two lines.
    QTest::newRow("factor 1.5 at 20 is a 30 px line") << 20.0 << 1.5 << 60.0;
    QTest::newRow("factor 1 at 33.5") << 33.5 << 1.0 << 67.0;
    QTest::newRow("own line height") << 20.5 << 0.0 << 0.0;
}

void TestWebFontLoader::fontLabelSizeAndLineHeight()
{
    QFETCH(qreal, size);
    QFETCH(qreal, factor);
    QFETCH(qreal, twoLineHeight);
    m_engine = std::make_unique<QQmlEngine>();
    m_engine->addImportPath(QStringLiteral("qrc:/qt/qml"));
    QQmlComponent component(m_engine.get());
    component.setData(
        "import QtQuick\nimport Glyphwick\nFontLabel { fontFamily: 'Roboto'; text: 'Ag\\nAg' }", QUrl());
    std::unique_ptr<QQuickItem> label(qobject_cast<QQuickItem *>(component.create()));
    QVERIFY2(label, qPrintable(component.errorString()));
    // Set after creation, so the label has to follow changes of size and line height and not just
    // its initial values.
    label->setProperty("fontSize", size);
    label->setProperty("lineHeightFactor", factor);
    const QFont font = label->property("font").value<QFont>();
    // Fractional sizes survive: QFont's pixel size would round 20.5 to 20.
    const qreal px = font.pixelSize() > 0 ? font.pixelSize() : font.pointSizeF() * qt_defaultDpiY() / 72.0;
    // A font sized in points reports a pixel size of -1, and its size is worked out from the
    // points. At 96 dpi, 20.5 pixels are 15.375 points, and 15.375 * 96 / 72 is 20.5 again.
    QVERIFY2(qAbs(px - size) < 0.01, qPrintable(QString::number(px)));
    if (twoLineHeight > 0)
        QCOMPARE(label->implicitHeight(), twoLineHeight);
    else
        QVERIFY(qAbs(label->implicitHeight() - 2 * QFontMetricsF(font).height()) <= 2);
}

// Creates the application object, by which time preferDesktopFontFiles has already run, since
// constructor functions are called before main.
QTEST_MAIN(TestWebFontLoader)

#include "tst_web_font_loader.moc"
