/*
 * Checks what the generators make of small inputs whose results are known, then whether the
 * shipped assets agree with each other. One CatalogueGenerator is loaded in initTestCase() and
 * shared by the tests of ordering, pairings, JSON output and designers, which only read from it.
 * Tests that need other input, or a second run, make a generator of their own. The shipped
 * catalogue, manifest and first-files list are read from resources and compared with results
 * worked out here. The release table has its own generator and inline data.
 */
#include "catalogue_generator.h"
#include "model/font_info.h"
#include "model/vocabularies.h"
#include "platform/font_variant_match.h"
#include "release_table_generator.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMap>
#include <QRegularExpression>
#include <QSet>
#include <QtTest>

// The catalogue generator on a small fixture, and the shipped files it wrote.
class TestGenCatalogue : public QObject
{
    Q_OBJECT

    CatalogueGenerator m_gen;
    // Both inputs are kept as raw bytes because deterministic() loads them a second time and
    // badData() combines the good pairings with broken families.
    QByteArray m_families;
    QByteArray m_pairings;

    // A file that cannot be opened ends the whole test program, so callers use the result without
    // a check. Resource paths starting with ":/" work too.
    static QByteArray read(const QString &path)
    {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly))
            qFatal("cannot read %s", qPrintable(path));
        return file.readAll();
    }

    // Gives null for an unknown name, so callers check before reading a field. The pointer is used
    // after the loop has ended, which relies on entries() returning a reference to the generator's
    // own list and not a copy.
    const CatalogueEntry *entry(const QString &name) const
    {
        for (const CatalogueEntry &e : m_gen.entries()) {
            if (e.name == name)
                return &e;
        }
        return nullptr;
    }

private Q_SLOTS:
    void initTestCase()
    {
        m_families = read(QStringLiteral(GLYPHWICK_TEST_DATA "/gen/families.json"));
        m_pairings = read(QStringLiteral(GLYPHWICK_TEST_DATA "/gen/pairings.json"));
        QString error;
        // Qt Test runs none of the test functions when initTestCase() fails, so the others can
        // take a loaded m_gen for granted.
        QVERIFY2(m_gen.load(m_families, m_pairings, &error), qPrintable(error));
    }

    void orderByPopularityThenName()
    {
        QStringList names;
        for (const CatalogueEntry &e : m_gen.entries())
            names.append(e.name);
        // Ranks 2, 5, 7, 11, 20, 30; the unranked family last, whatever its place in the data.
        QCOMPARE(names,
            QStringList({ "Alpha Sans", "PT Kana Serif", "Gamma Display", "Beta Script", "Delta Sans",
                "Zeta Serif", "Icon Mono" }));
    }

    void entries_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("method");
        QTest::addColumn<QString>("category");
        QTest::addColumn<QString>("license");
        QTest::addColumn<QStringList>("pairings");
        // Curated pairing, both ways, the repeated one listed once.
        QTest::newRow("heading of a pairing") << "Zeta Serif"
                                              << "zetaSerif"
                                              << "Serif"
                                              << "ofl" << QStringList { "Delta Sans" };
        // The same pairing seen from its other side: naming a body font for a heading must also
        // list the heading under the body.
        QTest::newRow("body of a pairing") << "Delta Sans"
                                           << "deltaSans"
                                           << "Sans Serif"
                                           << "ofl" << QStringList { "Zeta Serif" };
        // Paired only with itself: suggestions, Serif for a Sans; its Hebrew subset does not make
        // it a Hebrew face, and the Japanese serif is not offered.
        QTest::newRow("self pairing ignored") << "Alpha Sans"
                                              << "alphaSans"
                                              << "Sans Serif"
                                              << "apache2" << QStringList { "Zeta Serif" };
        // Its pairing names a font outside the catalogue: suggestions, Sans or Serif by rank.
        QTest::newRow("display") << "Gamma Display"
                                 << "gammaDisplay"
                                 << "Display"
                                 << "ofl" << QStringList { "Alpha Sans", "Delta Sans", "Zeta Serif" };
        // Suggestions follow popularity: Alpha Sans has rank 2, Delta Sans 20 and Zeta Serif 30.
        // PT Kana Serif, with rank 5, would come second but is left out as a Japanese face.
        QTest::newRow("handwriting") << "Beta Script"
                                     << "betaScript"
                                     << "Handwriting"
                                     << "ufl" << QStringList { "Alpha Sans", "Delta Sans", "Zeta Serif" };
        // No Japanese sans exists: Latin partners, since the family covers Latin.
        QTest::newRow("script without partner") << "PT Kana Serif"
                                                << "ptKanaSerif"
                                                << "Serif"
                                                << "ofl" << QStringList { "Alpha Sans", "Delta Sans" };
        // A missing licence is kept as an empty string and does not make the load fail. The
        // suggestions are the two sans families, without Zeta Serif.
        QTest::newRow("monospace, no licence") << "Icon Mono"
                                               << "iconMono"
                                               << "Monospace"
                                               << "" << QStringList { "Alpha Sans", "Delta Sans" };
    }
    void entries()
    {
        QFETCH(QString, name);
        QFETCH(QString, method);
        QFETCH(QString, category);
        QFETCH(QString, license);
        QFETCH(QStringList, pairings);
        const CatalogueEntry *e = entry(name);
        // Ends the test on an unknown name, before the pointer is followed.
        QVERIFY(e);
        QCOMPARE(e->method, method);
        QCOMPARE(e->category, category);
        QCOMPARE(e->license, license);
        // The lists are compared in order, so a change in the ranking of suggestions fails here as
        // well.
        QCOMPARE(e->pairings, pairings);
        QVERIFY(!e->pairings.contains(name));
    }

    void primaryScript_data()
    {
        QTest::addColumn<QStringList>("subsets");
        QTest::addColumn<QString>("script");
        QTest::newRow("latin") << QStringList { "latin", "latin-ext" } << "latin";
        // The place in the list does not matter once Latin is among the subsets.
        QTest::newRow("cyrillic first is still latin") << QStringList { "cyrillic", "latin" } << "latin";
        // Only "arabic" counts as another script; "math" does not turn this into a family of
        // several scripts.
        QTest::newRow("one other script") << QStringList { "arabic", "latin", "math" } << "arabic";
        // Hebrew is the only script here beyond Latin, Cyrillic and Greek, yet it does not lead as
        // Arabic does in the row above, because the family also covers Cyrillic and Greek.
        QTest::newRow("pan-European plus one")
            << QStringList { "cyrillic", "greek", "hebrew", "latin" } << "latin";
        // The same list as above with Japanese in the place of Hebrew gives the opposite answer.
        QTest::newRow("Japanese always leads")
            << QStringList { "cyrillic", "greek", "japanese", "latin" } << "japanese";
        // Two other scripts beside Latin: neither is preferred, and Latin stands for the family.
        QTest::newRow("pan-script") << QStringList { "armenian", "bengali", "latin" } << "latin";
        // Without Latin the first subset listed wins; sorting the subsets would give "khmer"
        // instead.
        QTest::newRow("no latin") << QStringList { "tibetan", "khmer" } << "tibetan";
        QTest::newRow("cyrillic only") << QStringList { "cyrillic", "cyrillic-ext" } << "cyrillic";
    }
    void primaryScript()
    {
        QFETCH(QStringList, subsets);
        QFETCH(QString, script);
        QCOMPARE(CatalogueGenerator::primaryScript(subsets), script);
    }

    void fontListKeysInOrder()
    {
        const QByteArray json = m_gen.fontListJson();
        // Reads the output back through FontList, so the writer and the reader have to agree on
        // the format.
        const FontList list = FontList::fromRawJson(json);
        QVERIFY(list.items);
        // Has to hold before the loop, which uses one index for both lists.
        QCOMPARE(list.items->size(), m_gen.entries().size());
        // The order in which the keys must appear in each item's line. Keys without a value are
        // taken out per item below, and the rest must keep this order.
        const QStringList all { "name", "method", "url", "popularity", "license", "category", "coverage",
            "designers", "pairings", "variants" };
        const QStringList lines = QString::fromUtf8(json).split(QLatin1Char('\n'));
        // A key follows a brace or comma and is followed by a colon. Strings inside arrays, such
        // as designers, have no colon after them and are not taken for keys.
        const QRegularExpression key(QStringLiteral("[{,]\"(\\w+)\":"));
        for (qsizetype i = 0; i < list.items->size(); ++i) {
            const FontInfo &f = list.items->at(i);
            const CatalogueEntry &e = m_gen.entries().at(i);
            QCOMPARE(f.name, e.name);
            QCOMPARE(f.url, e.url);
            QCOMPARE(f.popularity, e.popularity);
            QCOMPARE(f.designers, e.designers);
            QCOMPARE(f.variants, e.variants);
            QCOMPARE(f.coverage, e.coverage);
            QStringList present = all;
            // An optional value that is absent must have no key at all, so a null or an empty
            // string written for it fails the comparison.
            if (!e.popularity)
                present.removeOne(QStringLiteral("popularity"));
            if (e.license.isEmpty())
                present.removeOne(QStringLiteral("license"));
            if (!e.designers)
                present.removeOne(QStringLiteral("designers"));
            QStringList seen;
            for (const auto &m : key.globalMatch(lines.at(i + 1)))
                seen.append(m.captured(1));
            QCOMPARE(seen, present);
        }
        // Icon Mono lacks all three optional values, which shows that the reader leaves them unset
        // when their keys are missing.
        const FontInfo &unranked = list.items->last();
        QCOMPARE(unranked.name, QStringLiteral("Icon Mono"));
        QVERIFY(!unranked.popularity && !unranked.license && !unranked.designers);
        // The space in the family name becomes a plus sign in the address.
        QCOMPARE(list.items->first().url, QStringLiteral("https://fonts.google.com/specimen/Alpha+Sans"));
        QCOMPARE(m_gen.report().withoutDesigners, QStringList({ "Beta Script", "Icon Mono" }));
    }

    void fontFiles()
    {
        const QByteArray json = m_gen.fontFilesJson();
        const QJsonObject root = QJsonDocument::fromJson(json).object();
        QCOMPARE(root.value("base").toString(), QStringLiteral("https://fonts.gstatic.com"));
        const QJsonObject families = root.value("families").toObject();
        // Families without files are listed too, with an empty object, as Beta Script and Icon
        // Mono show below.
        QCOMPARE(families.keys(),
            QStringList({ "Alpha Sans", "Beta Script", "Delta Sans", "Gamma Display", "Icon Mono",
                "PT Kana Serif", "Zeta Serif" }));
        // Sorted by name in the file itself, not only after QJsonObject sorts its keys.
        QVERIFY(json.indexOf("\"Alpha Sans\"") < json.indexOf("\"Beta Script\""));
        // Compares positions in the raw bytes. Plain byte order puts the capitals "PT" before
        // "Zeta".
        QVERIFY(json.indexOf("\"PT Kana Serif\"") < json.indexOf("\"Zeta Serif\""));
        // Variants in the data's order ("regular" before "700"), not the files object's.
        QVERIFY(json.contains("\"Zeta Serif\":{\"regular\":\"/s/zetaserif/v1/a.ttf\",\"700\":"));
        const QJsonObject alpha = families.value("Alpha Sans").toObject();
        // A file under the base address is stored as the path behind it, while one on another
        // host, as in the next check, keeps its full address and is counted in the report.
        QCOMPARE(alpha.value("300").toString(), QStringLiteral("/s/alphasans/v3/l.ttf"));
        QCOMPARE(alpha.value("italic").toString(), QStringLiteral("https://example.org/alpha/i.ttf"));
        QVERIFY(families.value("Beta Script").toObject().isEmpty());
        QVERIFY(families.value("Icon Mono").toObject().isEmpty());
        QCOMPARE(m_gen.report().withoutFiles, QStringList({ "Beta Script", "Icon Mono" }));
        QCOMPARE(m_gen.report().foreignFileUrls.size(), 1);
    }

    // What a card asks for, of the first families that have files, in catalogue order.
    void firstFiles()
    {
        // Beta Script comes fourth among these families by rank but has no files. It is passed
        // over without using up one of the four places, so Delta Sans is the last.
        const QJsonObject root = QJsonDocument::fromJson(m_gen.firstFilesJson(4)).object();
        QCOMPARE(root.value("base").toString(), QStringLiteral("https://fonts.gstatic.com"));
        QStringList got;
        // Each file is flattened to one string of family, variant and path, so a single comparison
        // covers contents and order.
        for (const QJsonValue &v : root.value("files").toArray()) {
            const QJsonObject f = v.toObject();
            got.append(f.value("family").toString() + ' ' + f.value("variant").toString() + ' '
                + f.value("path").toString());
        }
        QCOMPARE(got,
            QStringList(
                { "Alpha Sans regular /s/alphasans/v3/r.ttf", "PT Kana Serif regular /s/ptkanaserif/v1/k.ttf",
                    "Gamma Display regular /s/gammadisplay/v2/g.ttf",
                    "Delta Sans regular /s/deltasans/v1/d.ttf" }));
    }

    // A rerun rewrites the generated notices and keeps what was written by hand below the
    // marker, the shipped file included.
    void handWrittenNoticesKept()
    {
        const QByteArray marker = CatalogueGenerator::keptMarker;
        const QByteArray kept = "## Icons\nApache-2.0\n";
        // What stood above the marker in the old text is dropped, while the marker and all below
        // it are carried over behind one blank line.
        const QByteArray first = CatalogueGenerator::withKeptNotices("# New\n", "# Old\n\n" + marker + kept);
        QCOMPARE(first, "# New\n\n" + marker + kept);
        // Feeding the result back in must change nothing, or blank lines would pile up with each
        // rerun.
        QCOMPARE(CatalogueGenerator::withKeptNotices("# New\n", first), first);
        // Without an earlier file the marker is still written, so there is a place to add notices
        // by hand.
        QCOMPARE(CatalogueGenerator::withKeptNotices("# New\n", {}), "# New\n\n" + marker);
        const QByteArray shipped
            = read(QStringLiteral(GLYPHWICK_TEST_DATA "/../../assets/THIRD_PARTY_NOTICES.md"));
        // Checked first because indexOf() gives -1 for a missing marker, and the order check below
        // would then pass.
        QVERIFY(shipped.contains(marker));
        // The section has to stand below the marker, since a rerun replaces everything above it.
        QVERIFY(shipped.indexOf(marker) < shipped.indexOf("## Material Design Icons"));
    }

    void designers()
    {
        // Ann Able and Bo Best are credited on three families each: the tie goes by name.
        QCOMPARE(m_gen.topDesigners(1), QStringList { "Ann Able" });
        QCOMPARE(m_gen.topDesigners(2), QStringList({ "Ann Able", "Bo Best" }));
        // Called without a number, it returns all three designers of the fixture, those with the
        // most credits first.
        QCOMPARE(m_gen.topDesigners(), QStringList({ "Ann Able", "Bo Best", "Cy \"Quote\" Dee" }));
        // The name goes into C++ source, so its quotes must be escaped there. Without this test's
        // own escaping, the expected text is QStringLiteral("Cy \"Quote\" Dee"), with the comma at
        // the end.
        QVERIFY(m_gen.designerListSource().contains("QStringLiteral(\"Cy \\\"Quote\\\" Dee\"),"));
    }

    void deterministic()
    {
        // The other tests may have called m_gen many times, while this one is new. Equal output
        // shows that it depends on the input bytes alone and not on earlier calls.
        CatalogueGenerator again;
        QString error;
        QVERIFY(again.load(m_families, m_pairings, &error));
        QCOMPARE(again.fontListJson(), m_gen.fontListJson());
        QCOMPARE(again.fontFilesJson(), m_gen.fontFilesJson());
        QCOMPARE(again.firstFilesJson(), m_gen.firstFilesJson());
        QCOMPARE(again.designerListSource(), m_gen.designerListSource());
        QCOMPARE(again.thirdPartyNotices(), m_gen.thirdPartyNotices());
    }

    void badData_data()
    {
        QTest::addColumn<QByteArray>("families");
        QTest::addColumn<QString>("mentions");
        // The array is cut off, so no family can be named; the message has to name the input
        // instead.
        QTest::newRow("not JSON") << QByteArray("{\"families\": [") << "families.json";
        QTest::newRow("unknown category")
            << QByteArray(R"({"families":[{"family":"Odd","category":"fantasy","subsets":["latin"]}]})")
            << "Odd";
        // A rank has to be a whole number: 1.5 must be refused and not rounded, with the field
        // named in the message.
        QTest::newRow("fractional popularity")
            << QByteArray(R"({"families":[{"family":"Odd","category":"serif","popularity":1.5}]})")
            << "popularity";
    }
    void badData()
    {
        QFETCH(QByteArray, families);
        QFETCH(QString, mentions);
        CatalogueGenerator gen;
        QString error;
        // The pairings are the good ones, so the failure can only come from the families.
        QVERIFY(!gen.load(families, m_pairings, &error));
        QVERIFY2(error.contains(mentions), qPrintable(error));
    }

    // The committed designerList() is what the shipped catalogue gives: counted here
    // independently of the generator.
    void shippedDesignerList()
    {
        const QJsonArray items = QJsonDocument::fromJson(read(QStringLiteral(":/assets/fontlist.json")))
                                     .object()
                                     .value("items")
                                     .toArray();
        QVERIFY(!items.isEmpty());
        QMap<QString, int> credits;
        for (const QJsonValue &item : items) {
            // A set, so that a designer named twice on one family gets one credit for it.
            QSet<QString> names;
            for (const QJsonValue &d : item.toObject().value("designers").toArray())
                names.insert(d.toString());
            for (const QString &n : names)
                ++credits[n];
        }
        QList<QPair<int, QString>> ranked;
        // Counts are negated so that a plain ascending sort puts the highest first and settles
        // ties by name: (-3, "Ann") comes before (-3, "Bo"), and both before (-2, "Al").
        for (auto it = credits.cbegin(); it != credits.cend(); ++it)
            ranked.append({ -it.value(), it.key() });
        std::sort(ranked.begin(), ranked.end());
        QCOMPARE(designerList().size(), 208);
        QSet<QString> expected;
        for (int i = 0; i < 208; ++i)
            expected.insert(ranked.at(i).second);
        // Compared as sets: this checks who is on the list, not the order of the list.
        QCOMPARE(QSet<QString>(designerList().cbegin(), designerList().cend()), expected);
    }

    // The list fetched before the first cards exist names what the shipped catalogue's first
    // cards ask for: regenerating one file without the other shows here.
    // A width family removed in favour of its parent's axis names the parent; other names none.
    void widthParent_data()
    {
        QTest::addColumn<QString>("family");
        QTest::addColumn<QString>("parent");
        QTest::newRow("condensed") << "Roboto Condensed"
                                   << "Roboto";
        // Both words of the width have to go; cutting only "Condensed" would leave "Saira Semi",
        // which is not the parent.
        QTest::newRow("semi condensed") << "Saira Semi Condensed"
                                        << "Saira";
        QTest::newRow("extra condensed") << "Saira Extra Condensed"
                                         << "Saira";
        // Only the width at the end is removed, so a parent name of two words stays whole.
        QTest::newRow("semi expanded") << "Encode Sans Semi Expanded"
                                       << "Encode Sans";
        // A width counts only as the end of the name; here "One" follows it, so there is no
        // parent.
        QTest::newRow("word after the width") << "BhuTuka Expanded One"
                                              << "";
        QTest::newRow("no width") << "Lato"
                                  << "";
    }
    void widthParent()
    {
        QFETCH(QString, family);
        QFETCH(QString, parent);
        QCOMPARE(ReleaseTableGenerator::widthParent(family), parent);
    }

    // From and until in release order; a width family names its parent only when the release
    // that removed it has the parent.
    void releaseTable()
    {
        // The "families" number of a version is an index into "familySets", so 2.0.0 and 2.1.0
        // share the second set. Ab Condensed is only in the first set, which gives it until 2.0.0,
        // and Ab is in the second, which gives it axisOf. Cd Condensed ends in the same way but
        // gets no axisOf, as there is no Cd.
        const QByteArray data = R"({"versions": [
            {"version": "1.0.0", "date": "d1", "families": 0},
            {"version": "2.0.0", "date": "d2", "families": 1},
            {"version": "2.1.0", "date": "d3", "families": 1}],
          "familySets": [["Ab Condensed", "Cd Condensed", "Ef"], ["Ab", "Ef", "Gh"]],
          "methods": {"Ab": "ab", "Ab Condensed": "abCondensed", "Cd Condensed": "cdCondensed", "Ef": "ef", "Gh": "gh"}})";
        ReleaseTableGenerator g;
        QString error;
        QVERIFY2(g.load(data, &error), qPrintable(error));
        // Compared byte for byte, spaces and line breaks included. Ef is in both sets and gets no
        // "until"; nothing starts at 2.1.0, whose set is that of 2.0.0.
        QCOMPARE(g.releaseTableJson(),
            QByteArray("{\n\"releases\": [\n  {\"version\": \"1.0.0\", \"date\": \"d1\"},\n"
                       "  {\"version\": \"2.0.0\", \"date\": \"d2\"},\n  {\"version\": \"2.1.0\", \"date\": "
                       "\"d3\"}\n],\n"
                       "\"families\": {\n"
                       "  \"Ab\": {\"method\": \"ab\", \"from\": \"2.0.0\"},\n"
                       "  \"Ab Condensed\": {\"method\": \"abCondensed\", \"from\": \"1.0.0\", \"until\": "
                       "\"2.0.0\", \"axisOf\": \"Ab\"},\n"
                       "  \"Cd Condensed\": {\"method\": \"cdCondensed\", \"from\": \"1.0.0\", \"until\": "
                       "\"2.0.0\"},\n"
                       "  \"Ef\": {\"method\": \"ef\", \"from\": \"1.0.0\"},\n"
                       "  \"Gh\": {\"method\": \"gh\", \"from\": \"2.0.0\"}\n"
                       "}\n}\n"));
        // Index 3 points past the only family set, so the load has to fail.
        QVERIFY(!ReleaseTableGenerator().load(
            R"({"versions": [{"version": "1.0.0", "families": 3}], "familySets": [[]]})", &error));
    }

    void shippedFirstFilesMatchCatalogue()
    {
        const QJsonObject manifest
            = QJsonDocument::fromJson(read(QStringLiteral(":/assets/fontfiles.json"))).object();
        const QJsonObject families = manifest.value("families").toObject();
        const FontList list = FontList::fromRawJson(read(QStringLiteral(":/assets/fontlist.json")));
        QVERIFY(list.items);
        const QJsonObject first
            = QJsonDocument::fromJson(read(QStringLiteral(":/assets/firstfiles.json"))).object();
        QCOMPARE(first.value("base"), manifest.value("base"));
        const QJsonArray files = first.value("files").toArray();
        // Fixes the length before the loop, which would otherwise pass without a single check on
        // an empty list.
        QCOMPARE(files.size(), CatalogueGenerator::firstFiles);
        for (qsizetype i = 0; i < files.size(); ++i) {
            const QJsonObject f = files.at(i).toObject();
            // File i must belong to family i of the catalogue. This holds as long as none of the
            // leading families is without files, since the generator passes over such families.
            const QString family = list.items->at(i).nameOrEmpty();
            const QJsonObject variants = families.value(family).toObject();
            // The choice is made again with matchFontVariant(), so a change in how it picks a
            // variant also shows up as a stale list.
            const QString variant = matchFontVariant(variants.keys(), 400, false);
            QCOMPARE(f.value("family").toString(), family);
            QCOMPARE(f.value("variant").toString(), variant);
            QCOMPARE(f.value("path"), variants.value(variant));
        }
    }

    // Each catalogue family needs an entry in the manifest, and each variant with a file must be
    // listed for its family. The reverse is not asked: a listed variant may have no file, and an
    // entry may be empty.
    void shippedManifestCoversCatalogue()
    {
        const QJsonObject families = QJsonDocument::fromJson(read(QStringLiteral(":/assets/fontfiles.json")))
                                         .object()
                                         .value("families")
                                         .toObject();
        const FontList list = FontList::fromRawJson(read(QStringLiteral(":/assets/fontlist.json")));
        QVERIFY(list.items);
        for (const FontInfo &f : *list.items) {
            const QJsonObject files = families.value(f.nameOrEmpty()).toObject();
            // Needed beside the loop, because a missing family reads as an empty object and the
            // loop would then check nothing.
            QVERIFY2(families.contains(f.nameOrEmpty()), qPrintable(f.nameOrEmpty()));
            for (auto it = files.begin(); it != files.end(); ++it)
                QVERIFY2(
                    f.variantsOrEmpty().contains(it.key()), qPrintable(f.nameOrEmpty() + ' ' + it.key()));
        }
    }
};

// No window or font is created here, so the tests run on a plain QCoreApplication and need no
// display.
QTEST_GUILESS_MAIN(TestGenCatalogue)
#include "tst_gen_catalogue.moc"
