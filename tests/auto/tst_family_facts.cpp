/*
 * Checks family facts along their whole way from source data to use. Small fixtures go through the
 * generator to JSON and back through FamilyFacts::parse(), so writer and reader are tested against
 * each other. The shipped table is parsed once, before the tests run, and then serves as the
 * shared reference for the axis, coverage and filter tests. Those compare it with the gathered
 * data, with texts whose missing characters are written out by hand, and with counts worked out
 * separately from the filter model. The card mark test goes through the process-wide
 * FamilyFacts::instance() instead.
 */
#include "family_facts_generator.h"
#include "model/catalogue.h"
#include "model/family_facts.h"
#include "model/font_filter_model.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QtTest>

// The per-family facts: the generator on a small fixture, the shipped file against the data
// it came from, the coverage rule on texts in several scripts, and the filters' counts on the
// whole shipped catalogue.
class TestFamilyFacts : public QObject
{
    Q_OBJECT

    static QByteArray read(const QString &path)
    {
        // Serves both files on disk and ":/" resource paths, since QFile opens either.
        QFile file(path);
        // qFatal() ends the whole run, so a wrong path can't pass on empty bytes that a later
        // parse would report as something else. A file that may be absent has to be checked for
        // before this is called.
        if (!file.open(QIODevice::ReadOnly))
            qFatal("cannot read %s", qPrintable(path));
        return file.readAll();
    }
    static QByteArray fixture(const char *name)
    {
        // The macro must expand to a string literal: it is joined to the rest of the path at
        // compile time.
        return read(QStringLiteral(GLYPHWICK_TEST_DATA "/facts/") + QLatin1String(name));
    }
    // The gathered data the shipped catalogue was made from, beside the repository.
    static QString sharedFamilies()
    {
        return QStringLiteral(GLYPHWICK_TEST_DATA "/../../../shared/data/gfonts/families.json");
    }

    // Set once in initTestCase() and only read afterwards. Qt Test runs no test function when
    // initTestCase() fails, so the tests use the pointer without a null check.
    std::shared_ptr<const FamilyFacts::Table> m_shipped;

private Q_SLOTS:
    void initTestCase()
    {
        m_shipped = FamilyFacts::parse(read(QStringLiteral(":/assets/fontfacts.json")));
        QVERIFY(m_shipped && !m_shipped->isEmpty());
    }

    // Rows pair a CSS unicode-range list with its compact form: sorted, merged, lower-case hex
    // without the U+ or leading zeros, joined by commas. A single code point is written without a
    // dash.
    void compactRanges_data()
    {
        QTest::addColumn<QString>("css");
        QTest::addColumn<QString>("compact");
        QTest::newRow("one range, one point") << "U+0000-00FF,U+0131"
                                              << "0-ff,131";
        // The same answer as the row above, so the order and spacing of the source text leave no
        // trace in the output.
        QTest::newRow("out of order, spaces") << "U+0131, U+0000-00FF"
                                              << "0-ff,131";
        // Ranges merge when one starts right after another ends: 5a + 1 = 5b and 60 + 1 = 61, so
        // three pieces become 41-61.
        QTest::newRow("touching ranges merge") << "U+0041-005A,U+005B-0060,U+0061"
                                               << "41-61";
        // The second range starts inside the first, and the merged one runs to the later of the
        // two ends, 300.
        QTest::newRow("overlap merges") << "U+0100-0200,U+0150-0300"
                                        << "100-300";
        QTest::newRow("beyond the BMP") << "U+1F600-1F64F"
                                        << "1f600-1f64f";
        QTest::newRow("lower-case hex") << "U+00e9"
                                        << "e9";
    }
    void compactRanges()
    {
        QFETCH(QString, css);
        QFETCH(QString, compact);
        // The expected text is wrapped in an optional so that a refusal, which is an empty
        // optional, fails the comparison too.
        QCOMPARE(FamilyFactsGenerator::compactRanges(css), std::optional<QString>(compact));
    }

    void unreadableRanges()
    {
        // In turn: no U+ prefix, wildcards, a range that runs backwards, a point past the last
        // Unicode one (10FFFF), and a range with two dashes. Each must be refused with an empty
        // optional, not read in part. The text itself is the failure message, to tell which one
        // got through.
        for (const char *bad : { "0000-00FF", "U+30??", "U+00FF-0000", "U+110000", "U+1-2-3" })
            QVERIFY2(!FamilyFactsGenerator::compactRanges(QLatin1String(bad)), bad);
    }

    // Each family's facts, and the subsets' range texts written once however many use them.
    void generatorOnFixture()
    {
        FamilyFactsGenerator gen;
        QString error;
        // load() fills the generator, so rangeSets() and factsJson() below mean something only
        // once it has succeeded.
        QVERIFY2(gen.load(fixture("families.json"), fixture("variable.json"), fixture("google-fonts-v2.json"),
                     &error),
            qPrintable(error));
        QCOMPARE(gen.rangeSets().size(), 5); // latin shared by all three
        // The facts are read back from the JSON text rather than taken from the generator, so a
        // change to the format has to be made on both the writing and the parsing side.
        const auto table = FamilyFacts::parse(gen.factsJson());
        QVERIFY(table);
        QCOMPARE(table->size(), 3);

        const FamilyFact &alpha = table->value(QStringLiteral("Alpha Sans"));
        QCOMPARE(alpha.styles, 4);
        QCOMPARE(alpha.axes.size(), 2);
        // Index 1 relies on the order of the axes as well as on their number.
        QCOMPARE(alpha.axes.at(1).tag, QStringLiteral("wght"));
        QCOMPARE(alpha.axes.at(1).min, 100.0);
        QCOMPARE(alpha.axes.at(1).defaultValue, 400.0);
        QCOMPARE(alpha.axes.at(1).max, 900.0);
        QCOMPARE(alpha.dateAdded, QDate(2015, 6, 1));
        QCOMPARE(alpha.trending, 40);
        // latin and latin-ext united: 0-ff, 100-2ba touch and merge.
        QCOMPARE(alpha.ranges.first(), (QPair<char32_t, char32_t>(0, 0x2BA)));

        const FamilyFact &beta = table->value(QStringLiteral("Beta Serif"));
        QVERIFY(!beta.isVariable());
        QCOMPARE(beta.trending, 2);

        const FamilyFact &kana = table->value(QStringLiteral("Kana Gothic"));
        QCOMPARE(kana.styles, 3);
        // A family without a date has an invalid QDate, not some default day.
        QVERIFY(!kana.dateAdded.isValid());
        QCOMPARE(kana.trending, 0);
        // The space is not reported, and neither are the kana or the three kanji.
        QCOMPARE(kana.missingCharacters(QStringLiteral("日本語 かな")), QString());
        // Having some kanji does not count as having them all: coverage is decided character by
        // character, and what is missing comes back in the order of the text.
        QCOMPARE(kana.missingCharacters(QStringLiteral("中文")), QStringLiteral("中文"));

        // Two calls must give the same bytes, so that generating again from unchanged data leaves
        // the output unchanged.
        QCOMPARE(gen.factsJson(), gen.factsJson());
    }

    // One generator and one error string serve all three loads, so each message is checked before
    // the next load can replace it.
    void generatorRefusesBadData()
    {
        FamilyFactsGenerator gen;
        QString error;
        // The ranges name Alpha Sans alone, while the fixture has three families. The load must
        // fail and name a family that was left out, rather than write it with no ranges.
        QVERIFY(!gen.load(fixture("families.json"), fixture("variable.json"),
            R"({"alpha-sans": {"family": "Alpha Sans", "unicodeRange": {"latin": "U+0000-00FF"}}})", &error));
        QVERIFY2(error.contains(QLatin1String("Beta Serif")), qPrintable(error)); // not in the ranges file
        // All three families are listed here, so what fails is the wildcard range of the first and
        // not a missing family.
        QVERIFY(!gen.load(fixture("families.json"), fixture("variable.json"),
            R"({"a": {"family": "Alpha Sans", "unicodeRange": {"latin": "U+30??"}},
                "b": {"family": "Beta Serif"}, "c": {"family": "Kana Gothic"}})",
            &error));
        QVERIFY2(error.contains(QLatin1String("unreadable")), qPrintable(error));
        // The top level has to be an object that holds the families; a bare array is refused even
        // though it is valid JSON.
        QVERIFY(!gen.load("[]", fixture("variable.json"), fixture("google-fonts-v2.json"), &error));
    }

    // The shipped table says what the gathered data says, family by family.
    void shippedFactsMatchTheData()
    {
        // Checked before read(), which would end the whole run over a file that a checkout may
        // lack.
        if (!QFile::exists(sharedFamilies()))
            QSKIP("the gathered Google Fonts data is not beside the repository");
        const QJsonArray families = QJsonDocument::fromJson(read(sharedFamilies()))
                                        .object()
                                        .value(QLatin1String("families"))
                                        .toArray();
        // With equal sizes and each gathered name found below, the table can't hold extra families
        // as long as the gathered names are distinct.
        QCOMPARE(m_shipped->size(), families.size());
        int dated = 0;
        for (const QJsonValue &value : families) {
            const QJsonObject family = value.toObject();
            const QString name = family.value(QLatin1String("family")).toString();
            QVERIFY2(m_shipped->contains(name), qPrintable(name));
            const FamilyFact &fact = m_shipped->value(name);
            // The number of styles is the number of variants listed, with upright and italic
            // counted separately.
            QCOMPARE(fact.styles, family.value(QLatin1String("variants")).toArray().size());
            QCOMPARE(fact.trending, family.value(QLatin1String("trending")).toInt());
            // For a family without a date both sides are invalid QDates, which compare equal, so
            // the same line covers dated and undated families.
            QCOMPARE(fact.dateAdded,
                QDate::fromString(family.value(QLatin1String("dateAdded")).toString(), Qt::ISODate));
            QVERIFY2(!fact.ranges.isEmpty(), qPrintable(name));
            // The + 1 also rules out ranges that merely touch: 0-ff followed by 100-2ba gives 100
            // < 100, which is false, so they must already have been merged.
            for (qsizetype i = 1; i < fact.ranges.size(); ++i)
                QVERIFY(fact.ranges.at(i - 1).second + 1 < fact.ranges.at(i).first); // sorted, disjoint
            dated += fact.dateAdded.isValid() ? 1 : 0;
        }
        // An exact count from the gathered data, so it has to be updated whenever that data is
        // refreshed.
        QCOMPARE(dated, 1907); // Material Symbols has none
    }

    void shippedAxes()
    {
        const FamilyFact &roboto = m_shipped->value(QStringLiteral("Roboto"));
        QStringList tags;
        for (const FamilyFact::Axis &axis : roboto.axes)
            tags.append(axis.tag);
        // Compares order as well as content, which the index 2 used for wght below depends on.
        QCOMPARE(tags, QStringList({ "ital", "wdth", "wght" }));
        QCOMPARE(roboto.axes.at(2).min, 100.0);
        QCOMPARE(roboto.axes.at(2).defaultValue, 400.0);
        QCOMPARE(roboto.axes.at(2).max, 900.0);
        QVERIFY(!m_shipped->value(QStringLiteral("Abel")).isVariable());
    }

    void coverage_data()
    {
        QTest::addColumn<QString>("family");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("missing");
        const QString latin = QStringLiteral("The quick brown fox jumps over the lazy dog.");
        QTest::newRow("latin in Roboto") << "Roboto" << latin << "";
        QTest::newRow("accents, cyrillic, greek in Roboto") << "Roboto"
                                                            << "Ærøskøbing, Привет, Γειά"
                                                            << "";
        // The second 日 and 本 are dropped, while 、 counts as a character like any other. The result
        // keeps the order of first appearance.
        QTest::newRow("japanese not in Roboto, each once") << "Roboto"
                                                           << "日本語、日本"
                                                           << "日本語、";
        QTest::newRow("japanese in Noto Sans JP") << "Noto Sans JP"
                                                  << "日本語のテキスト"
                                                  << "";
        QTest::newRow("arabic in Amiri") << "Amiri"
                                         << "مرحبا بالعالم"
                                         << "";
        QTest::newRow("arabic not in Abel") << "Abel"
                                            << "Abel مرحبا"
                                            << "مرحبا";
        QTest::newRow("devanagari in Hind, not in Lobster") << "Hind"
                                                            << "नमस्ते"
                                                            << "";
        QTest::newRow("devanagari not in Lobster") << "Lobster"
                                                   << "नमस्ते"
                                                   << "नमस्ते";
        // U+1F600 takes two UTF-16 units in a QString (D83D DE00). They have to be joined into one
        // code point before the lookup, as neither half is a character by itself.
        QTest::newRow("emoji beyond the BMP") << "Noto Color Emoji"
                                              << "😀"
                                              << "";
        QTest::newRow("emoji not in Roboto") << "Roboto"
                                             << "ok 😀"
                                             << "😀";
        QTest::newRow("line breaks and tabs are not asked for") << "Noto Sans JP"
                                                                << "日本\n\t語"
                                                                << "";
        QTest::newRow("empty text") << "Roboto"
                                    << ""
                                    << "";
    }
    void coverage()
    {
        QFETCH(QString, family);
        QFETCH(QString, text);
        QFETCH(QString, missing);
        // Makes a name that is not in the table fail as such, instead of as a puzzling difference
        // in the missing characters.
        QVERIFY2(m_shipped->contains(family), qPrintable(family));
        QCOMPARE(m_shipped->value(family).missingCharacters(text), missing);
    }

    // A card marks what it lacks only when it draws some of the text: a family with none of
    // it already shows a sample in its own script.
    void cardMark_data()
    {
        QTest::addColumn<QString>("family");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("shown");
        QTest::addColumn<QString>("mark");
        QTest::newRow("all there") << "Roboto"
                                   << "Hello, Привет" << 12 << "";
        // 日 occurs twice but is marked once, and the mark puts spaces between the characters.
        QTest::newRow("some missing") << "Roboto"
                                      << "Hello 日本 日" << 12 << "日 本";
        QTest::newRow("none there") << "Roboto"
                                    << "日本語" << 12 << "";
        // Four characters are missing and two may be shown, so the mark names the first two and
        // ends with an ellipsis for the rest.
        QTest::newRow("more than shown") << "Abel"
                                         << "Abel अआइई" << 2 << "अ आ …";
        // With no facts for a family nothing is claimed about it: the mark stays empty, although
        // the text has characters to ask about.
        QTest::newRow("unknown family") << "No Such Family"
                                        << "Hello 日本" << 12 << "";
    }
    void cardMark()
    {
        QFETCH(QString, family);
        QFETCH(QString, text);
        QFETCH(int, shown);
        QFETCH(QString, mark);
        FamilyFacts &facts = FamilyFacts::instance();
        // Called for its effect, not its result: the facts must be loaded by the time it returns,
        // as the next line checks.
        facts.table(); // the cards ask only once the facts are in
        QVERIFY(facts.isLoaded());
        QCOMPARE(facts.missingMark(family, text, shown), mark);
    }

    // Each style filter over the whole shipped catalogue lets through as many families as a
    // count over the catalogue's own records and the data's facts gives.
    void filterCountsOnTheCatalogue()
    {
        FontListModel fonts;
        fonts.setList(std::make_shared<const QList<FontInfo>>(
            *FontList::fromRawJson(read(QStringLiteral(":/assets/fontlist.json"))).items));
        // A reference into the list that the model holds, so setList() must not be called again
        // while it is in use.
        const QList<FontInfo> &items = *fonts.list();
        int eightPlus = 0;
        int variable = 0;
        int italics = 0;
        int all = 0;
        int coversJapanese = 0;
        for (const FontInfo &info : items) {
            const FamilyFact fact = m_shipped->value(info.nameOrEmpty());
            const QStringList variants = info.variantsOrEmpty();
            // Looks for the word anywhere in the name, so "700italic" counts as well as "italic".
            const bool italic = std::any_of(variants.cbegin(), variants.cend(),
                [](const QString &v) { return v.contains(QLatin1String("italic")); });
            eightPlus += variants.size() >= 8 ? 1 : 0;
            variable += fact.isVariable() ? 1 : 0;
            italics += italic ? 1 : 0;
            // Counts families that pass all three conditions at once, to compare with the three
            // filters switched on together.
            all += variants.size() >= 8 && fact.isVariable() && italic ? 1 : 0;
            coversJapanese += fact.missingCharacters(QStringLiteral("日本語")).isEmpty() ? 1 : 0;
        }
        // Guards against an empty match: with a broken catalogue or facts table both sides could
        // be 0 and the comparisons below would pass without testing anything.
        QVERIFY(eightPlus > 100 && variable > 100 && italics > 100 && all > 10 && coversJapanese > 10);

        FontFilterModel model;
        model.setSourceModel(&fonts);
        QCOMPARE(model.count(), items.size());
        model.setMinStyles(8);
        QCOMPARE(model.count(), eightPlus);
        model.setVariableOnly(true);
        model.setItalicsOnly(true);
        QCOMPARE(model.count(), all);
        // The three filters are taken off again so that the next counts depend on the cover text
        // alone; 0 sets no minimum.
        model.setMinStyles(0);
        model.setVariableOnly(false);
        model.setItalicsOnly(false);
        model.setCoverText(QStringLiteral("日本語"));
        QCOMPARE(model.count(), coversJapanese);
        // Shown and hidden add up to the whole catalogue here because no other filter is on.
        QCOMPARE(model.hiddenByCoverage(), items.size() - coversJapanese);
        // With a search, the hidden count is of what the search found.
        model.setSearchText(QStringLiteral("noto sans jp"));
        QCOMPARE(model.count(), 1);
        QCOMPARE(model.hiddenByCoverage(), 0);
        model.setSearchText(QStringLiteral("roboto"));
        // The Roboto families lack the Japanese text, so none is shown, and the hidden count is
        // what tells this apart from a search that found nothing.
        QCOMPARE(model.count(), 0);
        QVERIFY(model.hiddenByCoverage() >= 5);
        // An empty text turns the coverage filter off: the families hidden a moment ago are listed
        // again and the hidden count falls to 0.
        model.setCoverText({});
        QVERIFY(model.count() >= 5);
        QCOMPARE(model.hiddenByCoverage(), 0);
    }
};

// Needs only a QCoreApplication, so the tests run without a display.
QTEST_GUILESS_MAIN(TestFamilyFacts)
#include "tst_family_facts.moc"
