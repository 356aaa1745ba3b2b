/*
 * Exercises the process-wide Settings object against real files, with a new configuration folder
 * for each test row. A typical test sets a value, reads it back from memory, looks at the file
 * through FreshStore::onDisk(), then restarts the store and reads again. Tests that damage the
 * store or plant a lock file first call Settings::unload() and afterwards
 * Settings::loadSettings(), so that loading meets the prepared state. Because the object is
 * shared, init() must replace the store before each row, or values would leak from one into the
 * next.
 */
#include "debug_capture.h"
#include "fresh_store.h"
#include "full_disk.h"
#include "model/settings.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QtTest>

#include <optional>

// The preference store: keys, defaults, the favourites text and persistence on disk.
class TestSettings : public QObject
{
    Q_OBJECT

    std::optional<FreshStore> m_store;

    // unwritableStore() keeps a signal spy on this object across FreshStore::openIn(), so the
    // instance must stay the same one when the folder changes.
    static Settings &s() { return Settings::instance(); }

private Q_SLOTS:
    // Qt Test runs this before every test slot and again for every data row; a failed check here
    // keeps that row from running.
    void init()
    {
        m_store.reset();
        m_store.emplace();
        QVERIFY(m_store->isValid());
        // Guards the user's own preferences: if the path lay outside the fresh folder, the tests
        // would write to and damage another file.
        QVERIFY(Settings::storePath().startsWith(m_store->configDir()));
    }
    // init() drops a store only when another row follows, so the last one is released here.
    void cleanupTestCase() { m_store.reset(); }

    // Fixes what a reader gets when no key has been stored yet.
    void defaults()
    {
        QCOMPARE(s().exampleText(), QStringLiteral("The quick brown fox jumps over the lazy dog."));
        QCOMPARE(
            s().pairingExampleTitleText(), QStringLiteral("The spectacle before us was indeed sublime."));
        QCOMPARE(s().pairingExampleSubText(),
            QStringLiteral(
                "Apparently we had reached a great height in the atmosphere, for the sky was a "
                "dead black, and the stars had ceased to twinkle. By the same illusion which lifts "
                "the horizon of the sea to the level of the spectator on a hillside, the sable "
                "cloud beneath was dished out, and the car seemed to float in the middle of an "
                "immense dark sphere, whose upper half was strewn with silver. Looking down into "
                "the dark gulf below, I could see a ruddy light streaming through a rift in the "
                "clouds."));
        QCOMPARE(s().baseFontName(), QStringLiteral("Roboto"));
        // An absent value reads as one empty entry, not as an empty list, because splitting an
        // empty text at commas yields one empty piece.
        QCOMPARE(s().getFavorites(), QStringList { QString() });
        QCOMPARE(s().intFontSize(), false);
        QCOMPARE(s().isDark(), false);
        const QJsonArray apps = QJsonDocument::fromJson(s().otherApps().toUtf8()).array();
        QCOMPARE(apps.size(), 1);
        // toString() gives an empty string for a missing key and for a value that is not a string,
        // so one check covers both along with empty text. The key is passed as the message to show
        // which one failed.
        for (const char *key : { "title", "desc", "image", "ios_url", "android_url" })
            QVERIFY2(!apps.at(0).toObject().value(QLatin1String(key)).toString().isEmpty(), key);
        // Reading writes nothing.
        QVERIFY(FreshStore::onDisk(QStringLiteral("exampleText")).isNull());
    }

    // Favourites are stored as one text joined by commas, without trimming, sorting or removing
    // duplicates; the rows fix that form together with the list it splits back into.
    void favoritesText_data()
    {
        QTest::addColumn<QStringList>("entries");
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QStringList>("readBack");
        QTest::newRow("two in order")
            << QStringList { "lora", "roboto" } << "lora,roboto" << QStringList { "lora", "roboto" };
        // This follows from the default: the absent value reads as one empty entry, so appending
        // "lora" to it stores a leading comma.
        QTest::newRow("first added to an absent value")
            << QStringList { "", "lora" } << ",lora" << QStringList { "", "lora" };
        // An empty list and a list of one empty entry both store as "", so reading cannot tell
        // them apart and returns the latter.
        QTest::newRow("empty list reads as one empty entry") << QStringList() << "" << QStringList { "" };
        QTest::newRow("empty pieces kept")
            << QStringList { "a", "", "b", "" } << "a,,b," << QStringList { "a", "", "b", "" };
        QTest::newRow("duplicates kept") << QStringList { "a", "a" } << "a,a" << QStringList { "a", "a" };
    }
    void favoritesText()
    {
        QFETCH(QStringList, entries);
        QFETCH(QString, stored);
        QFETCH(QStringList, readBack);
        s().saveFavorites(entries);
        // Checked before the restart as well, so memory must already hold the form that a later
        // run will read, even where it differs from the list passed in.
        QCOMPARE(s().getFavorites(), readBack);
        QCOMPARE(FreshStore::onDisk(QStringLiteral("favorites")).toString(), stored);
        FreshStore::restart();
        QCOMPARE(s().getFavorites(), readBack);
    }

    // Every write is in memory at once, on disk right after, and read back after a restart.
    void persistence_data()
    {
        QTest::addColumn<QByteArray>("property");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QVariant>("value");
        QTest::newRow("example text with commas and lines")
            << QByteArray("exampleText") << "exampleText" << QVariant("a, b,\nc\r\n\"d\";e=f [g] \\h #i");
        QTest::newRow("markup stays text") << QByteArray("pairingExampleTitleText")
                                           << "pairingExampleTitleText" << QVariant("<b>not bold</b> &amp;");
        // A stored empty text must come back empty. Falling back to the default whenever the text
        // is empty would fail this row.
        QTest::newRow("empty is not the default")
            << QByteArray("pairingExampleSubText") << "pairingExampleSubText" << QVariant(QString(""));
        QTest::newRow("base font") << QByteArray("baseFontName") << "baseFontName"
                                   << QVariant("Noto Sans JP");
        QTest::newRow("int font size") << QByteArray("intFontSize") << "intFontSize" << QVariant(true);
        QTest::newRow("other apps") << QByteArray("otherApps") << "otherApps" << QVariant("[]");
        QTest::newRow("last bundle project")
            << QByteArray("bundleProjectFolder") << "bundleProjectFolder" << QVariant("/home/u/src/my app");
        // QSettings gives a leading "@" a meaning of its own in INI files.
        QTest::newRow("looks like a QSettings type")
            << QByteArray("exampleText") << "exampleText" << QVariant("@ByteArray(x) @Variant(y)");
        QTest::newRow("unicode") << QByteArray("exampleText") << "exampleText"
                                 << QVariant("Żółć 日本語 🙂");
    }
    void persistence()
    {
        QFETCH(QByteArray, property);
        QFETCH(QString, key);
        QFETCH(QVariant, value);
        // The property is looked up by name so that one body serves all rows, and its notify
        // signal comes from the same lookup. A misspelt name ends at the setProperty() check,
        // which returns false for an undeclared property.
        const QMetaProperty meta
            = s().metaObject()->property(s().metaObject()->indexOfProperty(property.constData()));
        QSignalSpy spy(&s(), meta.notifySignal());
        QVERIFY(s().setProperty(property.constData(), value));
        // One write must announce itself exactly once; the spy is attached before the write so
        // that it sees it.
        QCOMPARE(spy.count(), 1);
        QCOMPARE(s().property(property.constData()), value);
        // Both sides are compared as text, which lets the boolean row share this line with the
        // string rows.
        QCOMPARE(FreshStore::onDisk(key).toString(), value.toString());
        FreshStore::restart();
        QCOMPARE(s().property(property.constData()), value);
    }

    // The sort order is synced a moment after it is set, not at once: read back at once all
    // the same, on disk within the delay, and kept by a store closed before the delay is up.
    void sortOrderWrittenSoon()
    {
        QSignalSpy spy(&s(), &Settings::sortOrderChanged);
        s().setSortOrder(QStringLiteral("name"));
        QCOMPARE(spy.count(), 1);
        QCOMPARE(s().sortOrder(), QStringLiteral("name"));
        // The check polls while running the event loop, which a delayed write needs. Twenty times
        // the delay is only an upper limit for slow machines; the wait ends as soon as the value
        // is on disk.
        QTRY_COMPARE_WITH_TIMEOUT(FreshStore::onDisk(QStringLiteral("sortOrder")).toString(),
            QStringLiteral("name"), Settings::writeSoonDelayMs * 20);
        FreshStore::restart();
        QCOMPARE(s().sortOrder(), QStringLiteral("name"));

        s().setSortOrder(QStringLiteral("trending"));
        // Another preference synced meanwhile leaves the waiting value as it is.
        s().setExampleText(QStringLiteral("Sphinx of black quartz"));
        // The file last held "name" while memory holds "trending". Syncing the example text must
        // not bring the older value back into memory.
        QCOMPARE(s().sortOrder(), QStringLiteral("trending"));
        FreshStore::restart(); // no event loop ran: the store's closing wrote it
        QCOMPARE(FreshStore::onDisk(QStringLiteral("sortOrder")).toString(), QStringLiteral("trending"));
        QCOMPARE(s().sortOrder(), QStringLiteral("trending"));
        QCOMPARE(s().exampleText(), QStringLiteral("Sphinx of black quartz"));
    }

    void isDarkPersists()
    {
        s().setIsDark(true);
        QCOMPARE(FreshStore::onDisk(QStringLiteral("isDark")).toBool(), true);
        FreshStore::restart();
        QCOMPARE(s().isDark(), true);
        // False is also the default, so this part shows that the stored true is really replaced:
        // if the write were skipped, the restart would read true again.
        s().setIsDark(false);
        FreshStore::restart();
        QCOMPARE(s().isDark(), false);
    }

    // The user's file is kept aside untouched and the run starts from the defaults.
    void brokenStoreMovedAside_data()
    {
        QTest::addColumn<bool>("directory");
        QTest::newRow("corrupt file") << false;
        QTest::newRow("a folder in its place") << true;
    }
    void brokenStoreMovedAside()
    {
        QFETCH(bool, directory);
        const QString path = Settings::storePath();
        // The store is closed before its file is damaged, so that it neither holds the old
        // contents nor writes them over the prepared ones.
        Settings::unload();
        // The section header is never closed, yet a readable exampleText line follows. A load that
        // salvaged parts of the file would return "kept" instead of the default checked below.
        const QByteArray corrupt = "[General\nexampleText=kept\n\xff\xfe[";
        if (directory) {
            // Creating the inner folder also creates a folder at the store's own path; the inner
            // one later shows that the contents moved along with it.
            QVERIFY(QDir().mkpath(path + QStringLiteral("/inside")));
        } else {
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(corrupt);
        }
        // Must come before the load. Qt Test also fails the test if the announced warning does not
        // appear, so this checks that the move is reported.
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("^preferences unreadable")));
        Settings::loadSettings();
        QCOMPARE(s().exampleText(), QStringLiteral("The quick brown fox jumps over the lazy dog."));
        // The pattern requires something after "glyphwick.ini.", so a new store under the plain
        // name is not counted. Without a filter entryList() returns folders as well as files,
        // which the second row relies on.
        const QStringList aside = QDir(m_store->configDir()).entryList({ QStringLiteral("glyphwick.ini.*") });
        QCOMPARE(aside.size(), 1);
        const QString moved = QDir(m_store->configDir()).filePath(aside.first());
        if (directory) {
            QVERIFY(QFileInfo(moved + QStringLiteral("/inside")).isDir());
        } else {
            QFile file(moved);
            QVERIFY(file.open(QIODevice::ReadOnly));
            // Compared byte for byte: the file must be moved as it is, not rewritten.
            QCOMPARE(file.readAll(), corrupt);
        }
        // The store works again, on a new file.
        s().setBaseFontName(QStringLiteral("Lora"));
        FreshStore::restart();
        QCOMPARE(s().baseFontName(), QStringLiteral("Lora"));
    }

    // An empty lock file is what a writer killed while locking leaves; a live writer's lock
    // is empty only for a moment, so a fresh one is kept.
    // A store whose folder cannot keep what is written: said once on the console and as the
    // state the window shows, however many writes follow; the values still hold for the run.
    void unwritableStore_data()
    {
        QTest::addColumn<QString>("place");
        QTest::newRow("writable") << "writable";
        QTest::newRow("a file in the folder's place") << "file";
        QTest::newRow("a full disk") << "full";
    }
    void unwritableStore()
    {
        QFETCH(QString, place);
        // The "profile" folder is not created here, so in the writable row the store has to make
        // it; in the "file" row a plain file of that name prevents this.
        QTemporaryDir dir;
        std::optional<FullDisk> disk;
        QString config = dir.filePath(QStringLiteral("profile"));
        if (place == QLatin1String("file")) {
            QFile file(config);
            QVERIFY(file.open(QIODevice::WriteOnly) && file.write("x") == 1);
        } else if (place == QLatin1String("full")) {
            disk.emplace();
            // The skip comes before the store is moved, so init()'s store remains in use for what
            // follows.
            if (!disk->isValid())
                QSKIP("no tmpfs could be mounted for a full disk (needs root)");
            config = disk->path() + QStringLiteral("/profile");
        }
        // Capture and spy both start before the store is opened, because the failure may show at
        // opening or at the first write. The capture ends before the checks, so it covers just the
        // opening and the three writes.
        std::optional<DebugCapture> warnings(std::in_place, QtWarningMsg);
        QSignalSpy changed(&s(), &Settings::writableChanged);
        FreshStore::openIn(config);
        s().saveFavorites({ QString(), QStringLiteral("openSans") });
        s().saveFavorites({ QString(), QStringLiteral("openSans"), QStringLiteral("inter") });
        s().setBaseFontName(QStringLiteral("Lato"));
        const QStringList lines = warnings->lines().filter(QStringLiteral("preferences cannot be written"));
        warnings.reset();

        const bool writable = place == QLatin1String("writable");
        QCOMPARE(s().isWritable(), writable);
        // The state turns from writable to not writable once, however many writes fail after that;
        // the store opened by init() was writable before.
        QCOMPARE(changed.size(), writable ? 0 : 1);
        QCOMPARE(lines.size(), writable ? 0 : 1);
        // The single line must name the folder concerned, in the platform's own path notation.
        if (!writable)
            QVERIFY2(lines.constFirst().contains(QDir::toNativeSeparators(config)),
                qPrintable(lines.constFirst()));
        // The second list replaced the first in memory, giving the empty entry, "openSans" and
        // "inter", even where neither reached the disk.
        QCOMPARE(s().getFavorites().size(), 3);
        QCOMPARE(s().baseFontName(), QStringLiteral("Lato"));
        if (disk) // nothing half-written left behind on the full disk
            QVERIFY2(disk->entries().isEmpty(), qPrintable(disk->entries().join(QLatin1Char(','))));
        // Moves the store back before the temporary folder and the full disk are destroyed at the
        // end of the slot, and checks that the state recovers once a usable folder is opened.
        FreshStore::openIn(m_store->configDir());
        QVERIFY(s().isWritable());
    }

    // A lock file goes only when it is both empty and old; each of the other two rows expects the
    // file to stay.
    void emptyLockFile_data()
    {
        QTest::addColumn<qint64>("ageMs");
        QTest::addColumn<bool>("content");
        QTest::addColumn<bool>("removed");
        QTest::newRow("empty, a minute old") << qint64(60000) << false << true;
        QTest::newRow("empty, just made") << qint64(0) << false << false;
        QTest::newRow("a lock with its owner's details") << qint64(60000) << true << false;
    }
    void emptyLockFile()
    {
        QFETCH(qint64, ageMs);
        QFETCH(bool, content);
        QFETCH(bool, removed);
        const QString lockPath = Settings::storePath() + QStringLiteral(".lock");
        // The lock is planted while no store is loaded, so only the load below can act on it.
        Settings::unload();
        {
            // The inner block closes the file before the load. The time is set while it is open,
            // as setFileTime() requires; an age of 60000 puts the empty file's change time one
            // minute back.
            QFile lock(lockPath);
            QVERIFY(lock.open(QIODevice::WriteOnly));
            if (content)
                lock.write("99999\nglyphwick\nhost\n");
            lock.setFileTime(
                QDateTime::currentDateTime().addMSecs(-ageMs), QFileDevice::FileModificationTime);
        }
        Settings::loadSettings();
        QCOMPARE(!QFile::exists(lockPath), removed);
        // Clears the lock that two of the rows leave in place, so that it is not in the way when
        // this store is closed.
        QFile::remove(lockPath);
    }
};

// No window is needed, but the QCoreApplication made here is, as sortOrderWrittenSoon() runs the
// event loop while it waits.
QTEST_GUILESS_MAIN(TestSettings)
#include "tst_settings.moc"
