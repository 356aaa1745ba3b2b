/*
 * Checks a font cache on disk that stores bytes under a URL and hands them back only while they
 * match the record written beside them. Entries are written through the cache, then damaged,
 * swapped or blocked directly in its folder, and the answers of the lookups are compared. read()
 * gives the bytes and checkedFile() the path, both empty on a mismatch, whereas contains() goes by
 * the record's presence alone. Each run of a test starts from a fresh temporary root, so no entry
 * carries over from one to the next.
 */
#include "debug_capture.h"
#include "full_disk.h"
#include "platform/font_file_cache.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>

#include <future>
#include <memory>
#include <optional>

namespace {
// Serves as a key: the tests pass the bytes to write() themselves.
const QUrl fontUrl(QStringLiteral("http://127.0.0.1:1/s/glyphtestone/v1/GlyphtestOne-Regular.ttf"));

// Gives an empty array when the file cannot be opened, so a test that relies on real content has
// to check for that first.
QByteArray fixture()
{
    QFile f(QStringLiteral(GLYPHWICK_TEST_DATA "/fonts/GlyphtestOne-Regular.ttf"));
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Goes round the cache to plant damaged content. A short write counts as failure, and the file is
// closed on return, so the cache sees the new bytes.
bool rewrite(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(bytes) == bytes.size();
}
} // namespace

class TestFontFileCache : public QObject
{
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> m_root;
    QString folder() const { return m_root->filePath(QStringLiteral("fonts")); } // made by the first write
    // Sorted by name, so a data file comes just before its own ".crc32". A folder not yet made
    // gives an empty list.
    QStringList entries() const { return QDir(folder()).entryList(QDir::Files, QDir::Name); }

private Q_SLOTS:
    // Runs before each test function and each data row. Assigning the new directory destroys the
    // one before, and its files with it.
    void init() { m_root = std::make_unique<QTemporaryDir>(); }
    void crc32_data();
    void crc32();
    void writtenFileReadsBack();
    void damagedEntryRejected_data();
    void damagedEntryRejected();
    void entryIsTiedToItsAddress();
    void largeFileCheckedASliceAtATime();
    void writeReplacesAndRemoveDeletes();
    void unwritableFolder();
    void unwritableCacheSaysSoOnce();
    void copiesReadOnAnotherThread();
};

void TestFontFileCache::crc32_data()
{
    QTest::addColumn<QByteArray>("data");
    QTest::addColumn<quint32>("crc");
    QTest::newRow("nothing") << QByteArray() << 0u;
    // The well-known check input of the CRC-32 used by zip and PNG. It tells that variant from
    // others of the same width.
    QTest::newRow("check value") << QByteArray("123456789") << 0xCBF43926u;
    QTest::newRow("pangram") << QByteArray("The quick brown fox jumps over the lazy dog") << 0x414FA339u;
}

void TestFontFileCache::crc32()
{
    QFETCH(QByteArray, data);
    QFETCH(quint32, crc);
    QCOMPARE(FontFileCache::crc32(data), crc);
}

// A file and its record, named by the URL's SHA-256 only.
void TestFontFileCache::writtenFileReadsBack()
{
    const FontFileCache cache(folder());
    const QByteArray data = fixture();
    QVERIFY(!data.isEmpty());
    QVERIFY(!cache.contains(fontUrl));
    QCOMPARE(cache.read(fontUrl), QByteArray());
    QVERIFY(cache.write(fontUrl, data));
    QVERIFY(cache.contains(fontUrl));
    QCOMPARE(cache.read(fontUrl), data);
    QCOMPARE(cache.checkedFile(fontUrl), cache.fileOf(fontUrl));

    // Worked out here independently of the cache: 32 hash bytes make 64 hex digits.
    const QString name = QString::fromLatin1(
        QCryptographicHash::hash(fontUrl.toEncoded(), QCryptographicHash::Sha256).toHex());
    QCOMPARE(cache.fileOf(fontUrl), folder() + '/' + name);
    QCOMPARE(entries(), (QStringList { name, name + ".crc32" }));
    QFile record(cache.fileOf(fontUrl) + ".crc32");
    QVERIFY(record.open(QIODevice::ReadOnly));
    // The record is one line: the check as eight hex digits, the length in decimal, then the
    // encoded URL. The padding matters for small checks: 0x2a has to be stored as "0000002a".
    QCOMPARE(record.readAll(),
        QByteArray::number(FontFileCache::crc32(data), 16).rightJustified(8, '0') + ' '
            + QByteArray::number(data.size()) + ' ' + fontUrl.toEncoded() + '\n');

    // Outside text never reaches a path: another URL, another hashed name in the same folder.
    const QUrl odd(QStringLiteral("http://127.0.0.1:1/../../Glyphtest One/a b.ttf?x=/etc"));
    QVERIFY(cache.write(odd, "other"));
    QCOMPARE(QFileInfo(cache.fileOf(odd)).absolutePath(), QFileInfo(folder()).absoluteFilePath());
    for (const QString &entry : entries())
        QVERIFY2(QRegularExpression("^[0-9a-f]{64}(\\.crc32)?$").match(entry).hasMatch(), qPrintable(entry));
    QCOMPARE(entries().size(), 4);
    QCOMPARE(cache.read(fontUrl), data);
}

void TestFontFileCache::damagedEntryRejected_data()
{
    QTest::addColumn<QString>("damage");
    QTest::newRow("one byte flipped") << "flip";
    QTest::newRow("cut short") << "cut";
    QTest::newRow("a byte more") << "append";
    QTest::newRow("record of another length") << "length";
    QTest::newRow("record of another check") << "check";
    QTest::newRow("record empty") << "empty record";
    QTest::newRow("record missing") << "no record";
    QTest::newRow("data missing") << "no data";
}

// Only bytes that match their record are ever handed out; reading removes nothing.
void TestFontFileCache::damagedEntryRejected()
{
    QFETCH(QString, damage);
    const FontFileCache cache(folder());
    // Data and record are altered in memory first, so that one rewrite further down serves most
    // rows.
    QByteArray data = fixture();
    QVERIFY(cache.write(fontUrl, data));
    const QString file = cache.fileOf(fontUrl);
    QFile recordFile(file + ".crc32");
    QVERIFY(recordFile.open(QIODevice::ReadOnly));
    QByteArray record = recordFile.readAll();
    recordFile.close();

    // A flipped bit keeps the length, so the check has to catch it. For "length" every space is
    // replaced, so "c 500 http:" becomes "c 1500 1http:", which changes the address field too. For
    // "check" the first digit turns into 1 if it was 0 and into 0 otherwise, so it differs
    // whatever the fixture's check is.
    if (damage == "flip")
        data[data.size() / 2] = char(data[data.size() / 2] ^ 0x01);
    else if (damage == "cut")
        data.chop(1);
    else if (damage == "append")
        data.append('\0');
    else if (damage == "length")
        record.replace(' ', " 1");
    else if (damage == "check")
        record[0] = record[0] == '0' ? '1' : '0';
    else if (damage == "empty record")
        record.clear();
    if (damage == "no record")
        QVERIFY(QFile::remove(file + ".crc32"));
    else if (damage == "no data")
        QVERIFY(QFile::remove(file));
    else
        QVERIFY(rewrite(file, data) && rewrite(file + ".crc32", record));

    QCOMPARE(cache.read(fontUrl), QByteArray());
    QCOMPARE(cache.checkedFile(fontUrl), QString());
    // Damage to the bytes, or even their absence, does not change this answer; a missing record
    // does.
    QCOMPARE(cache.contains(fontUrl), damage != "no record");
    // Counted after the reads: the "no " rows deleted one of the two files beforehand, and the
    // rest must still be there.
    QCOMPARE(entries().size(), damage.startsWith("no ") ? 1 : 2);
    // Has to clear up half an entry as well as a whole one.
    cache.remove(fontUrl);
    QVERIFY(entries().isEmpty());
}

// Two entries swapped with their records (each check still matches its bytes): neither is
// handed out for the other's address.
void TestFontFileCache::entryIsTiedToItsAddress()
{
    const FontFileCache cache(folder());
    const QUrl otherUrl(QStringLiteral("http://127.0.0.1:1/s/other/v1/other.ttf"));
    const QByteArray data = fixture();
    const QByteArray other = data.left(data.size() / 2);
    QVERIFY(cache.write(fontUrl, data));
    QVERIFY(cache.write(otherUrl, other));
    const QString a = cache.fileOf(fontUrl);
    const QString b = cache.fileOf(otherUrl);
    // QFile::rename() does not overwrite, so the swap needs a third name. Data files go first,
    // then the records.
    const QString parked = folder() + QStringLiteral("/parked");
    for (const QString &suffix : { QString(), QStringLiteral(".crc32") }) {
        QVERIFY(QFile::rename(a + suffix, parked));
        QVERIFY(QFile::rename(b + suffix, a + suffix));
        QVERIFY(QFile::rename(parked, b + suffix));
    }
    // Check and length agree with the bytes here, so the URL in the record is the one thing left
    // to reject them.
    QCOMPARE(cache.read(fontUrl), QByteArray());
    QCOMPARE(cache.read(otherUrl), QByteArray());
    QCOMPARE(cache.checkedFile(fontUrl), QString());
    QCOMPARE(cache.checkedFile(otherUrl), QString());
    // Written again, each reads back for its own address.
    QVERIFY(cache.write(fontUrl, data));
    QVERIFY(cache.write(otherUrl, other));
    QCOMPARE(cache.read(fontUrl), data);
    QCOMPARE(cache.read(otherUrl), other);
}

void TestFontFileCache::largeFileCheckedASliceAtATime()
{
    const FontFileCache cache(folder());
    // 3,145,733 bytes, so the length is no multiple of a power-of-two slice. With slices of 1 MiB
    // the last holds five bytes, and the one changed below is its third.
    QByteArray data(3 * 1024 * 1024 + 5, Qt::Uninitialized);
    for (qsizetype i = 0; i < data.size(); ++i)
        data[i] = char(i * 31 + 7);
    QVERIFY(cache.write(fontUrl, data));
    QCOMPARE(cache.checkedFile(fontUrl), cache.fileOf(fontUrl));
    data[data.size() - 3] = char(data[data.size() - 3] ^ 0x40); // in the last slice
    QVERIFY(rewrite(cache.fileOf(fontUrl), data));
    QCOMPARE(cache.checkedFile(fontUrl), QString());
}

void TestFontFileCache::writeReplacesAndRemoveDeletes()
{
    const FontFileCache cache(folder());
    const QByteArray first = fixture();
    const QByteArray second = first.left(first.size() / 2);
    QVERIFY(cache.write(fontUrl, first));
    // The second content is shorter, so a tail left over from the first would show in the read.
    QVERIFY(cache.write(fontUrl, second));
    QCOMPARE(cache.read(fontUrl), second);
    QCOMPARE(entries().size(), 2); // no temporary files left behind
    cache.remove(fontUrl);
    QVERIFY(!cache.contains(fontUrl));
    QVERIFY(entries().isEmpty());
    cache.remove(fontUrl); // nothing there: no harm
}

void TestFontFileCache::unwritableFolder()
{
    // The folder's place is taken by a file.
    QVERIFY(rewrite(folder(), "not a folder"));
    const FontFileCache cache(folder());
    QVERIFY(!cache.write(fontUrl, fixture()));
    QVERIFY(!cache.contains(fontUrl));
    QCOMPARE(cache.read(fontUrl), QByteArray());
    // The failed write must not have removed what stood in the folder's place.
    QVERIFY(QFileInfo(folder()).isFile());
}

// A cache that cannot be written, in its folder's place or on a full disk: one console
// line a run for each, however many files fail, and nothing left half-written.
void TestFontFileCache::unwritableCacheSaysSoOnce()
{
    // Held in an optional so that it can be ended before the results are checked. The lines have
    // to be copied out before reset().
    std::optional<DebugCapture> warnings(std::in_place, QtWarningMsg);
    QVERIFY(rewrite(folder(), "not a folder"));
    const FontFileCache blocked(folder());
    for (int i = 0; i < 5; ++i)
        QVERIFY(!blocked.write(QUrl(fontUrl.toString() + QString::number(i)), fixture()));
    FullDisk disk;
    if (disk.isValid()) {
        const FontFileCache full(disk.path() + QStringLiteral("/fonts"));
        QVERIFY(!full.write(fontUrl, fixture()));
        QVERIFY(!full.write(QUrl(QStringLiteral("http://127.0.0.1:1/tiny.ttf")), "tiny"));
        QCOMPARE(full.read(fontUrl), QByteArray());
        QVERIFY2(disk.entries().isEmpty(), qPrintable(disk.entries().join(QLatin1Char(','))));
    }
    const QStringList lines = warnings->lines().filter(QStringLiteral("font cache"));
    warnings.reset();
    // One line for each folder that failed: five failed writes to the first give one, two on the
    // full disk give one more. The blocked folder fails first, so its line leads.
    QCOMPARE(lines.size(), disk.isValid() ? 2 : 1);
    QVERIFY2(lines.constFirst().contains(folder()), qPrintable(lines.constFirst()));
    if (disk.isValid())
        QVERIFY2(lines.constLast().contains(disk.path()), qPrintable(lines.constLast()));
    // Skipping comes last, so the checks of the blocked folder have already run and can fail the
    // test on any machine.
    if (!disk.isValid())
        QSKIP("the unwritable folder held; no tmpfs could be mounted for a full disk (needs root)");
}

// What the program's read-ahead does: a copy read on another thread.
void TestFontFileCache::copiesReadOnAnotherThread()
{
    const FontFileCache cache(folder());
    const QByteArray data = fixture();
    QVERIFY(cache.write(fontUrl, data));
    // The lambda owns its copy of the cache, so the thread shares no local object with the test.
    // The async policy forces a real thread where the default might defer the read to get().
    auto read = std::async(std::launch::async, [copy = cache] { return copy.read(fontUrl); });
    QCOMPARE(read.get(), data);
}

QTEST_GUILESS_MAIN(TestFontFileCache)

#include "tst_font_file_cache.moc"
