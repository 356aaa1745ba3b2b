/*
 * Checks the google_fonts release table that ships with the program, and how a project's lock file
 * leads to an entry in it. The presence rows look up one family in one release and compare the
 * note shown when it is absent. Another test counts the shipped font list against the table, so
 * the two resources have to change together. The remaining tests cover the path from a project: a
 * version string is cut out of lock file text, then matched to the release whose entry applies.
 */
#include "model/flutter_project.h"
#include "model/font_info.h"
#include "model/google_fonts_releases.h"
#include "presentation/google_fonts_target.h"

#include <QtTest>

// Which google_fonts release has which family, from the shipped table, and which release a
// project's lock file pins.
class TestGoogleFontsReleases : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void presence_data()
    {
        QTest::addColumn<QString>("family");
        QTest::addColumn<QString>("release");
        QTest::addColumn<bool>("present");
        QTest::addColumn<QString>("note");
        // The family goes through fromUtf8 and the release through fromLatin1; both also form the
        // row's name, as in "Lato in 4.0.1".
        const auto row = [](const char *family, const char *release, bool present, const char *note) {
            QTest::addRow("%s in %s", family, release)
                << QString::fromUtf8(family) << QString::fromLatin1(release) << present
                << QString::fromUtf8(note);
        };
        row("Lato", "4.0.1", true, "");
        row("Lato", "8.2.1", true, "");
        row("Roboto Condensed", "6.3.3", true, "");
        // Paired with the row above, this pins the boundary: present in 6.3.3, gone in 7.0.0. The
        // note also names the replacement axis.
        row("Roboto Condensed", "7.0.0", false,
            "not in google_fonts 7.0.0 (removed in 7.0.0, now the wdth axis of Roboto)");
        row("Encode Sans Semi Expanded", "8.2.1", false,
            "not in google_fonts 8.2.1 (removed in 7.0.0, now the wdth axis of Encode Sans)");
        row("Chiron Sung HK", "7.1.0", true, "");
        row("Chiron Sung HK", "8.0.0", false, "not in google_fonts 8.0.0 (removed in 8.0.0)");
        // Absence has two directions. 6.3.3 lies before the family's first release, so the note
        // says "added in"; 8.0.0 lies after its last, so it says "removed in".
        row("Chiron Sung HK", "6.3.3", false, "not in google_fonts 6.3.3 (added in 7.0.0)");
        row("Google Sans", "7.1.0", false, "not in google_fonts 7.1.0 (added in 8.0.0)");
        row("Google Sans", "8.0.0", true, "");
        row("Material Symbols", "8.2.1", false, "not in google_fonts 8.2.1 (never in the package)");
        row("Source Sans Pro", "5.1.0", true, "");
        row("Source Sans Pro", "6.0.0", false, "not in google_fonts 6.0.0 (removed in 6.0.0)");
    }
    void presence()
    {
        QFETCH(QString, family);
        QFETCH(QString, release);
        QFETCH(bool, present);
        QFETCH(QString, note);
        QCOMPARE(GoogleFontsReleases::instance().has(family, release), present);
        QCOMPARE(absenceNote(family, release), note);
    }

    // The counts the package's own lists give against the program's catalogue.
    void shippedTable()
    {
        const GoogleFontsReleases &t = GoogleFontsReleases::instance();
        // These values describe the shipped table exactly, so adding a release to it means
        // changing the count and the newest version here.
        QCOMPARE(t.versions().size(), 25);
        QCOMPARE(t.versions().first(), QStringLiteral("4.0.1"));
        QCOMPARE(t.newest(), QStringLiteral("8.2.1"));
        QCOMPARE(t.familyOfMethod("robotoCondensed"), QStringLiteral("Roboto Condensed"));
        QCOMPARE(t.methodOf("IBM Plex Sans Condensed"), QStringLiteral("ibmPlexSansCondensed"));
        // An unknown method gives an empty string rather than a guess built from its name.
        QCOMPARE(t.familyOfMethod("materialSymbols"), QString());
        QFile file(QStringLiteral(":/assets/fontlist.json"));
        QVERIFY(file.open(QIODevice::ReadOnly));
        const FontList list = FontList::fromRawJson(file.readAll());
        QVERIFY(list.items);
        // 8.0.0 and 8.2.1 cover the same number of listed families, while 7.1.0 has 18 fewer (1893
        // - 1875).
        const std::pair<const char *, int> counts[] { { "8.2.1", 1893 }, { "8.0.0", 1893 }, { "7.1.0", 1875 },
            { "6.3.3", 1700 } };
        for (const auto &[release, count] : counts) {
            const auto n = std::count_if(list.items->cbegin(), list.items->cend(),
                [&](const FontInfo &f) { return t.has(f.nameOrEmpty(), QLatin1String(release)); });
            // count_if returns a signed difference type, and QCOMPARE wants both sides of one
            // type, hence the cast.
            QCOMPARE(int(n), count);
        }
    }

    void releaseFor_data()
    {
        QTest::addColumn<QString>("version");
        QTest::addColumn<QString>("release"); // empty: none
        QTest::newRow("a release") << "6.2.1"
                                   << "6.2.1";
        // A version the table lacks falls back to the closest release below it, never to a newer
        // one: 6.2.5 gives 6.2.1.
        QTest::newRow("a patch the table lacks") << "6.2.5"
                                                 << "6.2.1";
        QTest::newRow("between minors") << "6.1.9"
                                        << "6.1.0";
        QTest::newRow("newer than the newest") << "9.1.0"
                                               << "8.2.1";
        QTest::newRow("a build suffix") << "8.2.1+2"
                                        << "8.2.1";
        QTest::newRow("the first") << "4.0.1"
                                   << "4.0.1";
        QTest::newRow("older than every release") << "4.0.0"
                                                  << "";
        QTest::newRow("no number") << "any"
                                   << "";
        QTest::newRow("empty") << ""
                               << "";
        // A lone major is not completed to 8.0.0; it counts as no version.
        QTest::newRow("a bare major") << "8"
                                      << "";
    }
    void releaseFor()
    {
        QFETCH(QString, version);
        QFETCH(QString, release);
        // value_or turns "no release" into an empty string, which is how the rows write it.
        QCOMPARE(GoogleFontsReleases::instance().releaseFor(version).value_or(QString()), release);
    }

    void lockedVersion_data()
    {
        QTest::addColumn<QString>("lock");
        QTest::addColumn<QString>("version");
        // The nested description carries a decoy version, 0.0.1, two levels deeper. Only the
        // version directly under the package, 6.2.1, may be taken.
        const QString entry
            = QStringLiteral("packages:\n  google_fonts:\n    dependency: \"direct main\"\n"
                             "    description:\n      name: google_fonts\n"
                             "      version: \"0.0.1\"\n    source: hosted\n    version: \"6.2.1\"\n");
        QTest::newRow("pub's form") << entry << "6.2.1";
        // replace() edits in place, so it works on a copy and leaves entry as it was.
        QTest::newRow("CRLF") << QString(entry).replace("\n", "\r\n") << "6.2.1";
        QTest::newRow("unquoted") << QStringLiteral("packages:\n  google_fonts:\n    version: 8.0.1\n")
                                  << "8.0.1";
        // google_fonts_extra begins with the wanted name, so matching on a prefix would wrongly
        // return 2.0.0.
        QTest::newRow("another package's version is not taken") << QStringLiteral(
            "packages:\n  http:\n    version: \"1.2.0\"\n  google_fonts_extra:\n"
            "    version: \"2.0.0\"\n") << "";
        QTest::newRow("after other packages")
            << QStringLiteral("# Generated\npackages:\n  args:\n    version: \"2.5.0\"\n  google_fonts:\n"
                              "    source: hosted\n    version: \"7.0.2\"\n  http:\n    version: \"1.2.0\"\n")
            << "7.0.2";
        QTest::newRow("a key of the same name outside packages")
            << QStringLiteral("sdks:\n  google_fonts:\n    version: \"1.0.0\"\n") << "";
    }
    void lockedVersion()
    {
        QFETCH(QString, lock);
        QFETCH(QString, version);
        QCOMPARE(FlutterProject::lockedVersion(lock), version);
    }
};

// No window or font is needed here, so a core application without a GUI is enough.
QTEST_GUILESS_MAIN(TestGoogleFontsReleases)
#include "tst_google_fonts_releases.moc"
