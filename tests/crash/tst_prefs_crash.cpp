#include "fresh_store.h"
#include "model/favorites.h"
#include "model/settings.h"

#include <QProcess>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>

// The preference file under a writer killed at random moments, and under two writers at once.
class TestPrefsCrash : public QObject
{
    Q_OBJECT

    static long lastAcknowledged(QProcess &p)
    {
        const QList<QByteArray> lines = p.readAllStandardOutput().split('\n');
        long last = 0;
        for (const QByteArray &l : lines) {
            bool ok = false;
            const long n = l.trimmed().toLong(&ok);
            if (ok)
                last = n;
        }
        return last;
    }

    // The stored example text is whole: 200 identical lines of one write's number.
    static long storedTextNumber()
    {
        const QString text = Settings::instance().exampleText();
        if (text == Settings::defaultExampleText)
            return 0;
        static const QRegularExpression line(QStringLiteral("^text (\\d+),\n$"));
        const QString first = text.left(text.indexOf(QLatin1Char('\n')) + 1);
        const auto m = line.match(first);
        if (!m.hasMatch() || text != first.repeated(200))
            return -1;
        return m.captured(1).toLong();
    }

private Q_SLOTS:
    void killedWriterLeavesAWholeValue()
    {
        QTemporaryDir dir;
        for (int round = 0; round < 100; ++round) {
            QProcess writer;
            writer.start(QStringLiteral(PREFS_WRITER), { dir.path(), QStringLiteral("texts") });
            QVERIFY(writer.waitForStarted());
            // Wait for the first acknowledged write, then kill somewhere in the following writes.
            QVERIFY(writer.waitForReadyRead(90000));
            QTest::qWait(QRandomGenerator::global()->bounded(1, 60));
            writer.kill(); // SIGKILL where there are signals
            QVERIFY(writer.waitForFinished());
            const long acknowledged = lastAcknowledged(writer);
            // A writer killed while creating QSettings' lock file leaves it empty. The store
            // drops such a file once it is a few seconds old, as it is when the user starts the
            // program again; age it so, rather than wait.
            const QString lockPath = dir.filePath(QStringLiteral("glyphwick.ini.lock"));
            if (QFileInfo(lockPath).size() == 0) {
                QFile lock(lockPath);
                if (lock.open(QIODevice::ReadWrite))
                    lock.setFileTime(
                        QDateTime::currentDateTime().addSecs(-60), QFileDevice::FileModificationTime);
            }

            FreshStore::openIn(dir.path());
            QVERIFY2(!QFile::exists(lockPath) || QFileInfo(lockPath).size() > 0,
                qPrintable(
                    QStringLiteral("round %1: the killed writer's empty lock is still there").arg(round)));
            const long stored = storedTextNumber();
            QVERIFY2(stored > 0, qPrintable(QStringLiteral("round %1: torn or lost text").arg(round)));
            // Acknowledged means synced: the stored value is that write or a later one.
            QVERIFY2(stored >= acknowledged,
                qPrintable(QStringLiteral("round %1: acknowledged %2, stored %3")
                               .arg(round)
                               .arg(acknowledged)
                               .arg(stored)));
            Settings::unload();
        }
    }

    void twoWritersLoseNoKey()
    {
        QTemporaryDir dir;
        QProcess texts, favorites;
        texts.start(
            QStringLiteral(PREFS_WRITER), { dir.path(), QStringLiteral("texts"), QStringLiteral("150") });
        favorites.start(
            QStringLiteral(PREFS_WRITER), { dir.path(), QStringLiteral("favorites"), QStringLiteral("150") });
        QVERIFY(texts.waitForFinished(120000));
        QVERIFY(favorites.waitForFinished(120000));
        QCOMPARE(texts.exitCode(), 0);
        QCOMPARE(favorites.exitCode(), 0);

        FreshStore::openIn(dir.path());
        QCOMPARE(storedTextNumber(), 150L);
        const QStringList entries = Settings::instance().getFavorites();
        QCOMPARE(entries.size(), 151); // the empty entry read from the absent value, then m1..m150
        QCOMPARE(entries.last(), QStringLiteral("m150"));
        Settings::unload();
    }
};

QTEST_GUILESS_MAIN(TestPrefsCrash)
#include "tst_prefs_crash.moc"
