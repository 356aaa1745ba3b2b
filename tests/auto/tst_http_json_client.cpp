/*
 * Runs the HTTP JSON client against a local server and checks what its callback receives for good
 * bodies, error statuses, redirects, oversized or cut bodies, refused connections and TLS. A
 * typical test sets a route on m_server, calls fetch(), which turns the asynchronous get() into a
 * blocking call, and compares the response with the debug lines held by m_debug. init() wipes
 * routes, request log and captured lines before each test row, so a count of one line per failure
 * refers to that row alone. initTestCase() has to come first, because it creates the capture and
 * starts the server.
 */
#include "debug_capture.h"
#include "platform/http_json_client.h"
#include "test_http_server.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonObject>
#include <QSignalSpy>
#include <QSslCertificate>
#include <QSslConfiguration>
#include <QSslKey>
#include <QTest>

#include <optional>

Q_DECLARE_METATYPE(HttpJsonResponse)

namespace {

// Runs one GET to the end and returns what the callback received.
HttpJsonResponse fetch(const QUrl &url)
{
    HttpJsonResponse result;
    bool done = false;
    QObject context;
    // The callback writes to the locals above by reference, so this function must not return while
    // the request can still call back.
    HttpJsonClient::get(url, &context, [&](const HttpJsonResponse &r) {
        result = r;
        done = true;
    });
    // qWaitFor() runs the event loop, which the reply needs to make progress. After 20 seconds
    // qFatal() ends the process: QVERIFY cannot be used in a function that returns a value, and
    // returning early would leave the callback with dangling references.
    if (!QTest::qWaitFor([&] { return done; }, 20000))
        qFatal("request did not end");
    return result;
}
} // namespace

// Qt Test runs the private slots as tests. A slot with a matching _data() function runs once per
// row, and init() runs again ahead of each row.
class TestHttpJsonClient : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        // The optional lets the capture start with the run and end in cleanupTestCase(), instead
        // of lasting as long as the test object.
        m_debug.emplace();
        QVERIFY(m_server.start());
    }
    void cleanupTestCase() { m_debug.reset(); }
    void init()
    {
        m_server.clearRoutes();
        m_server.clearLog();
        m_debug->clear();
    }

    void isJsonContentType_data()
    {
        QTest::addColumn<QByteArray>("contentType");
        QTest::addColumn<bool>("json");
        QTest::newRow("plain") << QByteArray("application/json") << true;
        QTest::newRow("charset parameter") << QByteArray("application/json; charset=utf-8") << true;
        QTest::newRow("upper case") << QByteArray("Application/JSON") << true;
        QTest::newRow("+json suffix") << QByteArray("application/vnd.api+json") << true;
        QTest::newRow("text") << QByteArray("text/plain") << false;
        QTest::newRow("html") << QByteArray("text/html; charset=utf-8") << false;
        // The media type before the semicolon decides; JSON named in a parameter does not count.
        QTest::newRow("json only as a parameter") << QByteArray("text/plain; x=application/json") << false;
        QTest::newRow("none") << QByteArray() << false;
    }
    void isJsonContentType()
    {
        QFETCH(QByteArray, contentType);
        QFETCH(bool, json);
        QCOMPARE(HttpJsonClient::isJsonContentType(contentType), json);
    }

    void decode_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("valid");
        QTest::addColumn<QString>("reencoded");
        // Outer spaces are accepted, and encode() gives the compact form, so the expected text has
        // lost the spaces around and inside the object.
        QTest::newRow("object") << QStringLiteral(" {\"version\": \"1.3.0\"} ") << true
                                << QStringLiteral("{\"version\":\"1.3.0\"}");
        QTest::newRow("array") << QStringLiteral("[1, \"a\"]") << true << QStringLiteral("[1,\"a\"]");
        QTest::newRow("top-level string")
            << QStringLiteral("\"1.3.0\"") << true << QStringLiteral("\"1.3.0\"");
        QTest::newRow("top-level number") << QStringLiteral("12") << true << QStringLiteral("12");
        // JSON null is a value: decode() must return a filled optional holding null, unlike the
        // empty text below, which gives no value.
        QTest::newRow("null") << QStringLiteral("null") << true << QStringLiteral("null");
        QTest::newRow("empty") << QString() << false << QString();
        // Put inside one pair of brackets, this text would read as the valid array [1, 2]. The row
        // pins that decode() takes exactly one value.
        QTest::newRow("two values") << QStringLiteral("1, 2") << false << QString();
        // Wrapped in brackets, this one becomes [1],[2], two arrays side by side and again not a
        // single value.
        QTest::newRow("closing bracket smuggled in") << QStringLiteral("1],[2") << false << QString();
        QTest::newRow("truncated") << QStringLiteral("[{\"title\":") << false << QString();
        QTest::newRow("html") << QStringLiteral("<html></html>") << false << QString();
    }
    void decode()
    {
        QFETCH(QString, text);
        QFETCH(bool, valid);
        QFETCH(QString, reencoded);
        const std::optional<QJsonValue> value = HttpJsonClient::decode(text);
        QCOMPARE(value.has_value(), valid);
        // Rows that must fail leave the reencoded column null, and it is not compared for them.
        if (value)
            QCOMPARE(HttpJsonClient::encode(*value), reencoded);
    }

    void bodyForms_data()
    {
        QTest::addColumn<QByteArray>("contentType");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<bool>("decoded");
        QTest::newRow("json declared")
            << QByteArray("application/json") << QByteArray("{\"a\": [1, 2]}") << true;
        QTest::newRow("json with charset")
            << QByteArray("application/json; charset=utf-8") << QByteArray("[\"\xc3\xa9\"]") << true;
        // Same bytes as the first row under another content type: the declared type, not the look
        // of the body, decides whether it is decoded.
        QTest::newRow("text/plain stays text")
            << QByteArray("text/plain") << QByteArray("{\"a\": [1, 2]}") << false;
        QTest::newRow("html stays text") << QByteArray("text/html") << QByteArray("<p>not json</p>") << false;
        QTest::newRow("utf-8 text") << QByteArray("text/plain; charset=utf-8") << QByteArray("caf\xc3\xa9")
                                    << false;
        // The byte E9 is é in Latin-1 but an incomplete sequence in UTF-8, so this row fails if
        // the charset parameter is ignored.
        QTest::newRow("latin-1 text")
            << QByteArray("text/plain; charset=iso-8859-1") << QByteArray("caf\xe9") << false;
    }
    void bodyForms()
    {
        QFETCH(QByteArray, contentType);
        QFETCH(QByteArray, body);
        QFETCH(bool, decoded);
        m_server.setRoute(QStringLiteral("/r"), TestHttpServer::Response::ok(body, contentType));
        const HttpJsonResponse r = fetch(m_server.url(QStringLiteral("/r")));
        QVERIFY2(r.ok, qPrintable(r.error));
        QCOMPARE(r.status, 200);
        QCOMPARE(r.decoded, decoded);
        if (decoded) {
            // A response carries its body in one form: decoded bodies fill json and leave text
            // empty, others arrive in text.
            QCOMPARE(r.json, *HttpJsonClient::decode(body));
            QVERIFY(r.text.isEmpty());
        } else {
            const QString expected
                = contentType.contains("8859-1") ? QString::fromLatin1(body) : QString::fromUtf8(body);
            QCOMPARE(r.text, expected);
        }
        // A successful request must not write a debug line; the failure tests count on exactly
        // one.
        QVERIFY(m_debug->lines().isEmpty());
    }

    void failures_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("contentType");
        QTest::addColumn<QByteArray>("body");
        QTest::newRow("404") << 404 << QByteArray("application/json") << QByteArray("{}");
        // The body is valid JSON, so the status alone has to make this a failure.
        QTest::newRow("500 with a json body")
            << 500 << QByteArray("application/json") << QByteArray("{\"version\":\"9.9.9\"}");
        QTest::newRow("503") << 503 << QByteArray("text/plain") << QByteArray("busy");
        // The reverse case: the status is fine, but a body declared as JSON that does not decode
        // fails the request as well.
        QTest::newRow("json declared, body not json")
            << 200 << QByteArray("application/json") << QByteArray("<html>");
    }
    void failures()
    {
        QFETCH(int, status);
        QFETCH(QByteArray, contentType);
        QFETCH(QByteArray, body);
        TestHttpServer::Response response = TestHttpServer::Response::withStatus(status, body);
        response.contentType = contentType;
        m_server.setRoute(QStringLiteral("/f"), response);
        const HttpJsonResponse r = fetch(m_server.url(QStringLiteral("/f")));
        QVERIFY(!r.ok);
        // One line per failed request, and it must name the path so that a reader of the log can
        // tell which request failed.
        QCOMPARE(m_debug->lines().size(), 1);
        QVERIFY2(m_debug->lines().constFirst().contains(QStringLiteral("/f")),
            qPrintable(m_debug->lines().constFirst()));
    }

    void redirectIsFollowed()
    {
        m_server.setRoute(QStringLiteral("/new"), TestHttpServer::Response::ok("[1]", "application/json"));
        m_server.setRoute(QStringLiteral("/old"), TestHttpServer::Response::redirect(m_server.url("/new")));
        const HttpJsonResponse r = fetch(m_server.url(QStringLiteral("/old")));
        QVERIFY(r.ok);
        // Only /new serves [1], so this value shows that the redirect was followed to its target.
        QCOMPARE(r.json, QJsonValue(QJsonArray { 1 }));
    }

    void refusedBodies_data()
    {
        QTest::addColumn<QByteArray>("contentType");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("reason");
        // An opening bracket, spaces and a closing bracket are valid JSON for an empty array. The
        // 52,428,800 bytes can therefore be refused for their size only, not for their syntax.
        QByteArray huge(50 * 1024 * 1024, ' ');
        huge[0] = '[';
        huge[huge.size() - 1] = ']';
        QTest::newRow("50 MiB of json") << QByteArray("application/json") << huge << QStringLiteral("over");
        QTest::newRow("50 MiB of text") << QByteArray("text/plain") << huge << QStringLiteral("over");
        // These 200,000 bytes are balanced brackets, and the expected reason is "not JSON": it is
        // the depth that is refused here, not the size.
        QTest::newRow("nested 100000 deep")
            << QByteArray("application/json") << QByteArray(100000, '[') + QByteArray(100000, ']')
            << QStringLiteral("not JSON");
    }
    void refusedBodies()
    {
        QFETCH(QByteArray, contentType);
        QFETCH(QByteArray, body);
        QFETCH(QString, reason);
        m_server.setRoute(QStringLiteral("/big"), TestHttpServer::Response::ok(body, contentType));
        const HttpJsonResponse r = fetch(m_server.url(QStringLiteral("/big")));
        QVERIFY(!r.ok);
        QCOMPARE(m_debug->lines().size(), 1);
        QVERIFY2(m_debug->lines().constFirst().contains(reason), qPrintable(m_debug->lines().constFirst()));
    }

    void bodyAtTheCapIsAccepted()
    {
        // The boundary case: a body of exactly maxBodyBytes must pass, so a limit check that
        // refuses an equal size fails here. The padding decodes to an empty array.
        QByteArray body(HttpJsonClient::maxBodyBytes, ' ');
        body[0] = '[';
        body[body.size() - 1] = ']';
        m_server.setRoute(QStringLiteral("/cap"), TestHttpServer::Response::ok(body, "application/json"));
        const HttpJsonResponse r = fetch(m_server.url(QStringLiteral("/cap")));
        QVERIFY2(r.ok, qPrintable(r.error));
        QCOMPARE(r.json, QJsonValue(QJsonArray {}));
    }

    void redirectLoopFailsWithOneLine()
    {
        m_server.setRoute(QStringLiteral("/loop"), TestHttpServer::Response::redirect(m_server.url("/loop")));
        const HttpJsonResponse r = fetch(m_server.url(QStringLiteral("/loop")));
        QVERIFY(!r.ok);
        QCOMPARE(m_debug->lines().size(), 1);
        // More than one request shows that the client did follow the redirect before it gave up,
        // yet the whole chain logs a single line.
        QVERIFY(m_server.requestCount(QStringLiteral("/loop")) > 1);
    }

    void connectionErrors_data()
    {
        QTest::addColumn<int>("misbehaviour");
        QTest::newRow("reset mid-body") << int(TestHttpServer::Reset);
        QTest::newRow("truncated body") << int(TestHttpServer::Truncate);
    }
    void connectionErrors()
    {
        QFETCH(int, misbehaviour);
        TestHttpServer::Response response
            = TestHttpServer::Response::ok("[1, 2, 3, 4, 5, 6]", "application/json");
        response.misbehaviour = TestHttpServer::Misbehaviour(misbehaviour);
        // The body has 18 bytes, so a cut after 4 falls well inside it.
        response.cutAfter = 4;
        m_server.setRoute(QStringLiteral("/cut"), response);
        const HttpJsonResponse r = fetch(m_server.url(QStringLiteral("/cut")));
        QVERIFY(!r.ok);
        QCOMPARE(m_debug->lines().size(), 1);
    }

    void refusedConnectionFailsWithOneLine()
    {
        TestHttpServer closed;
        QVERIFY(closed.start());
        // Starting and stopping a server yields a port that was free a moment ago and now has no
        // listener. The address is taken before stop(), while the server still has its port.
        const QUrl url = closed.url(QStringLiteral("/x"));
        closed.stop();
        const HttpJsonResponse r = fetch(url);
        QVERIFY(!r.ok);
        QCOMPARE(m_debug->lines().size(), 1);
    }

    void untrustedCertificateFails()
    {
        QFile certFile(QStringLiteral(GLYPHWICK_TEST_DATA "/services/untrusted.crt"));
        QFile keyFile(QStringLiteral(GLYPHWICK_TEST_DATA "/services/untrusted.key"));
        QVERIFY(certFile.open(QIODevice::ReadOnly) && keyFile.open(QIODevice::ReadOnly));
        const QSslCertificate certificate(&certFile, QSsl::Pem);
        const QSslKey key(&keyFile, QSsl::Rsa, QSsl::Pem);
        TestHttpServer tls;
        QVERIFY(tls.startTls(certificate, key));
        tls.setRoute(QStringLiteral("/v"), TestHttpServer::Response::ok("{}", "application/json"));

        const HttpJsonResponse refused = fetch(tls.url(QStringLiteral("/v")));
        QVERIFY(!refused.ok);
        QCOMPARE(m_debug->lines().size(), 1);
        // No request was counted, so the connection ended in the TLS handshake, before the client
        // sent its GET.
        QCOMPARE(tls.totalRequests(), 0);

        // The same server once its certificate is trusted: the refusal was the check.
        const QSslConfiguration saved = QSslConfiguration::defaultConfiguration();
        QSslConfiguration trusting = saved;
        trusting.addCaCertificate(certificate);
        QSslConfiguration::setDefaultConfiguration(trusting);
        const HttpJsonResponse accepted = fetch(tls.url(QStringLiteral("/v")));
        // The default configuration is shared by the whole process. It is restored before the
        // check below, because a failing QVERIFY2 returns at once and would leave the certificate
        // accepted for later tests.
        QSslConfiguration::setDefaultConfiguration(saved);
        QVERIFY2(accepted.ok, qPrintable(accepted.error));
    }

    void everyCallIsItsOwnRequest()
    {
        m_server.setRoute(QStringLiteral("/n"), TestHttpServer::Response::ok("1", "application/json"));
        fetch(m_server.url(QStringLiteral("/n")));
        fetch(m_server.url(QStringLiteral("/n")));
        // Two fetches of one address must reach the server twice, so an answer from a cache or a
        // shared request would fail here.
        QCOMPARE(m_server.requestCount(QStringLiteral("/n")), 2);
        const TestHttpServer::Request request = m_server.requests().constLast();
        QCOMPARE(request.method, QByteArray("GET"));
        QVERIFY(!request.headers.contains("cookie"));
        QVERIFY(!request.headers.contains("authorization"));
    }

    void stalledRequestNeverCallsBackUntilDropped()
    {
        TestHttpServer::Response response = TestHttpServer::Response::ok("[]", "application/json");
        response.misbehaviour = TestHttpServer::Stall;
        m_server.setRoute(QStringLiteral("/stall"), response);
        bool done = false;
        HttpJsonResponse result;
        QObject context;
        // The spy is connected before the request starts, so the signal cannot be missed.
        QSignalSpy received(&m_server, &TestHttpServer::requestReceived);
        HttpJsonClient::get(m_server.url(QStringLiteral("/stall")), &context, [&](const HttpJsonResponse &r) {
            result = r;
            done = true;
        });
        QVERIFY(received.wait());
        // No time limit: the request is still open once the server has seen it.
        QCoreApplication::processEvents();
        QVERIFY(!done);
        // Stopping the server drops the open connection, which ends the request as a failure and
        // at last runs the callback. The locals it writes to stay alive until QTRY_VERIFY has seen
        // it.
        m_server.stop();
        QTRY_VERIFY(done);
        QVERIFY(!result.ok);
        // Later tests share this server. They ask it for a new address each time, so a changed
        // port does no harm.
        QVERIFY(m_server.start());
    }

private:
    std::optional<DebugCapture> m_debug;
    TestHttpServer m_server;
};

// No window or image is involved, so a QCoreApplication is enough; its event loop drives both
// client and server.
QTEST_GUILESS_MAIN(TestHttpJsonClient)
#include "tst_http_json_client.moc"
