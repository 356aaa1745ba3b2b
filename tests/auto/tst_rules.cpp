/*
 * Checks table by table the functions that turn font data into weights, names and text. Qt Test
 * runs each slot that has a _data partner once per row of that partner's table, and the slot
 * fetches its columns by name, so the column names and types must agree on both sides. The
 * functions are called directly with plain values. The one piece of shared state is the
 * decimal-comma locale, which only the number text slots use.
 */
#include "comma_locale.h"
#include "model/font_rules.h"
#include "model/vocabularies.h"
#include "util/method_name.h"
#include "util/number_text.h"

#include <QtTest>

// The pure rules: variant weights and expressions, licence names, best variants,
// method names and number text.
class TestRules : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // A variant without a usable number weighs 400 but has no expression. So "regular" and "400"
    // share a weight, while only "400" gives FontWeight.w400.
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
        // The number must be a whole hundred from 100 to 900: 950 and 150 both fall back to 400
        // with no expression.
        QTest::newRow("950 is no weight") << "950" << 400 << "";
        QTest::newRow("150 is no weight") << "150" << 400 << "";
        QTest::newRow("empty") << "" << 400 << "";
        QTest::newRow("text") << "bold" << 400 << "";
        // The number counts even when it does not start the variant: the 700 is found after the
        // leading "italic".
        QTest::newRow("italic twice") << "italic700italic" << 700 << "FontWeight.w700";
    }
    void variantWeight()
    {
        QFETCH(QString, variant);
        QFETCH(int, weight);
        QFETCH(QString, expression);
        QCOMPARE(getVariantFontWeight(variant), weight);
        QCOMPARE(getVariantFontWeightString(variant).value_or(QString()), expression);
    }

    // Codes are matched exactly, with neither case folding nor trimming. An unknown code comes
    // back unchanged, and only an absent one reads "Unknown".
    void license_data()
    {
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
        QCOMPARE(
            licenseString(code.isValid() ? std::optional<QString>(code.toString()) : std::nullopt), text);
    }

    // The result has its own order: in the first row "regular" moves from third place to first and
    // "700" from last to second, while "100" and "italic" drop out. Yet "italic" is returned when
    // it is the only variant.
    void bestVariants_data()
    {
        QTest::addColumn<QVariant>("variants");
        QTest::addColumn<QStringList>("best");
        QTest::newRow("fixed order, not the entry's")
            << QVariant(QStringList { "100", "300", "regular", "italic", "700" })
            << QStringList { "regular", "700", "300" };
        QTest::newRow("only italic") << QVariant(QStringList { "italic" }) << QStringList { "italic" };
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
        // An invalid QVariant leaves the field as FontInfo creates it, which is not the same as
        // assigning an empty list: the first gives three default variants, the second none.
        if (variants.isValid())
            f.variants = variants.toStringList();
        QCOMPARE(getBestVariants(f), best);
    }

    // The sizes are pinned, so adding or dropping an entry means changing the number here too. The
    // missing "400" fits the rule above that it is never picked as a best variant.
    void vocabularies()
    {
        QCOMPARE(categoryList().size(), 5);
        QCOMPARE(coverageList().size(), 43);
        QCOMPARE(coverageList().first(), QStringLiteral("latin"));
        QCOMPARE(coverageList().last(), QStringLiteral("yi"));
        QCOMPARE(variantsList().size(), 18);
        QVERIFY(!variantsList().contains(QStringLiteral("400")));
    }

    // The first word is lowered whole (IBM to ibm). A later word in capitals keeps only its first
    // one (PLUS to Plus), and a later mixed-case word such as QingKe stays as it is.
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
        // Were the leading blank counted as an empty first word, "Open" would be a later word and
        // keep its capital, giving "OpenSans".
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
        // Each case is added twice, first for the starting locale and then for the comma one. The
        // prefix keeps the two row names apart.
        for (const bool comma : { false, true }) {
            for (const auto &c : cases) {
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
        // The optional is declared outside the if so that the guard lives until the slot returns.
        // Declared inside, it would be destroyed before the comparison runs.
        std::optional<ScopedCLocale> scoped;
        if (commaLocale) {
            // A comma locale that could not be set up fails the row with its own error text. Rows
            // in the starting locale never look at it.
            QVERIFY2(m_commaLocale.error().isEmpty(), qPrintable(m_commaLocale.error()));
            scoped.emplace(m_commaLocale);
            QVERIFY(scoped->isActive());
        }
        // The leading :: is needed: inside the class the plain name finds this slot, which takes
        // no arguments.
        QCOMPARE(::numberText(value, digits), expected);
    }

private:
    // Built once with the test object and shared by the rows, each of which makes its own guard
    // from it.
    const CommaLocale m_commaLocale;
};

// Runs under a QCoreApplication, so no display is needed.
QTEST_GUILESS_MAIN(TestRules)
#include "tst_rules.moc"
