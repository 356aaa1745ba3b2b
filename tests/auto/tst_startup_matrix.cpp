#include "test_http_server.h"

#include <QDir>
#include <QImage>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

// The real program started the way users start it, over a loopback font host that serves
// real font files for every path of the shipped manifest and a stand-in for the maker's
// service: every window size users have, with and without the update banner, with an empty
// cache and then with the cache that run filled, on three start pages. The update banner
// arriving while the first screen's fonts are still coming in re-lays out the list under
// them, which once crashed the program in a full-HD window.
class TestStartupMatrix : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        QDir fixtures(QStringLiteral(GLYPHWICK_TEST_DATA "/fonts/distinct"));
        QList<QByteArray> files;
        for (const QString &name : fixtures.entryList({ QStringLiteral("*.ttf"), QStringLiteral("*.otf") })) {
            QFile f(fixtures.filePath(name));
            QVERIFY(f.open(QIODevice::ReadOnly));
            files.append(f.readAll());
        }
        QVERIFY(files.size() > 10);

        QFile manifest(QStringLiteral(GLYPHWICK_TEST_DATA "/../../assets/fontfiles.json"));
        QVERIFY(manifest.open(QIODevice::ReadOnly));
        const QJsonObject families
            = QJsonDocument::fromJson(manifest.readAll()).object().value("families").toObject();
        QVERIFY(families.size() > 1000);
        int n = 0;
        for (auto fam = families.begin(); fam != families.end(); ++fam) {
            const QJsonObject variants = fam.value().toObject();
            for (auto v = variants.begin(); v != variants.end(); ++v) {
                auto r = TestHttpServer::Response::ok(files.at(n++ % files.size()), "font/ttf");
                // Files keep arriving after the service has answered, as over a real link.
                r.delayMs = (n % 5) * 20;
                m_fonts.setRoute(v.value().toString(), r);
            }
        }
        QVERIFY(m_fonts.start());
        QVERIFY(m_newer.start());
        QVERIFY(m_same.start());
        m_newer.setRoute("/glyphwick/version.php",
            TestHttpServer::Response::ok(
                "{\"version\":\"9.9.9\",\"url\":\"https://example.org/get\"}", "application/json"));
        m_same.setRoute("/glyphwick/version.php",
            TestHttpServer::Response::ok("{\"version\":\"1.2.0\"}", "application/json"));
        for (TestHttpServer *s : { &m_newer, &m_same })
            s->setRoute("/otherapps/info.php", TestHttpServer::Response::ok("[]", "application/json"));
    }

    void startsAndDraws()
    {
        const QStringList sizes { "420x800", "1280x1000", "1920x700", "1920x1080", "2560x1440" };
        const QStringList pages { "main", "settings", "detail=roboto" };
        QList<Job> jobs;
        for (const QString &size : sizes) {
            for (const bool banner : { true, false }) {
                for (const QString &page : pages)
                    jobs.append({ size, banner, page });
            }
        }
        QTemporaryDir root;
        QVERIFY(root.isValid());
        QStringList failures;
        // A few programs at once: each spends most of its time waiting for its files.
        const int parallel = 4;
        qsizetype next = 0;
        QList<std::pair<QProcess *, Job *>> running;
        auto launch = [&](Job &job) {
            const QString name
                = QStringLiteral("%1-%2-%3-%4")
                      .arg(job.size, job.banner ? "banner" : "plain", job.page.section('=', 0, 0))
                      .arg(job.runs);
            const QString dir
                = root.filePath(QStringLiteral("%1-%2-%3")
                                    .arg(job.size, job.banner ? "b" : "p", job.page.section('=', 0, 0)));
            auto *p = new QProcess;
            p->setProcessChannelMode(QProcess::MergedChannels);
            p->start(QStringLiteral(GLYPHWICK_BINARY),
                { "--screenshot", root.filePath(name + ".png"), "--size", job.size, "--page", job.page,
                    "--config-dir", dir + "/config", "--cache-dir", dir + "/cache", "--font-base",
                    m_fonts.baseUrl().toString() + "/", "--service-base",
                    (job.banner ? m_newer : m_same).baseUrl().toString() + "/" });
            job.shot = root.filePath(name + ".png");
            running.append({ p, &job });
        };
        while (next < jobs.size() || !running.isEmpty()) {
            while (running.size() < parallel && next < jobs.size())
                launch(jobs[next++]);
            QTRY_VERIFY_WITH_TIMEOUT(
                std::any_of(running.cbegin(), running.cend(),
                    [](const auto &r) { return r.first->state() == QProcess::NotRunning; }),
                120000);
            for (qsizetype i = running.size() - 1; i >= 0; --i) {
                auto [p, job] = running.at(i);
                if (p->state() != QProcess::NotRunning)
                    continue;
                running.removeAt(i);
                const QString what = QStringLiteral("%1 %2 %3 cache, page %4")
                                         .arg(job->size, job->banner ? "update banner" : "no banner",
                                             job->runs == 0 ? "empty" : "full", job->page);
                const QImage shot(job->shot);
                const QStringList wh = job->size.split('x');
                if (p->exitStatus() != QProcess::NormalExit || p->exitCode() != 0)
                    failures << what
                            + QStringLiteral(": exit %1 (%2)\n").arg(p->exitCode()).arg(p->exitStatus())
                            + QString::fromLocal8Bit(p->readAll().right(3000));
                else if (shot.size() != QSize(wh.at(0).toInt(), wh.at(1).toInt()))
                    failures << what + QStringLiteral(": no screenshot of the window's size");
                delete p;
                // The second run starts over the cache that the first one filled.
                if (++job->runs < 2)
                    launch(*job);
            }
        }
        QVERIFY2(failures.isEmpty(), qPrintable(failures.join('\n')));
    }

private:
    struct Job
    {
        QString size;
        bool banner;
        QString page;
        int runs = 0;
        QString shot;
    };
    TestHttpServer m_fonts;
    TestHttpServer m_newer;
    TestHttpServer m_same;
};

QTEST_MAIN(TestStartupMatrix)
#include "tst_startup_matrix.moc"
