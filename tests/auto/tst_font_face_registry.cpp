#include "platform/font_face_registry.h"
#include "platform/system_fonts.h"

#include <QDir>
#include <QFile>
#include <QFontDatabase>
#include <QFontInfo>
#include <QGuiApplication>
#include <QSignalSpy>
#include <QtTest>

// As the program does, before the application object exists.
Q_CONSTRUCTOR_FUNCTION(preferDesktopFontFiles)

namespace {
const QString fixtures = QStringLiteral(GLYPHWICK_TEST_DATA "/fonts/");

QByteArray fixture(const QString &file)
{
    QFile f(fixtures + file);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Distinct real files, so that each face is told from the others by its glyphs.
const char *const files[]
    = { "GlyphtestOne-Regular.ttf", "GlyphtestTwo-Regular.ttf", "GlyphtestThree-Regular.ttf",
          "GlyphtestSans-Regular.ttf", "GlyphtestSans-Bold.ttf", "GlyphtestSans-Italic.ttf" };
} // namespace

class TestFontFaceRegistry : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void faceKnownByItsOwnNameOnly();
    void refusedDataLeavesNothing_data();
    void refusedDataLeavesNothing();
    void styleNameFromTheFile_data();
    void styleNameFromTheFile();
    void styleNameAsQtListsIt_data();
    void styleNameAsQtListsIt();
    void idleFacesGoLongestUnusedFirst();
    void unregisteredInBatchesWellBelowTheLimits();
    void bytesOverBudgetGoButNotWhatIsDrawn();
    void pinnedAndShippedNeverUnregistered();
    void unregisteredFaceComesBackFromItsCopy();
    void windowsNotToldToLayOutAgain();
};

void TestFontFaceRegistry::faceKnownByItsOwnNameOnly()
{
    FontFaceRegistry faces;
    QVERIFY(faces.add("a", "Glyphtest One", fixture(files[0])));
    QVERIFY(faces.add("b", "Glyphtest One", fixture(files[0]))); // the same bytes again
    const QString a = faces.registeredFamily("a");
    const QString b = faces.registeredFamily("b");
    QVERIFY(a.startsWith("Glyphwick Face "));
    QVERIFY(a != b);
    const QStringList families = QFontDatabase::families();
    QVERIFY(families.contains(a) && families.contains(b));
    QVERIFY(!families.contains("Glyphtest One"));
    QCOMPARE(QFontInfo(QFont(a)).family(), a);
    QCOMPARE(faces.registeredCount(), 2);
    QVERIFY(faces.registeredBytes() >= 2 * fixture(files[0]).size() / 2);
    faces.removeAll();
    QVERIFY(!QFontDatabase::families().contains(a));
    QCOMPARE(faces.registeredCount(), 0);
    QCOMPARE(faces.registeredBytes(), 0);
}

void TestFontFaceRegistry::refusedDataLeavesNothing_data()
{
    QTest::addColumn<QByteArray>("data");
    QTest::newRow("html") << QByteArray("<html><body>Not found</body></html>");
    QTest::newRow("cut font") << fixture(files[1]).left(600);
    QTest::newRow("empty") << QByteArray();
}

void TestFontFaceRegistry::refusedDataLeavesNothing()
{
    QFETCH(QByteArray, data);
    FontFaceRegistry faces;
    const QStringList before = QFontDatabase::families();
    QVERIFY(!faces.takesAsFont(data));
    QVERIFY(!faces.add("x", "Broken", data));
    QVERIFY(!faces.isRegistered("x"));
    QVERIFY(!faces.hasCopy("x"));
    QCOMPARE(faces.registeredCount(), 0);
    QCOMPARE(QFontDatabase::families(), before);
    QVERIFY(faces.takesAsFont(fixture(files[2])));
    QCOMPARE(faces.registeredCount(), 0); // tried, not kept
}

void TestFontFaceRegistry::styleNameFromTheFile_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("style");
    QTest::newRow("thin") << "GlyphtestPair-Thin.ttf"
                          << "Thin";
    QTest::newRow("extra light, same weight class") << "GlyphtestPair-ExtraLight.ttf"
                                                    << "ExtraLight";
    QTest::newRow("bold") << "GlyphtestSans-Bold.ttf"
                          << "Bold";
}

void TestFontFaceRegistry::styleNameFromTheFile()
{
    QFETCH(QString, file);
    QFETCH(QString, style);
    FontFaceRegistry faces;
    QVERIFY(faces.add("k", "Family", fixture(file)));
    QCOMPARE(faces.styleName("k"), style);
    QFont font(faces.registeredFamily("k"));
    font.setStyleName(faces.styleName("k"));
    QCOMPARE(QFontInfo(font).styleName(), style); // Qt lists the face by that name
}

// Real files of many foundries: the name read from the file is one Qt lists the face by, so
// that a font asking for it gets that face.
void TestFontFaceRegistry::styleNameAsQtListsIt_data()
{
    QTest::addColumn<QString>("path");
    const QDir dir(fixtures + "distinct");
    for (const QFileInfo &fi : dir.entryInfoList({ "*.ttf", "*.otf" }, QDir::Files, QDir::Name))
        QTest::newRow(qPrintable(fi.fileName())) << fi.filePath();
}

void TestFontFaceRegistry::styleNameAsQtListsIt()
{
    QFETCH(QString, path);
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    FontFaceRegistry faces;
    QVERIFY(faces.add("k", "Family", file.readAll()));
    const QString style = faces.styleName("k");
    const QStringList listed = QFontDatabase::styles(faces.registeredFamily("k"));
    QVERIFY2(style.isEmpty() || listed.contains(style), qPrintable(style + " / " + listed.join(", ")));
}

void TestFontFaceRegistry::idleFacesGoLongestUnusedFirst()
{
    FontFaceRegistry faces;
    faces.setMaxIdleFaces(8);
    for (int i = 0; i < 10; ++i) {
        const QString key = QString::number(i);
        faces.setInUse(key, true);
        QVERIFY(faces.add(
            key, QString::fromLatin1(files[i % std::size(files)]), fixture(files[i % std::size(files)])));
    }
    QVERIFY(faces.enforceBudget().isEmpty()); // all drawn
    const QStringList order { "2", "0", "3", "9", "5", "4", "8", "6", "7", "1" };
    for (const QString &key : order)
        faces.setInUse(key, false); // 2 is idle the longest, then 0
    const QStringList gone = faces.enforceBudget();
    QCOMPARE(gone, order.mid(0, 9)); // down to an eighth of the limit
    for (const QString &key : gone)
        QVERIFY(!faces.isRegistered(key));
    QVERIFY(faces.isRegistered("1"));
    QCOMPARE(faces.registeredCount(), 1);
}

// Every removal has Qt read all registered files again when it next draws: removals come
// in batches, and the faces that come in after one do not start the next until the limit is
// passed again.
void TestFontFaceRegistry::unregisteredInBatchesWellBelowTheLimits()
{
    FontFaceRegistry faces;
    faces.setMaxIdleFaces(8);
    QList<int> batchSizes;
    for (int i = 0; i < 24; ++i) {
        const QString key = QString::number(i);
        QVERIFY(faces.add(key, key, fixture(files[i % std::size(files)])));
        faces.setInUse(key, false);
        const QStringList gone = faces.enforceBudget();
        if (!gone.isEmpty())
            batchSizes.append(int(gone.size()));
    }
    // 9 idle: down to 1; then 8 more each time.
    QCOMPARE(batchSizes, (QList<int> { 8, 8 }));

    FontFaceRegistry bytes;
    qint64 one = 0;
    for (int i = 0; i < 4; ++i) {
        const QString key = QString::number(i);
        QVERIFY(bytes.add(key, key, fixture(files[0])));
        bytes.setInUse(key, false);
        one = bytes.registeredBytes() / (i + 1);
    }
    bytes.setMemoryBudget(one * 7 / 2);
    QCOMPARE(bytes.enforceBudget().size(), 2); // down to three quarters of the budget: 2 of 4
    QVERIFY(bytes.registeredBytes() <= bytes.memoryBudget() * 3 / 4);
}

void TestFontFaceRegistry::bytesOverBudgetGoButNotWhatIsDrawn()
{
    FontFaceRegistry faces;
    qint64 total = 0;
    for (int i = 0; i < 3; ++i) {
        const QString key = QString::number(i);
        faces.setInUse(key, i == 0);
        QVERIFY(faces.add(key, QString::fromLatin1(files[i]), fixture(files[i])));
        total = faces.registeredBytes();
    }
    faces.setMemoryBudget(total - 1);
    const QStringList gone = faces.enforceBudget();
    QVERIFY(!gone.isEmpty());
    QVERIFY(!gone.contains("0"));
    QVERIFY(faces.isRegistered("0")); // drawn, kept even over the budget
    QVERIFY(faces.registeredBytes() <= faces.memoryBudget());
    faces.setMemoryBudget(1);
    faces.enforceBudget();
    QVERIFY(faces.isRegistered("0"));
    QCOMPARE(faces.registeredCount(), 1);
}

// The base font and the heading font draw every page: they stay whatever the budget says,
// idle or not.
void TestFontFaceRegistry::pinnedAndShippedNeverUnregistered()
{
    FontFaceRegistry faces;
    faces.setPinnedFamilies({ "Base Family" });
    QFile shipped(":/assets/fonts/BebasNeue-Regular.otf");
    QVERIFY(shipped.open(QIODevice::ReadOnly));
    QVERIFY(faces.addShipped("heading", "Bebas Neue", shipped.readAll()));
    QVERIFY(faces.add("base", "Base Family", fixture(files[0])));
    QVERIFY(faces.add("other", "Other", fixture(files[1])));
    for (const QString key : { "heading", "base", "other" }) {
        faces.setInUse(key, true);
        faces.setInUse(key, false);
    }
    faces.setMaxIdleFaces(0);
    faces.setMemoryBudget(0);
    QCOMPARE(faces.enforceBudget(), QStringList { "other" });
    QVERIFY(faces.isRegistered("base"));
    QVERIFY(faces.isRegistered("heading"));
    QVERIFY(QFontDatabase::families().contains(faces.registeredFamily("base")));
    QVERIFY(faces.enforceBudget().isEmpty());
    // Another base font: the one before is a face like any other now.
    faces.setPinnedFamilies({ "Other" });
    QCOMPARE(faces.enforceBudget(), QStringList { "base" });
}

void TestFontFaceRegistry::unregisteredFaceComesBackFromItsCopy()
{
    FontFaceRegistry faces;
    QVERIFY(faces.add("a", "A", fixture(files[3])));
    const QString name = faces.registeredFamily("a");
    faces.setInUse("a", false);
    faces.setMaxIdleFaces(0);
    QCOMPARE(faces.enforceBudget(), QStringList { "a" });
    QVERIFY(!QFontDatabase::families().contains(name));
    QVERIFY(faces.hasCopy("a"));
    QVERIFY(faces.add("a", "A", {})); // no bytes needed
    QCOMPARE(faces.registeredFamily("a"), name);
    QVERIFY(QFontDatabase::families().contains(name));
}

// Qt's announcement makes every window lay every text out again; the registry's faces are new
// to every text or drawn by none, so neither a registration nor a removal announces itself,
// and the face is there all the same.
void TestFontFaceRegistry::windowsNotToldToLayOutAgain()
{
    FontFaceRegistry faces;
    faces.setMaxIdleFaces(0);
    QSignalSpy told(qGuiApp, &QGuiApplication::fontDatabaseChanged);
    QVERIFY(faces.add("quiet", "Glyphtest Two", fixture(files[1])));
    QCOMPARE(QFontInfo(QFont(faces.registeredFamily("quiet"))).family(), faces.registeredFamily("quiet"));
    faces.setInUse("quiet", true);
    faces.setInUse("quiet", false);
    QCOMPARE(faces.enforceBudget(), QStringList { "quiet" });
    QCOMPARE(told.size(), 0);
}

QTEST_MAIN(TestFontFaceRegistry)

#include "tst_font_face_registry.moc"
