/*
 * Checks that a font can be given a new family name while its style names and outlines stay as
 * they were. The same renaming is tried in memory with renamedFont() and from device to device
 * with writeRenamedFont(), and the two results must match byte for byte. Results are judged by the
 * raw bytes, by the tables QRawFont reads and by the families Qt lists once the font is
 * registered. The helpers build large fonts from small fixtures and sum whole files.
 */
#include "platform/font_data_check.h"
#include "platform/font_renamer.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QRawFont>
#include <QTemporaryDir>
#include <QtEndian>
#include <QtTest>

namespace {
const QString fixtures = QStringLiteral(GLYPHWICK_TEST_DATA "/fonts/");

QByteArray fixture(const QString &file)
{
    QFile f(fixtures + file);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Font files store their numbers big-endian. Nothing is checked here: four bytes must exist from
// `at` on.
quint32 be32(const QByteArray &d, qint64 at)
{
    return qFromBigEndian<quint32>(d.constData() + at);
}

void put32(QByteArray &d, qint64 at, quint32 v)
{
    qToBigEndian(v, d.data() + at);
}

// `font` with a table of `bytes` filler bytes laid out before its own, so that its naming and
// head tables lie megabytes into the file.
QByteArray withLeadingTable(const QByteArray &font, qint64 bytes)
{
    // The header is 12 bytes with the table count at offset 4; a 16-byte record per table follows,
    // holding tag, checksum, offset and length.
    const int tables = qFromBigEndian<quint16>(font.constData() + 4);
    QByteArray out = font.left(12);
    qToBigEndian(quint16(tables + 1), out.data() + 4);
    // Offsets count from the start of the file, so the added record moves every table. With 10
    // tables the directory now ends at 12 + 16 * 11 = 188.
    const qint64 directoryEnd = 12 + 16 * (tables + 1);
    QByteArray filler(bytes, Qt::Uninitialized);
    for (qint64 i = 0; i < bytes; ++i)
        filler[i] = char(i * 7 + 3);
    QByteArray body = filler;
    // Tables start on multiples of four: a body of 5 bytes gets 3 zeros, one of 8 gets none.
    body.append((4 - body.size() % 4) % 4, '\0');
    QByteArray records;
    for (int i = 0; i < tables; ++i) {
        QByteArray record = font.mid(12 + 16 * i, 16);
        const QByteArray table = font.mid(be32(record, 8), be32(record, 12));
        // Must be set before the table is appended, while the body's size is still the table's
        // start. Tag, checksum and length stay valid because the contents do not change.
        put32(record, 8, quint32(directoryEnd + body.size()));
        records += record;
        body += table;
        body.append((4 - body.size() % 4) % 4, '\0');
    }
    // The length is given because the literal holds zero bytes. Directory records are sorted by
    // tag, so "zzzz" can go last although its data comes first.
    QByteArray own("zzzz\0\0\0\0\0\0\0\0\0\0\0\0", 16);
    put32(own, 8, quint32(directoryEnd));
    put32(own, 12, quint32(bytes));
    return out + records + own + body;
}

// The families Qt lists for the font it registered as `id`, which is then removed again.
QStringList familiesOf(int id)
{
    // Registering gives -1 on failure, which becomes an empty list here and fails the caller's
    // comparison. Removing the font keeps one row's family from being listed during the next,
    // which uses the same name.
    const QStringList families = id >= 0 ? QFontDatabase::applicationFontFamilies(id) : QStringList();
    if (id >= 0)
        QFontDatabase::removeApplicationFont(id);
    return families;
}

// The sum wraps at 32 bits, as font checksums do. Up to three trailing bytes would be left out, so
// the tests also check that the size is a multiple of four.
quint32 wholeSum(const QByteArray &font)
{
    quint32 sum = 0;
    for (qsizetype i = 0; i + 4 <= font.size(); i += 4)
        sum += be32(font, i);
    return sum;
}
} // namespace

class TestFontRenamer : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void renamedFontIsKnownByItsNameAlone_data();
    void renamedFontIsKnownByItsNameAlone();
    void renamedFontRefusesOtherData_data();
    void renamedFontRefusesOtherData();
    void largeFileStreamedBetweenFiles_data();
    void largeFileStreamedBetweenFiles();
    void failedWriteReported();
};

void TestFontRenamer::renamedFontIsKnownByItsNameAlone_data()
{
    QTest::addColumn<QString>("file");
    const QDir dir(fixtures + "distinct");
    for (const QString &name : dir.entryList({ "*.ttf", "*.otf" }, QDir::Files, QDir::Name))
        QTest::newRow(qPrintable(name)) << dir.filePath(name);
    QTest::newRow("Macintosh and Windows names") << fixtures + "GlyphtestSans-Bold.ttf";
}

// Qt lists a renamed copy under the new name only (not its typographic or legacy family),
// with its own style names and outlines, and the file's checksums still add up.
void TestFontRenamer::renamedFontIsKnownByItsNameAlone()
{
    QFETCH(QString, file);
    QFile f(file);
    QVERIFY(f.open(QIODevice::ReadOnly));
    const QByteArray original = f.readAll();
    const QByteArray renamed = renamedFont(original, QStringLiteral("Renamed Face 7"));
    QVERIFY(!renamed.isEmpty());
    QVERIFY(::fontTablesInBounds(renamed));
    QCOMPARE(::fontStyleNames(renamed), ::fontStyleNames(original));
    QCOMPARE(renamed.size() % 4, 0);
    // The adjustment field in the head table is chosen so that a whole font file sums to this
    // constant.
    QCOMPARE(wholeSum(renamed), 0xB1B0AFBAu);

    QCOMPARE(
        familiesOf(QFontDatabase::addApplicationFontFromData(renamed)), QStringList { "Renamed Face 7" });
    const QRawFont before(original, 20);
    const QRawFont after(renamed, 20);
    QCOMPARE(after.familyName(), QStringLiteral("Renamed Face 7"));
    QCOMPARE(after.styleName(), before.styleName());
    // A font has its outlines in "glyf" or in "CFF ". A table it lacks reads as empty on both
    // sides, so one list serves both kinds.
    for (const char *table : { "glyf", "CFF ", "cmap", "hmtx", "OS/2" })
        QCOMPARE(after.fontTable(table), before.fontTable(table));
}

void TestFontRenamer::renamedFontRefusesOtherData_data()
{
    QTest::addColumn<QByteArray>("data");
    const QByteArray font = fixture("GlyphtestOne-Regular.ttf");
    // The directory at the front still lists tables that now end beyond the data.
    QTest::newRow("cut in its tables") << font.left(font.size() / 2);
    QTest::newRow("WOFF") << QByteArray("wOFF\0\1\0\0\0\0\0\0\0\0\0\0", 16);
    // A collection header with one font at offset 0x10, which is 16, right behind the header
    // itself.
    QByteArray collection("ttcf\0\1\0\0\0\0\0\1\0\0\0\x10", 16);
    QTest::newRow("collection") << collection + font;
    QTest::newRow("empty") << QByteArray();
}

void TestFontRenamer::renamedFontRefusesOtherData()
{
    QFETCH(QByteArray, data);
    QVERIFY(renamedFont(data, QStringLiteral("Renamed")).isEmpty());
}

void TestFontRenamer::largeFileStreamedBetweenFiles_data()
{
    QTest::addColumn<qint64>("filler");
    QTest::newRow("none") << qint64(0);
    // The odd 5 bytes also make the filler need padding: 3145733 leaves 1 over a multiple of four,
    // so 3 zeros follow.
    QTest::newRow("tables past the first slice") << qint64(3 * 1024 * 1024 + 5);
    // This is 1048244 bytes. With a directory of up to 20 records, header, directory and filler
    // together end at or shortly before 1 MiB.
    QTest::newRow("tables just under a slice") << qint64(1024 * 1024 - 12 - 16 * 20);
}

// Read from one file and written to another a slice at a time, the copy is the one made in
// memory, sums up and is known to Qt by its new name with the original's tables.
void TestFontRenamer::largeFileStreamedBetweenFiles()
{
    QFETCH(qint64, filler);
    const QByteArray original = withLeadingTable(fixture("GlyphtestSans-Bold.ttf"), filler);
    QVERIFY(::fontTablesInBounds(original));
    QTemporaryDir dir;
    QFile source(dir.filePath("source.ttf"));
    QVERIFY(source.open(QIODevice::WriteOnly) && source.write(original) == original.size());
    source.close();
    QVERIFY(source.open(QIODevice::ReadOnly));
    QFile copy(dir.filePath("copy.ttf"));
    QVERIFY(copy.open(QIODevice::ReadWrite));
    QStringList styleNames;
    QVERIFY(writeRenamedFont(source, QStringLiteral("Streamed Face"), copy, &styleNames));
    QCOMPARE(styleNames, ::fontStyleNames(original));
    // Two empty lists would have passed the comparison above.
    QVERIFY(!styleNames.isEmpty());
    // Closing flushes the written bytes, and reopening starts the read at offset 0.
    copy.close();
    QVERIFY(copy.open(QIODevice::ReadOnly));
    const QByteArray streamed = copy.readAll();
    QCOMPARE(streamed, renamedFont(original, QStringLiteral("Streamed Face")));
    QCOMPARE(streamed.size() % 4, 0);
    QCOMPARE(wholeSum(streamed), 0xB1B0AFBAu);

    QCOMPARE(familiesOf(QFontDatabase::addApplicationFont(copy.fileName())), QStringList { "Streamed Face" });
    const QRawFont before(original, 20);
    const QRawFont after(streamed, 20);
    QCOMPARE(after.styleName(), before.styleName());
    // "zzzz" is the filler, so this also compares the table that spans slices; with no filler it
    // is empty in both.
    for (const char *table : { "glyf", "cmap", "hmtx", "zzzz" })
        QCOMPARE(after.fontTable(table), before.fontTable(table));
}

void TestFontRenamer::failedWriteReported()
{
    QBuffer in;
    in.setData(fixture("GlyphtestOne-Regular.ttf"));
    QVERIFY(in.open(QIODevice::ReadOnly));
    QBuffer out;
    // The input is a valid font, so a false result can only come from the output refusing the
    // bytes.
    QVERIFY(out.open(QIODevice::ReadOnly)); // takes no writes
    QVERIFY(!writeRenamedFont(in, QStringLiteral("Renamed"), out));
}

QTEST_MAIN(TestFontRenamer)

#include "tst_font_renamer.moc"
