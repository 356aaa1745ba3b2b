/*
 * Checks how FontManifest reads a JSON file that maps font families to styles and file paths, and
 * how a path becomes a full address. Tests write small manifests to a temporary directory, or read
 * one from the test data or the program's resources, and then question the object read() returns.
 * An address takes two steps: resolvedBase() chooses the base, and fileUrl() joins the path to it.
 * Broken input gives an object with empty answers, so the tests look for those and not for an
 * error.
 */
#include "platform/font_manifest.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

namespace {
// Both the base named in the shipped manifest and the one used when neither the caller nor the
// manifest gives any.
const QString gstatic = QStringLiteral("https://fonts.gstatic.com");
}

class TestFontManifest : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;
    // Makes the file names unique: fontfiles-1.json, fontfiles-2.json and so on.
    int m_written = 0;

    // A manifest file of its own for each call.
    QString written(const QByteArray &bytes)
    {
        const QString path = m_dir.filePath(QStringLiteral("fontfiles-%1.json").arg(++m_written));
        // The destructor closes the file on return, so the bytes are flushed before a caller reads
        // the path. A failed open or short write gives an empty path.
        QFile f(path);
        if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size())
            return {};
        return path;
    }

private Q_SLOTS:
    void familiesStylesAndPaths();
    void malformedReadsAsEmpty_data();
    void malformedReadsAsEmpty();
    void repeatedAndOddEntries();
    void fileAddresses_data();
    void fileAddresses();
    void shippedManifest();
};

void TestFontManifest::familiesStylesAndPaths()
{
    const FontManifest m = FontManifest::read(QStringLiteral(GLYPHWICK_TEST_DATA "/fonts/fontfiles.json"));
    QCOMPARE(m.base(), QUrl(gstatic));
    QVERIFY(m.contains("Glyphtest Sans"));
    // The order is neither alphabetical nor by weight, so it must be kept while reading.
    QCOMPARE(m.variantsOf("Glyphtest Sans"), (QStringList { "regular", "700", "italic" }));
    QCOMPARE(m.pathOf("Glyphtest Sans", "700"), QStringLiteral("/s/glyphtestsans/v1/GlyphtestSans-Bold.ttf"));
    // A known family with an unknown style gives an empty path, the same answer as an unknown
    // family below.
    QCOMPARE(m.pathOf("Glyphtest Sans", "900"), QString());
    QVERIFY(m.contains("No Files")); // known, nothing to fetch
    QVERIFY(m.variantsOf("No Files").isEmpty());
    QVERIFY(!m.contains("glyphtest sans")); // names are exact
    QVERIFY(!m.contains("Nope Sans"));
    QCOMPARE(m.pathOf("Nope Sans", "regular"), QString());
}

void TestFontManifest::malformedReadsAsEmpty_data()
{
    QTest::addColumn<QByteArray>("bytes"); // empty: no file at all
    QTest::addColumn<QString>("base"); // the base still read, if any
    const QByteArray valid = R"({"base":"http://127.0.0.1:1/m","families":{"Lato":{"regular":"/l.ttf"}}})";
    QTest::newRow("no file") << QByteArray() << QString();
    // Holds a newline because an empty byte array already marks the "no file" row.
    QTest::newRow("empty file") << QByteArray("\n") << QString();
    // Cuts the three closing braces. The base stands complete before the cut, yet it is not read:
    // a syntax error voids the whole document.
    QTest::newRow("cut short") << valid.left(valid.size() - 3) << QString();
    QTest::newRow("not JSON") << QByteArray("families: Lato = /l.ttf") << QString();
    QTest::newRow("root is an array")
        << QByteArray(R"([{"families":{"Lato":{"regular":"/l.ttf"}}}])") << QString();
    // This is valid JSON with families of the wrong type, so the base survives while "Lato" inside
    // the array is not found.
    QTest::newRow("families is an array")
        << QByteArray(R"({"base":"http://127.0.0.1:1/m","families":[{"Lato":{"regular":"/l.ttf"}}]})")
        << "http://127.0.0.1:1/m";
    QTest::newRow("families missing") << QByteArray(R"({"Lato":{"regular":"/l.ttf"}})") << QString();
    QTest::newRow("base not a string") << QByteArray(R"({"base":7,"families":5})") << QString();
    // The length is given because the data begins with a zero byte, where a plain C string would
    // end.
    QTest::newRow("binary") << QByteArray("\x00\xff\xfe{\"families\"", 14) << QString();
}

// Nothing the file holds makes a lookup fail: a broken manifest knows no family and falls
// back to Google Fonts' own host.
void TestFontManifest::malformedReadsAsEmpty()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, base);
    // written() never produces the name missing.json, so this path has no file behind it.
    const QString path = bytes.isEmpty() ? m_dir.filePath("missing.json") : written(bytes);
    QVERIFY(!path.isEmpty());
    // Only a file that cannot be opened must write this line, and it has to be announced before
    // read() runs.
    if (bytes.isEmpty())
        QTest::ignoreMessage(QtDebugMsg, qPrintable("font manifest unreadable: " + path));
    const FontManifest m = FontManifest::read(path);
    QVERIFY(!m.contains("Lato"));
    QVERIFY(m.variantsOf("Lato").isEmpty());
    QCOMPARE(m.pathOf("Lato", "regular"), QString());
    QCOMPARE(m.base(), QUrl(base));
    // The fallback is applied here and not in base(), which stays empty when the manifest names
    // none.
    QCOMPARE(m.resolvedBase({}), QUrl(base.isEmpty() ? gstatic : base));
}

// As in a JSON object, the last of a repeated family or style counts; values of the wrong
// type read as no files.
void TestFontManifest::repeatedAndOddEntries()
{
    const FontManifest m = FontManifest::read(written(R"({"families":{
        "Dup": {"regular": "/old.ttf"},
        "Styles": {"regular": "/a.ttf", "700": "/b.ttf", "regular": "/c.ttf", "italic": 7, "300": null},
        "Dup": {"700": "/new.ttf"},
        "Not An Object": "/x.ttf",
        "Empty": {}
    }})"));
    // The second "Dup" replaces the first as a whole. The two are not merged, so "regular" is
    // gone.
    QCOMPARE(m.variantsOf("Dup"), QStringList { "700" });
    QCOMPARE(m.pathOf("Dup", "regular"), QString());
    QCOMPARE(m.pathOf("Dup", "700"), QStringLiteral("/new.ttf"));
    // A repeated style keeps its first place but takes its last value: "regular" stays in front
    // and now leads to /c.ttf. Styles whose value is no string are still listed, with an empty
    // path.
    QCOMPARE(m.variantsOf("Styles"), (QStringList { "regular", "700", "italic", "300" }));
    QCOMPARE(m.pathOf("Styles", "regular"), QStringLiteral("/c.ttf"));
    QCOMPARE(m.pathOf("Styles", "700"), QStringLiteral("/b.ttf"));
    QCOMPARE(m.pathOf("Styles", "italic"), QString());
    QCOMPARE(m.pathOf("Styles", "300"), QString());
    for (const char *family : { "Not An Object", "Empty" }) {
        // A family whose value is no object is still known, just like one with an empty object.
        QVERIFY(m.contains(family));
        QVERIFY(m.variantsOf(family).isEmpty());
    }
    QCOMPARE(m.base(), QUrl());
}

void TestFontManifest::fileAddresses_data()
{
    QTest::addColumn<QString>("manifestBase");
    QTest::addColumn<QString>("explicitBase");
    QTest::addColumn<QString>("url");
    QTest::newRow("no base anywhere") << ""
                                      << "" << gstatic + "/s/a/v1/A.ttf";
    // Keeping the slash would give "/m//s/a/v1/A.ttf", since the path starts with one of its own.
    QTest::newRow("the manifest's, its slash dropped") << "http://127.0.0.1:1/m/"
                                                       << ""
                                                       << "http://127.0.0.1:1/m/s/a/v1/A.ttf";
    QTest::newRow("an explicit one wins") << "http://127.0.0.1:1/m/"
                                          << "http://127.0.0.1:2"
                                          << "http://127.0.0.1:2/s/a/v1/A.ttf";
    // The path is appended to the base. Resolving it as a relative URL would drop "/mirror",
    // because it begins with a slash.
    QTest::newRow("explicit with a path") << ""
                                          << "http://127.0.0.1:2/mirror"
                                          << "http://127.0.0.1:2/mirror/s/a/v1/A.ttf";
}

void TestFontManifest::fileAddresses()
{
    QFETCH(QString, manifestBase);
    QFETCH(QString, explicitBase);
    QFETCH(QString, url);
    // With no base to test, the key is left out altogether instead of being written as an empty
    // string.
    const QByteArray base
        = manifestBase.isEmpty() ? QByteArray() : "\"base\":\"" + manifestBase.toUtf8() + "\",";
    const FontManifest m
        = FontManifest::read(written("{" + base + R"("families":{"A":{"regular":"/s/a/v1/A.ttf"}}})"));
    // An empty explicit base makes an empty QUrl, which counts as none given.
    const QUrl resolved = m.resolvedBase(QUrl(explicitBase));
    QCOMPARE(FontManifest::fileUrl(resolved, m.pathOf("A", "regular")), QUrl(url));
}

// The manifest the program ships, read in place from its resources.
void TestFontManifest::shippedManifest()
{
    const FontManifest m = FontManifest::read(QStringLiteral(":/assets/fontfiles.json"));
    QCOMPARE(m.base(), QUrl(gstatic));
    QVERIFY(m.contains("ABeeZee"));
    QCOMPARE(m.variantsOf("ABeeZee"), (QStringList { "regular", "italic" }));
    // Only the start of the path is compared, so a new version folder in the manifest does not
    // break the test.
    QVERIFY(m.pathOf("ABeeZee", "italic").startsWith("/s/abeezee/"));
    QVERIFY(m.contains("Roboto"));
    QVERIFY(m.pathOf("Roboto", "regular").endsWith(".ttf"));
}

QTEST_GUILESS_MAIN(TestFontManifest)

#include "tst_font_manifest.moc"
