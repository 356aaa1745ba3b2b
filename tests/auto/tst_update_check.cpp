/*
 * Drives UpdateChecker against a local HTTP server and checks what it decides, what it announces
 * and what it logs. The first two table-driven tests call its static version functions directly;
 * the others set a canned answer or take the server away, start a check and watch its signals. The
 * tests share one server and one debug capture, both emptied before each test, so that exact
 * counts of requests and lines can be compared. The service address lives in the ServiceConfig
 * singleton, so a test that changes it has to put it back for those that follow.
 */
#include "debug_capture.h"
#include "services/service_config.h"
#include "services/update_checker.h"
#include "test_http_server.h"

#include <QSignalSpy>
#include <QTest>

#include <optional>

class TestUpdateCheck : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        m_debug.emplace();
        QVERIFY(m_server.start());
        // The checker is given no address by the tests; it takes the one held here, so this has to
        // be set before the first check starts.
        QVERIFY(ServiceConfig::instance().setServiceBase(m_server.baseUrl()));
    }
    void cleanupTestCase() { m_debug.reset(); }
    void init()
    {
        // Routes, request log and captured lines outlive a test. Expectations such as one request
        // or one line hold only when counting starts from nothing.
        m_server.clearRoutes();
        m_server.clearLog();
        m_debug->clear();
    }

    void comparableString_data()
    {
        QTest::addColumn<QString>("version");
        QTest::addColumn<QString>("comparable");
        // Pieces between dots are filled with zeros on the left to three characters and joined
        // without a separator: 1, 2 and 0 become 001, 002 and 000.
        QTest::newRow("1.2.0") << QStringLiteral("1.2.0") << QStringLiteral("001002000");
        QTest::newRow("1.10.0") << QStringLiteral("1.10.0") << QStringLiteral("001010000");
        QTest::newRow("two pieces") << QStringLiteral("1.2") << QStringLiteral("001002");
        // Three characters are a least width, not a fixed one: 1, 1000 and 0 give 001, 1000 and
        // 000, ten characters instead of nine.
        QTest::newRow("long piece stays") << QStringLiteral("1.1000.0") << QStringLiteral("0011000000");
        // Splitting at the dots gives 1, nothing, 2 and nothing, and an empty piece is filled up
        // to 000 like any other.
        QTest::newRow("empty pieces kept") << QStringLiteral("1..2.") << QStringLiteral("001000002000");
        QTest::newRow("empty text") << QString() << QStringLiteral("000");
        QTest::newRow("letters padded too") << QStringLiteral("1.2b") << QStringLiteral("00102b");
    }
    void comparableString()
    {
        QFETCH(QString, version);
        QFETCH(QString, comparable);
        QCOMPARE(UpdateChecker::versionToComparableString(version), comparable);
    }

    void newer_data()
    {
        QTest::addColumn<QString>("candidate");
        QTest::addColumn<QString>("current");
        QTest::addColumn<bool>("newer");
        const QString cur = QStringLiteral("1.2.0");
        QTest::newRow("same") << cur << cur << false;
        QTest::newRow("1.2.1") << QStringLiteral("1.2.1") << cur << true;
        // Padding makes text order follow the numbers: 001010000 against 001002000 is decided at
        // the fifth character, 1 over 0. Unpadded, "1.10.0" would sort before "1.2.0".
        QTest::newRow("1.10.0 by number, not by text") << QStringLiteral("1.10.0") << cur << true;
        QTest::newRow("1.1.9") << QStringLiteral("1.1.9") << cur << false;
        // 001002 is the beginning of 001002000, and the shorter of two such texts sorts first. The
        // next row is the same rule the other way round: 001002000001 is longer, hence newer.
        QTest::newRow("1.2 is a prefix") << QStringLiteral("1.2") << cur << false;
        QTest::newRow("1.2.0.1 is longer") << QStringLiteral("1.2.0.1") << cur << true;
        QTest::newRow("1.1000.0 compared as text") << QStringLiteral("1.1000.0") << cur << true;
        // The order is by number only up to three digits a piece: 001999000 against 0011000000 is
        // decided at the fourth character, 9 over 1.
        QTest::newRow("1.999.0 over 1.1000.0")
            << QStringLiteral("1.999.0") << QStringLiteral("1.1000.0") << true;
        QTest::newRow("2.0.0") << QStringLiteral("2.0.0") << cur << true;
        QTest::newRow("0.9.0") << QStringLiteral("0.9.0") << cur << false;
    }
    void newer()
    {
        QFETCH(QString, candidate);
        QFETCH(QString, current);
        QFETCH(bool, newer);
        QCOMPARE(UpdateChecker::isNewerVersion(candidate, current), newer);
    }

    void check_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("contentType");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<bool>("available");
        QTest::addColumn<QString>("url");
        QTest::addColumn<bool>("failureLine");

        struct Row
        {
            const char *name;
            int status;
            QByteArray body;
            bool available;
            QString url;
            bool failureLine;
        };
        const QString dl = QStringLiteral("https://dl.example/g.exe");
        // Digits and one dot, so nothing but its length can get this version refused.
        const QByteArray hugeVersion = "{\"version\":\"9." + QByteArray(200 * 1024, '9') + "\"}";
        // The rows hold while the checker compares against a version from 1.2.0 up to, but not
        // including, 1.2.1. A missing url still gives a banner, while a url of the wrong type,
        // null included, refuses the whole answer. The length limit lies at 32 characters: "9."
        // and 30 zeros pass, one zero more does not.
        const Row rows[] = {
            { "1.2.0, no banner", 200, "{\"version\":\"1.2.0\",\"url\":\"https://dl.example/g.exe\"}", false,
                {}, false },
            { "1.2.1", 200, "{\"version\":\"1.2.1\",\"url\":\"https://dl.example/g.exe\"}", true, dl, false },
            { "1.10.0", 200, "{\"version\":\"1.10.0\",\"url\":\"https://dl.example/g.exe\"}", true, dl,
                false },
            { "1.1.9", 200, "{\"version\":\"1.1.9\",\"url\":\"https://dl.example/g.exe\"}", false, {},
                false },
            { "1.2", 200, "{\"version\":\"1.2\",\"url\":\"https://dl.example/g.exe\"}", false, {}, false },
            { "1.1000.0", 200, "{\"version\":\"1.1000.0\",\"url\":\"https://dl.example/g.exe\"}", true, dl,
                false },
            { "no url still a banner", 200, "{\"version\":\"1.3.0\"}", true, {}, false },
            { "version not a string", 200, "{\"version\":1.3,\"url\":\"https://dl.example/g.exe\"}", false,
                {}, true },
            { "url not a string", 200, "{\"version\":\"1.3.0\",\"url\":7}", false, {}, true },
            { "url null", 200, "{\"version\":\"1.3.0\",\"url\":null}", false, {}, true },
            { "array", 200, "[{\"version\":\"1.3.0\"}]", false, {}, true },
            { "not json", 200, "<html>maintenance</html>", false, {}, true },
            // Not a short dotted number: no banner, however new it would compare.
            { "200 KB version", 200, hugeVersion, false, {}, true },
            { "33-character version", 200, "{\"version\":\"9." + QByteArray(31, '0') + "\"}", false, {},
                true },
            { "32-character version", 200, "{\"version\":\"9." + QByteArray(30, '0') + "\"}", true, {},
                false },
            { "suffix", 200, "{\"version\":\"1.3.0-beta\"}", false, {}, true },
            { "empty piece", 200, "{\"version\":\"1..3\"}", false, {}, true },
            { "blank", 200, "{\"version\":\" 1.3.0\"}", false, {}, true },
            { "empty", 200, "{\"version\":\"\"}", false, {}, true },
            { "status 500", 500, "{\"version\":\"1.3.0\",\"url\":\"https://dl.example/g.exe\"}", false, {},
                true },
        };
        for (const Row &row : rows) {
            // Both types expect the same outcome: the answer is judged by its body, whatever type
            // the server declares.
            for (const QByteArray &type : { QByteArray("application/json"), QByteArray("text/plain") }) {
                QTest::addRow("%s, %s", row.name, type.constData())
                    << row.status << type << row.body << row.available << row.url << row.failureLine;
            }
        }
    }
    void check()
    {
        QFETCH(int, status);
        QFETCH(QByteArray, contentType);
        QFETCH(QByteArray, body);
        QFETCH(bool, available);
        QFETCH(QString, url);
        QFETCH(bool, failureLine);

        TestHttpServer::Response response = TestHttpServer::Response::withStatus(status, body);
        response.contentType = contentType;
        // The route is named without the query, whereas the request log compared below includes
        // "?os=" and the platform.
        m_server.setRoute(QStringLiteral("/glyphwick/version.php"), response);
        UpdateChecker checker(nullptr);
        // Both spies exist before the check starts, so no signal can slip by uncounted.
        QSignalSpy changed(&checker, &UpdateChecker::updateChanged);
        QSignalSpy finished(&checker, &UpdateChecker::finished);
        checker.checkUpgradeVersion();
        QVERIFY(finished.wait());

        QCOMPARE(m_server.requestedPaths(),
            QStringList { QStringLiteral("/glyphwick/version.php?os=") + ServiceConfig::platformName() });
        QCOMPARE(checker.updateAvailable(), available);
        // A refused or older answer must not announce a change, or a listener would react to
        // nothing.
        QCOMPARE(changed.size(), available ? 1 : 0);
        if (available) {
            // Cut at the quotes, {"version":"1.2.1" has the value as its fourth part, index 3.
            // This works as long as the version is the first member of each body that expects a
            // banner.
            QCOMPARE(checker.updateVersion(), QString::fromUtf8(body).section(QLatin1Char('"'), 3, 3));
            QCOMPARE(checker.updateUrl(), url);
        } else {
            QVERIFY(checker.updateVersion().isEmpty());
            QVERIFY(checker.updateUrl().isEmpty());
        }
        // Exactly one line either way: the decoded answer, or why it was not used.
        QCOMPARE(m_debug->lines().size(), 1);
        QCOMPARE(m_debug->lines().constFirst().contains(QStringLiteral("failed")), failureLine);
        QVERIFY2(m_debug->lines().constFirst().size() < 400, "the line quotes a shortened answer");
    }

    void runsOncePerRun()
    {
        m_server.setRoute(QStringLiteral("/glyphwick/version.php"),
            TestHttpServer::Response::ok("{\"version\":\"1.3.0\"}", "application/json"));
        UpdateChecker checker(nullptr);
        QSignalSpy finished(&checker, &UpdateChecker::finished);
        checker.checkUpgradeVersion();
        // The second call comes while the first request is still open, the third after it has
        // finished; neither may lead to another request.
        checker.checkUpgradeVersion();
        QVERIFY(finished.wait());
        checker.checkUpgradeVersion();
        QCOMPARE(m_server.totalRequests(), 1);
        QVERIFY(checker.started());
    }

    void noServiceChangesNothing()
    {
        // Starting and stopping a server yields an address whose port nobody listens on, so the
        // connection fails without leaving the machine.
        TestHttpServer gone;
        QVERIFY(gone.start());
        const QUrl base = gone.baseUrl();
        gone.stop();
        QVERIFY(ServiceConfig::instance().setServiceBase(base));
        UpdateChecker checker(nullptr);
        QSignalSpy finished(&checker, &UpdateChecker::finished);
        checker.checkUpgradeVersion();
        QVERIFY(finished.wait());
        // Restored ahead of the result checks, because a failing QVERIFY returns from the test at
        // once and would leave the dead address to later tests.
        QVERIFY(ServiceConfig::instance().setServiceBase(m_server.baseUrl()));
        QVERIFY(!checker.updateAvailable());
        QCOMPARE(m_debug->lines().size(), 1);
    }

    void unansweredRequestChangesNothing()
    {
        TestHttpServer::Response response
            = TestHttpServer::Response::ok("{\"version\":\"9.0.0\"}", "application/json");
        response.misbehaviour = TestHttpServer::Stall;
        m_server.setRoute(QStringLiteral("/glyphwick/version.php"), response);
        UpdateChecker checker(nullptr);
        QSignalSpy finished(&checker, &UpdateChecker::finished);
        // Proves that the request reached the server. Without it, the missing finished signal
        // below could just mean that nothing had been sent yet.
        QSignalSpy received(&m_server, &TestHttpServer::requestReceived);
        checker.checkUpgradeVersion();
        QVERIFY(received.wait());
        QCoreApplication::processEvents();
        QCOMPARE(finished.size(), 0);
        QVERIFY(!checker.updateAvailable());
        // The checker goes out of scope with its request still open, so this test also covers
        // destroying it in the middle of a check.
        QVERIFY(m_debug->lines().isEmpty());
    }

private:
    // Optional, so that capturing lasts from initTestCase to cleanupTestCase and not as long as
    // the test object.
    std::optional<DebugCapture> m_debug;
    TestHttpServer m_server;
};

QTEST_GUILESS_MAIN(TestUpdateCheck)
#include "tst_update_check.moc"
