/*
 * Runs the list of other apps from the network to the screen against a local HTTP server: the feed
 * is fetched, checked and stored in Settings, decoded into model rows, and its icons are loaded
 * through the image provider. Bad answers of many kinds must leave the stored list as it was and
 * must not hold up the interface thread. Settings, the image cache and the server are shared by
 * the tests, so init() empties the store, routes and request log before each one. A test that
 * stops the server has to start it again and set the service base anew.
 */
#include "fresh_store.h"
#include "loopback_proxy.h"
#include "model/settings.h"
#include "platform/network_image_provider.h"
#include "platform/network_images.h"
#include "png.h"
#include "services/other_apps.h"
#include "services/other_apps_model.h"
#include "services/service_config.h"
#include "test_http_server.h"

#include <QAbstractItemModelTester>
#include <QElapsedTimer>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickTextureFactory>
#include <QQuickWindow>
#include <QSignalSpy>
#include <QTest>

#include <memory>

namespace {
// Routes are registered by path alone; the query the client adds shows up only in the recorded
// requests.
const QString kPath = QStringLiteral("/otherapps/info.php");

QString text(const char *utf8)
{
    return QString::fromUtf8(utf8);
}

// Loads one image through the provider as the engine would and returns it (null on failure).
QImage loadIcon(const QString &source, const QSize &requested)
{
    // The QML engine strips this prefix and hands the provider only the id behind it, so the
    // helper does the same.
    const QString prefix = QStringLiteral("image://networkimage/");
    // An empty source, which is what a refused address gives, ends here as a null image.
    if (!source.startsWith(prefix))
        return QImage();
    NetworkImageProvider provider;
    QQuickImageResponse *response = provider.requestImageResponse(source.mid(prefix.size()), requested);
    // The spy has to be connected before control returns to the event loop, or the signal could
    // pass unseen and the wait would run its full 20 seconds.
    QSignalSpy finished(response, &QQuickImageResponse::finished);
    // QVERIFY returns without a value and so cannot be used in a function that returns an image;
    // qFatal ends the run instead.
    if (!finished.wait(20000))
        qFatal("image response did not finish");
    // The caller owns the factory it gets from textureFactory(), so it is held here until the
    // image has been taken out.
    std::unique_ptr<QQuickTextureFactory> factory(response->textureFactory());
    const QImage image = response->errorString().isEmpty() && factory ? factory->image() : QImage();
    // The response belongs to the caller too. It goes last, after its error string and factory
    // have been used.
    delete response;
    return image;
}
// A JSON array `depth` levels deep.
QByteArray nestedArray(int depth)
{
    // A depth of 3 gives "[[[]]]".
    return QByteArray(depth, '[') + QByteArray(depth, ']');
}

// A valid JSON array of about `bytes` bytes.
QByteArray hugeArray(qsizetype bytes)
{
    QByteArray body = "[";
    body.reserve(bytes + 16);
    // Whole entries are added until the size is reached, so the result can run past `bytes` by
    // part of one entry.
    while (body.size() < bytes)
        body += "{\"title\":\"A\",\"desc\":\"d\",\"image\":\"https://x.example/a.png\"},";
    // The last entry leaves a trailing comma, which becomes the closing bracket. This needs at
    // least one entry, so `bytes` must be greater than 1.
    body.back() = ']';
    return body;
}
} // namespace

// Slots run in the order they are declared, on one store and one server. Settings is a singleton,
// so a test that needs a particular stored list sets it itself after init() has cleared the store.
class TestOtherApps : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(m_store.isValid());
        // Set before the first icon is loaded, so that cached files land under the store's home.
        NetworkImages::instance().setCacheDirectory(m_store.home() + QStringLiteral("/images"));
        QVERIFY(m_server.start());
        // The base address holds the port, which is known only once the server has started.
        QVERIFY(ServiceConfig::instance().setServiceBase(m_server.baseUrl()));
    }
    void init()
    {
        // A fresh, empty store for every test.
        FreshStore::clear();
        m_server.clearRoutes();
        // Some tests compare the complete list of requested paths, so requests from an earlier
        // test must not remain in the log.
        m_server.clearLog();
    }

    void entries_data()
    {
        QTest::addColumn<QString>("json");
        QTest::addColumn<QStringList>("titles");
        QTest::addColumn<QStringList>("icons"); // per row: "a" android, "i" ios, upper case in flutter colour

        QTest::newRow("built-in list")
            << Settings::defaultOtherApps << QStringList { QStringLiteral("Colorwick") }
            << QStringList { QStringLiteral("ai") };
        // A mark counts only for a platform that also has a link. C is marked for ios but links
        // only to android, so it shows a plain "a" and no ios icon.
        QTest::newRow("flutter marks") << text(
            "[{\"title\":\"A\",\"desc\":\"d\",\"image\":\"https://x.example/a.png\",\"ios_url\":\"https://"
            "i\","
            "\"android_url\":\"https://a\",\"flutter\":\"ios,android\"},"
            "{\"title\":\"B\",\"desc\":\"d\",\"image\":\"i\",\"ios_url\":\"https://i\",\"flutter\":\"ios\"},"
            "{\"title\":\"C\",\"desc\":\"d\",\"image\":\"i\",\"android_url\":\"https://"
            "a\",\"flutter\":\"ios\"}]")
                                       << QStringList { QStringLiteral("A"), QStringLiteral("B"),
                                              QStringLiteral("C") }
                                       << QStringList { QStringLiteral("AI"), QStringLiteral("I"),
                                              QStringLiteral("a") };
        // Empty strings are still strings: desc and image must be present, but may be empty.
        QTest::newRow("neither store link")
            << text("[{\"title\":\"A\",\"desc\":\"\",\"image\":\"\"}]") << QStringList { QStringLiteral("A") }
            << QStringList { QString() };
        // Rejected one by one: a missing title, a numeric title, a null desc, a missing image, and
        // elements that are not objects. An unknown extra key does no harm, and one bad entry does
        // not spoil its neighbours.
        QTest::newRow("entries of the wrong shape give no row")
            << text("[{\"desc\":\"d\",\"image\":\"i\"},{\"title\":5,\"desc\":\"d\",\"image\":\"i\"},"
                    "{\"title\":\"T\",\"desc\":null,\"image\":\"i\"},{\"title\":\"T\",\"desc\":\"d\"},"
                    "\"text\",[1],null,"
                    "{\"title\":\"Kept\",\"desc\":\"d\",\"image\":\"i\",\"extra\":{\"x\":1}}]")
            << QStringList { QStringLiteral("Kept") } << QStringList { QString() };
        // Unlike title, desc and image, the optional keys cannot cost an entry its row. A wrong
        // type only removes the link or the mark.
        QTest::newRow("optional values of another type count as absent")
            << text("[{\"title\":\"A\",\"desc\":\"d\",\"image\":\"i\",\"ios_url\":1,\"android_url\":[\"x\"],"
                    "\"flutter\":[\"android\"]}]")
            << QStringList { QStringLiteral("A") } << QStringList { QString() };
        QStringList many;
        QString manyJson = QStringLiteral("[");
        // Five entries more than the model shows; only the first maxEntries are expected back, in
        // feed order.
        for (int i = 0; i < OtherAppsModel::maxEntries + 5; ++i) {
            manyJson += QStringLiteral("{\"title\":\"%1\",\"desc\":\"d\",\"image\":\"i\"},").arg(i);
            if (i < OtherAppsModel::maxEntries)
                many.append(QString::number(i));
        }
        // Replaces the comma left by the last entry, as hugeArray() does.
        manyJson.back() = QLatin1Char(']');
        QTest::newRow("a long list shows its first rows")
            << manyJson << many << QStringList(many.size(), QString());
        QTest::newRow("an object, not an array")
            << text("{\"title\":\"A\",\"desc\":\"d\",\"image\":\"i\"}") << QStringList() << QStringList();
        QTest::newRow("undecodable") << text("[{\"title\":\"A\",\"desc\":\"d\",") << QStringList()
                                     << QStringList();
        QTest::newRow("empty text") << QString() << QStringList() << QStringList();
    }
    void entries()
    {
        QFETCH(QString, json);
        QFETCH(QStringList, titles);
        QFETCH(QStringList, icons);
        OtherAppsModel model;
        // Attached before the data arrives, so the tester also watches the signals the model sends
        // while setJson() changes its rows.
        QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
        model.setJson(json);
        // A mismatch ends the test here, which keeps the at(row) lookups below within their lists.
        QCOMPARE(model.rowCount(), titles.size());
        QCOMPARE(model.property("count").toInt(), titles.size());
        for (int row = 0; row < model.rowCount(); ++row) {
            const QModelIndex i = model.index(row);
            QCOMPARE(i.data(OtherAppsModel::TitleRole).toString(), titles.at(row));
            // Rebuilds the row's code from the roles, android before ios: both links with only ios
            // marked would read "aI".
            QString shown;
            if (i.data(OtherAppsModel::HasAndroidUrlRole).toBool())
                shown += i.data(OtherAppsModel::AndroidFlutterRole).toBool() ? QLatin1Char('A')
                                                                             : QLatin1Char('a');
            if (i.data(OtherAppsModel::HasIosUrlRole).toBool())
                shown
                    += i.data(OtherAppsModel::IosFlutterRole).toBool() ? QLatin1Char('I') : QLatin1Char('i');
            QCOMPARE(shown, icons.at(row));
        }
    }

    void fetch_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("contentType");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<bool>("stored");
        // Looked at only in rows where stored is true; otherwise the previous list is expected.
        QTest::addColumn<QString>("expectedText");

        // The extra spaces and the final newline make text kept as received differ from text that
        // was parsed and written again.
        const QByteArray spaced
            = "[ {\"title\": \"Nib\", \"desc\": \"Notes\", \"image\": \"https://x.example/n.png\","
              " \"android_url\": \"https://a\", \"flutter\": \"android\"} ]\n";
        // QJsonObject keeps its keys sorted, so the re-encoded entry starts with android_url and
        // ends with title, whatever order the feed used.
        const QString compact
            = text("[{\"android_url\":\"https://a\",\"desc\":\"Notes\",\"flutter\":\"android\","
                   "\"image\":\"https://x.example/n.png\",\"title\":\"Nib\"}]");
        QTest::newRow("plain text stored as received")
            << 200 << QByteArray("text/plain") << spaced << true << QString::fromUtf8(spaced);
        QTest::newRow("json content type stored re-encoded")
            << 200 << QByteArray("application/json") << spaced << true << compact;
        QTest::newRow("without flutter, as json")
            << 200 << QByteArray("application/json")
            << QByteArray("[{\"title\":\"A\",\"desc\":\"d\",\"image\":\"https://x.example/a.png\"}]") << true
            << text("[{\"desc\":\"d\",\"image\":\"https://x.example/a.png\",\"title\":\"A\"}]");
        // Sent as plain text, yet not stored as received: once an entry is dropped the list is
        // written anew, with sorted keys and no spaces.
        QTest::newRow("one readable entry among unreadable ones is kept alone")
            << 200 << QByteArray("text/plain")
            << QByteArray("[{\"title\":1,\"desc\":\"d\",\"image\":\"i\"},{\"title\":\"T\",\"desc\":\"d\","
                          "\"image\":\"i\"}]")
            << true << text("[{\"desc\":\"d\",\"image\":\"i\",\"title\":\"T\"}]");
        // A long feed: only the rows shown are kept, in order.
        QJsonArray feed;
        // Far more entries than are shown, but still an acceptable feed: it is cut to length, not
        // refused.
        for (int i = 0; i < 10000; ++i)
            feed.append(QJsonObject { { QStringLiteral("title"), QStringLiteral("App %1").arg(i) },
                { QStringLiteral("desc"), QStringLiteral("d") },
                { QStringLiteral("image"), QStringLiteral("https://x.example/%1.png").arg(i) } });
        QJsonArray firstShown;
        for (int i = 0; i < OtherAppsModel::maxEntries; ++i)
            firstShown.append(feed.at(i));
        const QByteArray feedText = QJsonDocument(feed).toJson(QJsonDocument::Compact);
        const QString firstShownText
            = QString::fromUtf8(QJsonDocument(firstShown).toJson(QJsonDocument::Compact));
        QTest::newRow("10000 entries as text keep the first shown")
            << 200 << QByteArray("text/plain") << feedText << true << firstShownText;
        QTest::newRow("10000 entries as json keep the first shown")
            << 200 << QByteArray("application/json") << feedText << true << firstShownText;
        // An empty array is a valid answer and replaces the stored list, unlike an array whose
        // entries are all unreadable.
        QTest::newRow("an empty list is the maker's word")
            << 200 << QByteArray("application/json") << QByteArray("[]") << true << text("[]");
        // Every entry of the wrong types: no row would show, so the readable list stays.
        for (const QByteArray &type : { QByteArray("text/plain"), QByteArray("application/json") }) {
            QTest::addRow("only unreadable entries keep the stored list, %s", type.constData())
                << 200 << type
                << QByteArray("[{\"title\":1,\"desc\":\"d\",\"image\":\"i\"},{\"title\":\"A\",\"desc\":[],"
                              "\"image\":\"i\"},{\"title\":\"A\",\"desc\":\"d\",\"image\":null},\"x\",7]")
                << false << QString();
        }
        QTest::newRow("undecodable text keeps the stored list")
            << 200 << QByteArray("text/plain") << QByteArray("[{\"title\":") << false << QString();
        QTest::newRow("undecodable json keeps the stored list")
            << 200 << QByteArray("application/json") << QByteArray("<html>") << false << QString();
        QTest::newRow("an object keeps the stored list")
            << 200 << QByteArray("application/json") << QByteArray("{\"title\":\"A\"}") << false << QString();
        // The body alone would be accepted, as the empty list row shows; the status is what rules
        // it out.
        QTest::newRow("status 500 keeps the stored list")
            << 500 << QByteArray("application/json") << QByteArray("[]") << false << QString();
        // The array is valid and its entries are readable, and a long feed is otherwise just
        // shortened, so it is the size that gets this one refused.
        QTest::newRow("a 50 MiB array keeps the stored list")
            << 200 << QByteArray("application/json") << hugeArray(50 * 1024 * 1024) << false << QString();
        QTest::newRow("a 50 MiB array as text keeps the stored list")
            << 200 << QByteArray("text/plain") << hugeArray(50 * 1024 * 1024) << false << QString();
        // 100000 levels is far deeper than Qt's JSON parser accepts, so the body counts as
        // undecodable although its brackets match.
        QTest::newRow("deeply nested json keeps the stored list")
            << 200 << QByteArray("application/json") << nestedArray(100000) << false << QString();
        QTest::newRow("deeply nested text keeps the stored list")
            << 200 << QByteArray("text/plain") << nestedArray(100000) << false << QString();
    }
    // Stores a known list, lets the server answer with the row's response, and then checks three
    // things: the flag carried by finished, the exact request sent, and the text in Settings
    // before and after a restart of the store.
    void fetch()
    {
        QFETCH(int, status);
        QFETCH(QByteArray, contentType);
        QFETCH(QByteArray, body);
        QFETCH(bool, stored);
        QFETCH(QString, expectedText);

        const QString previous = text("[{\"title\":\"Old\",\"desc\":\"d\",\"image\":\"i\"}]");
        // The old list differs from the built-in one, so "kept" cannot be confused with "reset to
        // the default".
        Settings::instance().setOtherApps(previous);
        TestHttpServer::Response response = TestHttpServer::Response::withStatus(status, body);
        response.contentType = contentType;
        m_server.setRoute(kPath, response);

        OtherApps apps(nullptr);
        QSignalSpy finished(&apps, &OtherApps::finished);
        apps.loadAppsFromServer();
        QVERIFY(finished.wait());
        QCOMPARE(finished.constFirst().constFirst().toBool(), stored);
        // Exactly one request is expected. The version in the query is written out here, so this
        // line has to follow any change to the version the client sends.
        QCOMPARE(m_server.requestedPaths(),
            QStringList { kPath + QStringLiteral("?app=gwk&o=") + ServiceConfig::platformCode()
                + QStringLiteral("&v=1.2.0") });
        QCOMPARE(Settings::instance().otherApps(), stored ? expectedText : previous);

        // What was stored survives a restart.
        FreshStore::restart();
        QCOMPARE(Settings::instance().otherApps(), stored ? expectedText : previous);
    }

    // While the feed misbehaves, the interface thread stays free: an animated window goes on
    // drawing. The bound is far above any frame, far below a body decoded or stored whole.
    void windowKeepsDrawingThroughFaults_data()
    {
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<int>("misbehaviour");
        // The first two rows deliver a complete body that must be refused; the other two never
        // complete it, one by going silent and one by breaking the connection.
        QTest::newRow("50 MiB body") << hugeArray(50 * 1024 * 1024) << int(TestHttpServer::Normal);
        QTest::newRow("deeply nested") << nestedArray(100000) << int(TestHttpServer::Normal);
        QTest::newRow("stall") << QByteArray("[]") << int(TestHttpServer::Stall);
        QTest::newRow("reset mid-body") << hugeArray(512 * 1024) << int(TestHttpServer::Reset);
    }
    void windowKeepsDrawingThroughFaults()
    {
        QFETCH(QByteArray, body);
        QFETCH(int, misbehaviour);
        TestHttpServer::Response response = TestHttpServer::Response::ok(body, "application/json");
        response.misbehaviour = TestHttpServer::Misbehaviour(misbehaviour);
        // Half of the body: for the 512 KiB row that is after 256 KiB.
        response.cutAfter = body.size() / 2;
        m_server.setRoute(kPath, response);

        // Declared before the window so that it is destroyed after it; the window's QML objects
        // depend on their engine.
        QQmlEngine engine;
        QQmlComponent component(&engine);
        component.setData("import QtQuick\n"
                          "Window {\n"
                          "    width: 200; height: 200; visible: true\n"
                          "    Rectangle {\n"
                          "        width: 100; height: 100; color: \"red\"\n"
                          "        RotationAnimation on rotation { from: 0; to: 360; duration: 1000; loops: "
                          "Animation.Infinite }\n"
                          "    }\n"
                          "}\n",
            QUrl());
        // create() hands ownership to the caller. The cast gives null if loading failed, and the
        // next check then prints the component's error.
        std::unique_ptr<QQuickWindow> window(qobject_cast<QQuickWindow *>(component.create()));
        QVERIFY2(window, qPrintable(component.errorString()));
        // A window that is not exposed draws no frames, so measuring starts only after this.
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        QElapsedTimer clock;
        clock.start();
        QList<qint64> frames;
        // With `this` as context the lambda runs in the test's own thread, even when the signal
        // comes from a render thread. A blocked interface thread therefore shows up as a gap
        // between the recorded times.
        connect(window.get(), &QQuickWindow::frameSwapped, this, [&] { frames.append(clock.elapsed()); });

        OtherApps apps(nullptr);
        QSignalSpy finished(&apps, &OtherApps::finished);
        apps.loadAppsFromServer();
        // A stalled request gives no answer to wait for, so that row only watches the window for
        // the 300 ms below.
        const bool ends = misbehaviour != int(TestHttpServer::Stall);
        if (ends)
            QVERIFY(finished.wait(60000));
        QTest::qWait(300); // and a moment after the end
        if (!ends) { // drop the stalled connection; the server comes back on a new port
            m_server.stop();
            QVERIFY(m_server.start());
            QVERIFY(ServiceConfig::instance().setServiceBase(m_server.baseUrl()));
        }
        // init() emptied the store, so the built-in list shows that nothing from the faulty answer
        // was kept.
        QCOMPARE(Settings::instance().otherApps(), Settings::defaultOtherApps);

        // With too few frames the gaps below would say nothing about a window that is really
        // animating.
        QVERIFY2(frames.size() >= 5, qPrintable(QString::number(frames.size())));
        // The wait for the first frame counts as a gap too. Frames at 20, 40 and 1300 ms give a
        // longest gap of 1260 and fail the test.
        qint64 longest = frames.constFirst();
        for (qsizetype i = 1; i < frames.size(); ++i)
            longest = std::max(longest, frames[i] - frames[i - 1]);
        // Adds the stretch from the last frame until now; without it, a freeze that lasts to the
        // end would go unnoticed.
        longest = std::max(longest, clock.elapsed() - frames.constLast());
        QVERIFY2(longest < 1000, qPrintable(QStringLiteral("no frame for %1 ms").arg(longest)));
    }

    void noNetworkKeepsTheBuiltInList()
    {
        // Starting and stopping a server yields a well-formed local address on which that server
        // no longer listens.
        TestHttpServer gone;
        QVERIFY(gone.start());
        const QUrl base = gone.baseUrl();
        gone.stop();
        QVERIFY(ServiceConfig::instance().setServiceBase(base));
        OtherApps apps(nullptr);
        QSignalSpy finished(&apps, &OtherApps::finished);
        QSignalSpy storedSpy(&Settings::instance(), &Settings::otherAppsChanged);
        apps.loadAppsFromServer();
        QVERIFY(finished.wait());
        // Put back before the comparisons, because a failed comparison leaves the function at once
        // and later tests need the shared server.
        QVERIFY(ServiceConfig::instance().setServiceBase(m_server.baseUrl()));
        // Comparing the text alone would miss a needless write of the same list; the spy shows
        // that no change was announced at all.
        QCOMPARE(storedSpy.size(), 0);
        QCOMPARE(Settings::instance().otherApps(), Settings::defaultOtherApps);
    }

    void laterCompletionWins()
    {
        // Two pages opened in a row: the first answer comes last, and it is the one kept.
        const QByteArray first = "[{\"title\":\"First\",\"desc\":\"d\",\"image\":\"i\"}]";
        TestHttpServer::Response slow = TestHttpServer::Response::ok(first, "text/plain");
        slow.delayMs = 1500;
        m_server.setRoute(kPath, slow);
        OtherApps apps(nullptr);
        QSignalSpy finished(&apps, &OtherApps::finished);
        QSignalSpy received(&m_server, &TestHttpServer::requestReceived);
        apps.loadAppsFromServer();
        // The first request must have reached the server while the slow route was set. Changing
        // the route earlier could give both requests the second answer.
        QVERIFY(received.wait());
        m_server.setRoute(kPath,
            TestHttpServer::Response::ok(
                "[{\"title\":\"Second\",\"desc\":\"d\",\"image\":\"i\"}]", "text/plain"));
        apps.loadAppsFromServer();
        // Both requests have to finish. The second is answered at once and the first after 1500
        // ms, so the first one's list is written last.
        QTRY_COMPARE_WITH_TIMEOUT(finished.size(), 2, 20000);
        QCOMPARE(Settings::instance().otherApps(), QString::fromUtf8(first));
    }

    void iconSources_data()
    {
        QTest::addColumn<QString>("url");
        QTest::addColumn<bool>("loadable");
        QTest::newRow("https") << QStringLiteral("https://x.example/icon.png?size=2") << true;
        // The space in the path does not make the address unusable.
        QTest::newRow("http") << QStringLiteral("http://127.0.0.1:9/a b.png") << true;
        QTest::newRow("javascript") << QStringLiteral("javascript:alert(1)") << false;
        QTest::newRow("file") << QStringLiteral("file:///etc/passwd") << false;
        QTest::newRow("qrc") << QStringLiteral("qrc:/qt/qml/Glyphwick/ui/Main.qml") << false;
        QTest::newRow("data") << QStringLiteral("data:image/png;base64,AAAA") << false;
        QTest::newRow("relative") << QStringLiteral("icon.png") << false;
        QTest::newRow("empty") << QString() << false;
    }
    void iconSources()
    {
        QFETCH(QString, url);
        QFETCH(bool, loadable);
        // source() refuses an address by returning an empty string, so QML is never given an image
        // source for it.
        QCOMPARE(!NetworkImages::source(url, 40, 8).isEmpty(), loadable);
    }

    void iconIsRoundedAndCached()
    {
        m_server.setRoute(
            QStringLiteral("/icons/a.png"), TestHttpServer::Response::ok(pngBytes(Qt::red, 64), "image/png"));
        // The query is part of the address and must reach the server, although the route is
        // registered without it.
        const QString url = m_server.url(QStringLiteral("/icons/a.png?v=1")).toString();
        const QString source = NetworkImages::source(url, 40, 8);

        const QImage first = loadIcon(source, QSize(80, 80));

        QCOMPARE(first.size(), QSize(80, 80));
        // (0, 0) lies outside the rounding, while (40, 0) is the middle of the top edge, where the
        // shape is straight again.
        QCOMPARE(qAlpha(first.pixel(0, 0)), 0); // rounded corner
        QCOMPARE(QColor(first.pixel(40, 40)), QColor(Qt::red)); // opaque inside
        QCOMPARE(QColor(first.pixel(40, 0)), QColor(Qt::red)); // straight edge
        QCOMPARE(m_server.requestedPaths(), QStringList { QStringLiteral("/icons/a.png?v=1") });

        // Without the server the cached copy still draws.
        m_server.stop();
        // Asks for 40 pixels after 80 were drawn, so the cached copy has to serve a size other
        // than the first one.
        const QImage second = loadIcon(source, QSize(40, 40));
        QVERIFY(m_server.start());
        // Done before the checks on the second image, so a failure there does not leave the
        // following tests without a server.
        QVERIFY(ServiceConfig::instance().setServiceBase(m_server.baseUrl()));
        QCOMPARE(second.size(), QSize(40, 40));
        QCOMPARE(QColor(second.pixel(20, 20)), QColor(Qt::red));
    }

    // A valid icon followed by padding: only the size of the body decides.
    void iconBodyIsCapped_data()
    {
        QTest::addColumn<qint64>("bodyBytes");
        QTest::addColumn<bool>("withLength");
        QTest::addColumn<bool>("loads");
        const qint64 cap = NetworkImages::maxBodyBytes;
        // The three rows separate the ways to learn the size: allowed, refused by the declared
        // length, and refused by counting what arrives when no length is declared.
        QTest::newRow("under the cap loads") << cap - 1024 << true << true;
        QTest::newRow("declared over the cap") << cap + 1 << true << false;
        QTest::newRow("over the cap without a declared size") << 3 * cap << false << false;
    }
    void iconBodyIsCapped()
    {
        QFETCH(qint64, bodyBytes);
        QFETCH(bool, withLength);
        QFETCH(bool, loads);
        QByteArray body = pngBytes(Qt::red, 64);
        // Fills up with zero bytes to exactly bodyBytes; the PNG data at the front stays intact.
        body.append(QByteArray(bodyBytes - body.size(), '\0'));
        TestHttpServer::Response response = TestHttpServer::Response::ok(body, "image/png");
        response.withLength = withLength;
        // The row's name gives each row its own address, such as
        // /icons/big-declared-over-the-cap.png, so a copy cached by one row cannot answer for
        // another.
        const QString path = QStringLiteral("/icons/big-%1.png")
                                 .arg(QTest::currentDataTag())
                                 .replace(QLatin1Char(' '), QLatin1Char('-'));
        m_server.setRoute(path, response);
        const QString source = NetworkImages::source(m_server.url(path).toString(), 40, 8);
        QCOMPARE(!loadIcon(source, QSize(40, 40)).isNull(), loads);
        // Nothing of a refused body is kept to be shown later.
        m_server.stop();
        const QImage again = loadIcon(source, QSize(40, 40));
        QVERIFY(m_server.start());
        QVERIFY(ServiceConfig::instance().setServiceBase(m_server.baseUrl()));
        // Both directions matter: the accepted icon must still draw from the cache, and the
        // refused ones must stay absent.
        QCOMPARE(!again.isNull(), loads);
    }

    // The built-in entry draws its icon from the copy inside the program: with every
    // address but loopback failing, it still loads.
    void builtInIconShipsWithTheProgram()
    {
        // Qt takes ownership of the factory. It covers the whole application, so it is removed
        // again at the end.
        QNetworkProxyFactory::setApplicationProxyFactory(new LoopbackOnlyProxyFactory);
        const QList<OtherAppEntry> entries = OtherAppsModel::decodeEntries(Settings::defaultOtherApps);
        // With no entries the loop below would pass without having checked an icon.
        QVERIFY(!entries.isEmpty());
        for (const OtherAppEntry &e : entries) {
            const QImage icon = loadIcon(NetworkImages::source(e.image, 40, 8), QSize(80, 80));
            QVERIFY2(!icon.isNull(), qPrintable(e.image));
            QCOMPARE(icon.size(), QSize(80, 80));
            QCOMPARE(qAlpha(icon.pixel(0, 0)), 0); // shaped like any other icon
            QCOMPARE(qAlpha(icon.pixel(40, 40)), 255);
        }
        // Passing null also deletes the factory installed above, and the later tests go back to
        // Qt's default.
        QNetworkProxyFactory::setApplicationProxyFactory(nullptr);
    }

    void iconRefusesOtherSchemesEvenWhenAskedDirectly()
    {
        // Builds the id by hand and so goes around the check in source(); the provider has to
        // refuse the address by itself. Percent-encoding keeps the slashes of the file URL apart
        // from those that divide the id.
        const QString id = QStringLiteral("40/8/")
            + QString::fromLatin1(
                QUrl::toPercentEncoding(QUrl::fromLocalFile(QFINDTESTDATA("tst_other_apps.cpp")).toString()));
        QVERIFY(loadIcon(QStringLiteral("image://networkimage/") + id, QSize(40, 40)).isNull());
    }

    void brokenIconGivesNoImage()
    {
        // The status and content type look right, so the failure appears only when the bytes are
        // decoded. The second half covers the other case, an error status.
        m_server.setRoute(
            QStringLiteral("/icons/bad.png"), TestHttpServer::Response::ok("not a png", "image/png"));
        QVERIFY(
            loadIcon(NetworkImages::source(m_server.url(QStringLiteral("/icons/bad.png")).toString(), 40, 8),
                QSize(40, 40))
                .isNull());
        m_server.setRoute(QStringLiteral("/icons/gone.png"), TestHttpServer::Response::withStatus(404));
        QVERIFY(
            loadIcon(NetworkImages::source(m_server.url(QStringLiteral("/icons/gone.png")).toString(), 40, 8),
                QSize(40, 40))
                .isNull());
    }

private:
    // Built together with the test object, so it is in place before a slot first touches Settings.
    FreshStore m_store { QStringLiteral("config") };
    TestHttpServer m_server;
};

// Unlike a test of plain data, this one opens a QQuickWindow and so needs a GUI application.
QTEST_MAIN(TestOtherApps)
#include "tst_other_apps.moc"
