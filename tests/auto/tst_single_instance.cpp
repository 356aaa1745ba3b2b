#include "app/single_instance.h"
#include "services/service_config.h"
#include "test_http_server.h"

#include <QDir>
#include <QProcess>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

// One window per profile, with the real program: a second start on the same preference
// folder hands its page to the window there and ends; another folder opens its own window;
// a window killed outright leaves nothing that stops the next start.
class TestSingleInstance : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;
    TestHttpServer m_service;

    // A window run of the program on the profile `config`, drawing nowhere.
    std::unique_ptr<QProcess> start(const QString &config, const QStringList &more = {})
    {
        auto p = std::make_unique<QProcess>();
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        p->setProcessEnvironment(env);
        p->start(QStringLiteral(GLYPHWICK_BINARY),
            QStringList { QStringLiteral("--config-dir"), config, QStringLiteral("--cache-dir"),
                m_dir.filePath(QStringLiteral("cache")), QStringLiteral("--font-base"),
                QStringLiteral("http://127.0.0.1:9/"), QStringLiteral("--service-base"),
                m_service.baseUrl().toString() }
                + more);
        return p;
    }
    // Windows that have opened: each home page asks for the version once.
    int windowsOpened() const
    {
        return m_service.requestCount(
            QStringLiteral("/glyphwick/version.php?os=") + ServiceConfig::platformName());
    }
    static void stop(QProcess &p)
    {
        if (p.state() != QProcess::NotRunning) {
            p.kill();
            p.waitForFinished(10000);
        }
    }

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        QVERIFY(m_service.start());
        m_service.setRoute(QStringLiteral("/glyphwick/version.php"),
            TestHttpServer::Response::ok("{\"version\":\"1.2.0\"}", "application/json"));
        m_service.setRoute(
            QStringLiteral("/otherapps/info.php"), TestHttpServer::Response::ok("[]", "application/json"));
    }
    void init() { m_service.clearLog(); }
    // Windows killed here leave their lock and socket in the temporary folder.
    void cleanupTestCase()
    {
        for (const char *profile : { "profile", "other", "race" }) {
            const QString name = SingleInstance::serverName(m_dir.filePath(QString::fromLatin1(profile)));
            QFile::remove(QDir::temp().filePath(name));
            QFile::remove(QDir::temp().filePath(name + QStringLiteral(".lock")));
        }
    }

    void nameFollowsTheFolder()
    {
        const QString a = m_dir.filePath(QStringLiteral("names/a"));
        QVERIFY(QDir().mkpath(a));
        QVERIFY(QDir().mkpath(m_dir.filePath(QStringLiteral("names/b"))));
        const QString name = SingleInstance::serverName(a);
        QCOMPARE(SingleInstance::serverName(a + QStringLiteral("/")), name);
        QCOMPARE(SingleInstance::serverName(a + QStringLiteral("/../a")), name);
        QVERIFY(SingleInstance::serverName(m_dir.filePath(QStringLiteral("names/b"))) != name);
        QVERIFY(name.size() < 64); // socket paths are short
    }

    void secondStartHandsOver()
    {
        const QString config = m_dir.filePath(QStringLiteral("profile"));
        auto first = start(config);
        QTRY_COMPARE_WITH_TIMEOUT(windowsOpened(), 1, 60000);

        // The same folder spelt otherwise: the page opens in the first window.
        auto second
            = start(config + QStringLiteral("/./"), { QStringLiteral("--page"), QStringLiteral("settings") });
        QVERIFY(second->waitForFinished(60000));
        QCOMPARE(second->exitStatus(), QProcess::NormalExit);
        QCOMPARE(second->exitCode(), 0);
        QCOMPARE(second->readAllStandardOutput(), QByteArray());
        QTRY_VERIFY_WITH_TIMEOUT(
            m_service.requestedPaths().join(QLatin1Char(' ')).contains(QLatin1String("/otherapps/info.php")),
            30000);
        QCOMPARE(windowsOpened(), 1);
        QCOMPARE(first->state(), QProcess::Running);
        QByteArray firstErr;
        QTRY_VERIFY_WITH_TIMEOUT(
            (firstErr += first->readAllStandardError()).contains("a later start on this profile: settings"),
            10000);

        // Another profile: a window of its own beside the first.
        auto other = start(m_dir.filePath(QStringLiteral("other")));
        QTRY_COMPARE_WITH_TIMEOUT(windowsOpened(), 2, 60000);
        QCOMPARE(other->state(), QProcess::Running);
        stop(*other);

        // Killed outright, the first window leaves its lock and socket; the next start opens.
        first->kill();
        QVERIFY(first->waitForFinished(10000));
        auto next = start(config);
        QTRY_COMPARE_WITH_TIMEOUT(windowsOpened(), 3, 60000);
        QCOMPARE(next->state(), QProcess::Running);
        stop(*next);
    }

    // Two starts at once on a fresh profile: exactly one window, the other hands over.
    void twoStartsAtOnce()
    {
        const QString config = m_dir.filePath(QStringLiteral("race"));
        auto a = start(config);
        auto b = start(config);
        QTRY_COMPARE_WITH_TIMEOUT(windowsOpened(), 1, 60000);
        QTRY_VERIFY_WITH_TIMEOUT(
            a->state() == QProcess::NotRunning || b->state() == QProcess::NotRunning, 60000);
        QProcess &ended = a->state() == QProcess::NotRunning ? *a : *b;
        QCOMPARE(ended.exitCode(), 0);
        QTest::qWait(500);
        QCOMPARE(windowsOpened(), 1);
        stop(*a);
        stop(*b);
    }
};

QTEST_GUILESS_MAIN(TestSingleInstance)
#include "tst_single_instance.moc"
