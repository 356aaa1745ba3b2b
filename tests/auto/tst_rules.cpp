/*
 * Checks pure functions against tables of inputs and expected results. Qt Test calls a slot ending
 * in _data first and then runs the slot it is named after once per row, so the column names and
 * types of a table must match the QFETCH lines that read it. vocabularies() has no table and
 * checks fixed lists directly. The rows share no state except the decimal-comma locale held by the
 * test object, which only numberText() reads.
 */
#include "comma_locale.h"
#include "model/font_rules.h"
#include "model/vocabularies.h"
#include "presentation/detail_page_rules.h"
#include "util/method_name.h"
#include "util/number_text.h"

#include <QtTest>

// The pure rules: variant weights and expressions, licence names, best variants,
// method names and number text.
class TestRules : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // The rows fix two answers that differ on purpose: the weight falls back to 400, while the
    // expression stays absent unless a number was recognised. So "regular" gives 400 and no
    // expression, but "400" gives 400 and FontWeight.w400. Numbers such as 150 and 950 fall back
    // like plain text.
    void variantWeight_data()
    {
        QTest::addColumn<QString>("variant");
        QTest::addColumn<int>("weight");
        QTest::addColumn<QString>("expression"); // empty: none
        QTest::newRow("regular") << "regular" << 400 << "";
        QTest::newRow("italic") << "italic" << 400 << "";
        QTest::newRow("700italic") << "700italic" << 700 << "FontWeight.w700";
        QTest::newRow("100") << "100" << 100 << "FontWeight.w100";
        QTest::newRow("400 as a number") << "400" << 400 << "FontWeight.w400";
        QTest::newRow("900italic") << "900italic" << 900 << "FontWeight.w900";
        QTest::newRow("950 is no weight") << "950" << 400 << "";
        QTest::newRow("150 is no weight") << "150" << 400 << "";
        QTest::newRow("empty") << "" << 400 << "";
        QTest::newRow("text") << "bold" << 400 << "";
        // The style word may stand on both sides of the number and must not hide it: 700 is still
        // found.
        QTest::newRow("italic twice") << "italic700italic" << 700 << "FontWeight.w700";
    }
    void variantWeight()
    {
        QFETCH(QString, variant);
        QFETCH(int, weight);
        QFETCH(QString, expression);
        QCOMPARE(getVariantFontWeight(variant), weight);
        // value_or() turns an absent expression into an empty string, which is how the table
        // writes "none"; the comparison therefore cannot tell an absent expression from an empty
        // one.
        QCOMPARE(getVariantFontWeightString(variant).value_or(QString()), expression);
    }

    void license_data()
    {
        // The column is a QVariant because a QString could not carry the absent row apart from an
        // empty code.
        QTest::addColumn<QVariant>("code");
        QTest::addColumn<QString>("text");
        QTest::newRow("ofl") << QVariant("ofl") << "Open Font License";
        QTest::newRow("apache2") << QVariant("apache2") << "Apache 2";
        QTest::newRow("ufl") << QVariant("ufl") << "Ubuntu Font License";
        QTest::newRow("other case is another code") << QVariant("OFL") << "OFL";
        QTest::newRow("blanks count") << QVariant(" ofl") << " ofl";
        QTest::newRow("absent") << QVariant() << "Unknown";
    }
    void license()
    {
        QFETCH(QVariant, code);
        QFETCH(QString, text);
        // An invalid QVariant becomes nullopt and must read "Unknown". A code that is present but
        // not recognised comes back unchanged, as the "OFL" and " ofl" rows show, so matching is
        // exact.
        QCOMPARE(
            licenseString(code.isValid() ? std::optional<QString>(code.toString()) : std::nullopt), text);
    }

    void bestVariants_data()
    {
        QTest::addColumn<QVariant>("variants");
        QTest::addColumn<QStringList>("best");
        // Four of the five variants here appear in expected results of this table, yet only three
        // come back: "italic" is left out because "700" and "300" are taken before it.
        QTest::newRow("fixed order, not the entry's")
            << QVariant(QStringList { "100", "300", "regular", "italic", "700" })
            << QStringList { "regular", "700", "300" };
        QTest::newRow("only italic") << QVariant(QStringList { "italic" }) << QStringList { "italic" };
        // An empty list stays empty, whereas an absent one gives the three defaults of the last
        // row; the two cases must not be merged.
        QTest::newRow("empty list") << QVariant(QStringList {}) << QStringList {};
        QTest::newRow("400 is never taken")
            << QVariant(QStringList { "400", "400italic", "900" }) << QStringList { "900" };
        QTest::newRow("absent") << QVariant() << QStringList { "regular", "700", "italic" };
    }
    void bestVariants()
    {
        QFETCH(QVariant, variants);
        QFETCH(QStringList, best);
        FontInfo f;
        // For the absent row the field is left as FontInfo constructs it, so the row tests the
        // state of an entry that never had variants.
        if (variants.isValid())
            f.variants = variants.toStringList();
        QCOMPARE(getBestVariants(f), best);
    }

    // The google_fonts package's own choice of file for a requested weight and style: score
    // |requested - variant| / 100 in whole hundreds, + 2 for the other style, lowest wins,
    // ties to the first in the package's order (upright by weight, then italic by weight).
    void packageClosestVariant_data()
    {
        QTest::addColumn<QStringList>("variants"); // in catalogue order, which is not the package's
        QTest::addColumn<int>("weight");
        QTest::addColumn<bool>("italic");
        QTest::addColumn<QString>("drawn");
        // Upright and italic faces alternate here, while ties are settled with all uprights before
        // all italics. An implementation that walks the list as given would break the tie rows
        // below.
        const QStringList lato { "100", "100italic", "300", "300italic", "regular", "italic", "700",
            "700italic", "900", "900italic" };
        QTest::newRow("exact") << lato << 700 << true << "700italic";
        QTest::newRow("w600 on Lato: 700 is one step, 400 two") << lato << 600 << false << "700";
        // Both faces are one step from 600 and score 1. "700" stands first in the list, so "500"
        // can win only if the faces are put in weight order first.
        QTest::newRow("a tie goes to the face listed first, the lighter")
            << QStringList { "700", "500" } << 600 << false << "500";
        // Asked for 500 italic, both italics score 2 and "regular" scores 1 + 2 = 3, so the tie is
        // between the italics alone.
        QTest::newRow("a tie among italics goes to the lighter")
            << QStringList { "700italic", "300italic", "regular" } << 500 << true << "300italic";
        // "600italic" scores 2 for its weight and "regular" scores 0 + 2 for its style; the
        // upright wins because uprights come first in the order.
        QTest::newRow("a tie of an upright and an italic goes to the upright")
            << QStringList { "600italic", "regular" } << 400 << true << "regular";
        QTest::newRow("w500 between 400 and 700") << lato << 500 << false << "regular";
        QTest::newRow("w200 ties 100 and 300") << lato << 200 << true << "100italic";
        QTest::newRow("w800 ties 700 and 900") << lato << 800 << false << "700";
        const QStringList uprightOnly { "regular", "700" };
        QTest::newRow("italic wanted, none there: the upright of the weight")
            << uprightOnly << 700 << true << "700";
        QTest::newRow("italic 400 on an upright family") << uprightOnly << 400 << true << "regular";
        // "700" scores 1 + 2 = 3 and "italic" scores 2 + 0 = 2, so the matching style wins
        // although its weight is further off.
        QTest::newRow("w600 italic, upright 700 vs italic 400")
            << QStringList { "700", "italic" } << 600 << true << "italic";
        // Three steps away in the asked style score 3; the other style at the same weight 2.
        QTest::newRow("style against weight") << QStringList { "italic", "100" } << 400 << false << "italic";
        // The style penalty equals two weight steps: "600italic" scores 0 + 2 and "700" scores 1 +
        // 0.
        QTest::newRow("heavier upright beats same weight other style")
            << QStringList { "600italic", "700" } << 600 << false << "700";
        // The score has no upper limit: "regular" scores 5 + 2 = 7 here and is still taken, as
        // some face is returned whenever the list is not empty.
        QTest::newRow("one face") << QStringList { "regular" } << 900 << true << "regular";
        QTest::newRow("display face only 400") << QStringList { "regular" } << 600 << false << "regular";
        QTest::newRow("none") << QStringList {} << 400 << false << "";
    }
    void packageClosestVariant()
    {
        QFETCH(QStringList, variants);
        QFETCH(int, weight);
        QFETCH(bool, italic);
        QFETCH(QString, drawn);
        // The leading :: is needed because the slot has the same name as the function and would
        // hide it inside the class.
        QCOMPARE(::packageClosestVariant(variants, weight, italic), drawn);
    }

    // What a pairing card draws and says for the bar's weight: the package's face, and the
    // step from the asked face to it; nothing to say for a face the family has.
    void pairingFace_data()
    {
        QTest::addColumn<QStringList>("variants");
        QTest::addColumn<int>("weight");
        QTest::addColumn<bool>("italic");
        QTest::addColumn<int>("drawnWeight");
        QTest::addColumn<bool>("drawnItalic");
        QTest::addColumn<QString>("note");
        const QStringList bebas { "regular" };
        const QStringList three { "regular", "italic", "700" };
        QTest::newRow("there") << three << 700 << false << 700 << false << "";
        QTest::newRow("w600 on a family with 400 and 700")
            << three << 600 << false << 700 << false << QString::fromUtf8("w600 \u2192 w700");
        // "700" scores 1 + 2 = 3 and "italic" 2, so the italic 400 is drawn; the note then names
        // the style on both sides of the arrow.
        QTest::newRow("w600 italic") << three << 600 << true << 400 << true
                                     << QString::fromUtf8("w600 italic \u2192 w400 italic");
        // Only the style changes here, and that alone must produce a note.
        QTest::newRow("italic on an upright face")
            << bebas << 400 << true << 400 << false << QString::fromUtf8("w400 italic \u2192 w400");
        // An empty list means the faces are not known, so nothing is replaced and nothing is
        // noted, unlike packageClosestVariant(), which returns an empty name for it.
        QTest::newRow("unknown variants: drawn as asked")
            << QStringList {} << 600 << true << 600 << true << "";
    }
    void pairingFace()
    {
        QFETCH(QStringList, variants);
        QFETCH(int, weight);
        QFETCH(bool, italic);
        QFETCH(int, drawnWeight);
        QFETCH(bool, drawnItalic);
        QFETCH(QString, note);
        // The result is read by key, and a missing key reads as 0, false or an empty string. Rows
        // with an empty note would not notice a renamed "note" key; the rows with an arrow do.
        const QVariantMap face = ::pairingFace(variants, weight, italic);
        QCOMPARE(face.value("weight").toInt(), drawnWeight);
        QCOMPARE(face.value("italic").toBool(), drawnItalic);
        QCOMPARE(face.value("note").toString(), note);
    }

    void vocabularies()
    {
        // Sizes and end entries are pinned, so adding or dropping an entry means changing these
        // numbers too.
        QCOMPARE(categoryList().size(), 5);
        QCOMPARE(coverageList().size(), 43);
        QCOMPARE(coverageList().first(), QStringLiteral("latin"));
        QCOMPARE(coverageList().last(), QStringLiteral("yi"));
        QCOMPARE(variantsList().size(), 18);
        // The plain 400 face must not be listed as a number, in line with bestVariants(), where
        // "400" is never taken.
        QVERIFY(!variantsList().contains(QStringLiteral("400")));
    }

    // The first word goes to lower case and later words start with a capital. A later word all in
    // capitals is lowered after its first letter (PLUS gives Plus), but one in mixed case keeps
    // its inner capitals (QingKe).
    void methodName_data()
    {
        QTest::addColumn<QString>("family");
        QTest::addColumn<QString>("method");
        QTest::newRow("Open Sans") << "Open Sans"
                                   << "openSans";
        QTest::newRow("PT Sans") << "PT Sans"
                                 << "ptSans";
        QTest::newRow("IBM Plex Mono") << "IBM Plex Mono"
                                       << "ibmPlexMono";
        QTest::newRow("M PLUS 1p") << "M PLUS 1p"
                                   << "mPlus1p";
        QTest::newRow("Roboto") << "Roboto"
                                << "roboto";
        QTest::newRow("mixed case kept") << "ZCOOL QingKe HuangYou"
                                         << "zcoolQingKeHuangYou";
        // Leading, doubled and trailing blanks yield empty words, which must not affect which word
        // counts as the first.
        QTest::newRow("empty words skipped") << "  Open  Sans "
                                             << "openSans";
        QTest::newRow("empty") << ""
                               << "";
    }
    void methodName()
    {
        QFETCH(QString, family);
        QFETCH(QString, method);
        QCOMPARE(familyToMethodName(family), method);
    }

    // Each case in the locale the test was started in and in a decimal-comma one: number text
    // is Dart source and label alike, never in the user's number format.
    void numberText_data()
    {
        QTest::addColumn<bool>("commaLocale");
        QTest::addColumn<double>("value");
        QTest::addColumn<int>("digits");
        QTest::addColumn<QString>("expected");
        // Halves round away from zero on the exact value of the double, which is why 12.25 gives
        // 12.3 but 23.45 gives 23.4. A sign is dropped when only zeros remain, so -0.04 gives
        // "0.0" while -0.1 keeps its minus. The title height is 19.416 before rounding.
        const struct
        {
            const char *name;
            double value;
            int digits;
            const char *expected;
        } cases[] = {
            { "no digits, no point", 20.0, 0, "20" },
            { "one digit of a whole number", 20.0, 1, "20.0" },
            { "pads with zeros", 1.5, 3, "1.500" },
            // Exact binary halves: these rows fail under half-to-even rounding (printf).
            { "12.25 up", 12.25, 1, "12.3" },
            { "23.5 up, not to even", 23.5, 0, "24" },
            { "2.5 up, not to even", 2.5, 0, "3" },
            { "negative half away", -2.5, 0, "-3" },
            { "0.125 to two digits", 0.125, 2, "0.13" },
            // 0.15 is slightly below a half as a double.
            { "0.15 just below a half", 0.15, 1, "0.1" },
            { "23.45 just below a half", 23.45, 1, "23.4" },
            { "32.36", 32.36, 1, "32.4" },
            { "golden ratio", 1.618, 3, "1.618" },
            { "second ratio step", 2.6179240000000004, 3, "2.618" },
            { "negative tenth", -0.1, 1, "-0.1" },
            { "negative rounding to zero", -0.04, 1, "0.0" },
            { "carry into a new digit", 9.96, 1, "10.0" },
            { "large", 123456789.25, 1, "123456789.3" },
            { "title height", 0.6 * 20 * 1.618, 1, "19.4" },
            { "weight", 700.0, 0, "700" },
        };
        for (const bool comma : { false, true }) {
            for (const auto &c : cases) {
                // The locale in front of the case name keeps the row names distinct, since each
                // case is added twice.
                QTest::addRow("%s: %s", comma ? CommaLocale::name() : "started in", c.name)
                    << comma << c.value << c.digits << QString::fromLatin1(c.expected);
            }
        }
    }
    void numberText()
    {
        QFETCH(bool, commaLocale);
        QFETCH(double, value);
        QFETCH(int, digits);
        QFETCH(QString, expected);
        // The optional stays empty for rows in the starting locale. For the others its destructor
        // ends the scoped object when the slot returns, also when a failed check returns early, so
        // the next row does not inherit it.
        std::optional<ScopedCLocale> scoped;
        if (commaLocale) {
            QVERIFY2(m_commaLocale.error().isEmpty(), qPrintable(m_commaLocale.error()));
            scoped.emplace(m_commaLocale);
            // Without this check, a switch that did not take effect would let the comma rows pass
            // in the starting locale.
            QVERIFY(scoped->isActive());
        }
        QCOMPARE(::numberText(value, digits), expected);
    }

private:
    // Built once with the test object, before the first row, and shared by the rows. A failure to
    // set it up is kept as error text, which numberText() reports only in rows that need the
    // locale.
    const CommaLocale m_commaLocale;
};

// The guiless main creates a QCoreApplication, so these tests need no display.
QTEST_GUILESS_MAIN(TestRules)
#include "tst_rules.moc"
