#include "platform/face_copy_folder.h"
#include "test_http_server.h"

#include <QCoreApplication>
#include <QDir>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

#include <csignal>
#include <cstdlib>
#include <unistd.h>

namespace {
// Run as a child: makes two folders in the given parent and ends without removing them, as a
// run killed or crashed does.
constexpr char leaveFolderIn[] = "GLYPHWICK_TEST_LEAVE_FOLDER_IN";

QStringList foldersIn(const QString &parent, const QString &prefix)
{
    return QDir(parent).entryList({ prefix + "-*" }, QDir::Dirs | QDir::NoDotAndDotDot);
}
} // namespace

// The folders of renamed face copies: one a run, locked while it lives, gone when it ends,
// also when a signal ends it; a start removes those of runs that ended without removing theirs.
class TestFaceCopyFolder : public QObject
{
    Q_OBJECT

    TestHttpServer m_fonts;

    // Leaves two folders of a run that has ended in `parent`.
    static bool leaveEndedRunsFolder(const QString &parent)
    {
        QProcess child;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(leaveFolderIn, parent);
        child.setProcessEnvironment(env);
        child.start(QCoreApplication::applicationFilePath(), {});
        return child.waitForFinished(10000) && child.exitCode() == 0;
    }

private Q_SLOTS:
    void initTestCase();
    void lockedWhileItLivesAndRemovedAfter();
    void staleFoldersOfEndedRunsRemoved();
    void signalEndsTheProgramAndItsFolder_data();
    void signalEndsTheProgramAndItsFolder();
};

void TestFaceCopyFolder::initTestCase()
{
    QFile manifest(QStringLiteral(GLYPHWICK_TEST_DATA "/../../assets/fontfiles.json"));
    QVERIFY(manifest.open(QIODevice::ReadOnly));
    QFile font(QStringLiteral(GLYPHWICK_TEST_DATA "/fonts/GlyphtestOne-Regular.ttf"));
    QVERIFY(font.open(QIODevice::ReadOnly));
    const QByteArray data = font.readAll();
    const QJsonObject families
        = QJsonDocument::fromJson(manifest.readAll()).object().value("families").toObject();
    for (auto fam = families.begin(); fam != families.end(); ++fam) {
        const QJsonObject variants = fam.value().toObject();
        for (auto v = variants.begin(); v != variants.end(); ++v)
            m_fonts.setRoute(v.value().toString(), TestHttpServer::Response::ok(data, "font/ttf"));
    }
    QVERIFY(m_fonts.start());
}

void TestFaceCopyFolder::lockedWhileItLivesAndRemovedAfter()
{
    QTemporaryDir parent;
    QString path;
    {
        FaceCopyFolder folder(parent.path(), "Run");
        QVERIFY(folder.isValid());
        path = folder.path();
        QCOMPARE(QFileInfo(path).dir().path(), parent.path());
        QVERIFY(QFileInfo(path).fileName().startsWith("Run-"));
        QVERIFY(QFile::exists(folder.filePath(FaceCopyFolder::lockFileName())));
        QFile copy(folder.filePath("1.ttf"));
        QVERIFY(copy.open(QIODevice::WriteOnly));
        copy.write("face");
        copy.close();
        QCOMPARE(FaceCopyFolder::removeStale(parent.path(), "Run"), 0); // alive
        QVERIFY(QFile::exists(path + "/1.ttf"));
    }
    QVERIFY(!QFileInfo::exists(path));
}

void TestFaceCopyFolder::staleFoldersOfEndedRunsRemoved()
{
    QTemporaryDir parent;
    QVERIFY(leaveEndedRunsFolder(parent.path()));
    QCOMPARE(foldersIn(parent.path(), "Run").size(), 2);
    FaceCopyFolder living(parent.path(), "Run");
    QVERIFY(QDir(parent.path()).mkdir("Run-nolock")); // not made this way: left alone
    QVERIFY(QDir(parent.path()).mkdir("Other-x"));
    QCOMPARE(FaceCopyFolder::removeStale(parent.path(), "Run"), 2);
    const QStringList left = foldersIn(parent.path(), "Run");
    QCOMPARE(QSet<QString>(left.cbegin(), left.cend()),
        (QSet<QString> { QFileInfo(living.path()).fileName(), "Run-nolock" }));
    QVERIFY(QFileInfo::exists(parent.filePath("Other-x")));
}

void TestFaceCopyFolder::signalEndsTheProgramAndItsFolder_data()
{
    QTest::addColumn<int>("number");
    QTest::newRow("SIGTERM") << int(SIGTERM);
    QTest::newRow("SIGINT") << int(SIGINT);
    QTest::newRow("SIGHUP") << int(SIGHUP);
}

// The real program, drawing real files from a loopback host: a signal ends it as its window's
// close does, its folder removed; the folder of a run killed outright goes at the next start.
void TestFaceCopyFolder::signalEndsTheProgramAndItsFolder()
{
    QFETCH(int, number);
    QTemporaryDir root;
    const QString tmp = root.filePath("tmp");
    QVERIFY(QDir().mkpath(tmp));
    QVERIFY(leaveEndedRunsFolder(tmp));
    QVERIFY(QDir(tmp).rename(foldersIn(tmp, "Run").constFirst(), "Glyphwick-killed"));
    QProcess app;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("TMPDIR", tmp);
    env.insert("QT_QPA_PLATFORM", "offscreen");
    app.setProcessEnvironment(env);
    app.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    app.start(QStringLiteral(GLYPHWICK_BINARY),
        { "--size", "420x800", "--config-dir", root.filePath("config"), "--cache-dir", root.filePath("cache"),
            "--font-base", m_fonts.baseUrl().toString() + "/", "--service-base",
            m_fonts.baseUrl().toString() + "/" });
    QVERIFY(app.waitForStarted());
    // Its own folder, with copies in it; the killed run's is gone.
    QTRY_VERIFY_WITH_TIMEOUT(foldersIn(tmp, "Glyphwick").size() == 1 && !QDir(tmp).exists("Glyphwick-killed")
            && !QDir(tmp + "/" + foldersIn(tmp, "Glyphwick").constFirst()).entryList({ "*.ttf" }).isEmpty(),
        20000);
    // Once its downloads have ended (no request for half a second): a run ended with replies
    // under way leaves Qt's HTTP objects unfreed at exit, which the leak check reports.
    for (int seen = -1; seen != m_fonts.totalRequests();) {
        seen = m_fonts.totalRequests();
        QTest::qWait(500);
    }
    ::kill(pid_t(app.processId()), number);
    QVERIFY(app.waitForFinished(20000));
    QCOMPARE(app.exitStatus(), QProcess::NormalExit);
    QCOMPARE(app.exitCode(), 128 + number);
    QCOMPARE(foldersIn(tmp, "Glyphwick"), QStringList());
}

int main(int argc, char *argv[])
{
    if (const QByteArray parent = qgetenv(leaveFolderIn); !parent.isEmpty()) {
        QCoreApplication app(argc, argv);
        auto *first = new FaceCopyFolder(QString::fromLocal8Bit(parent), "Run");
        auto *second = new FaceCopyFolder(QString::fromLocal8Bit(parent), "Run");
        std::_Exit(first->isValid() && second->isValid() ? 0 : 1); // no destructors: the folders stay
    }
    QCoreApplication app(argc, argv);
    TestFaceCopyFolder test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "tst_face_copy_folder.moc"
