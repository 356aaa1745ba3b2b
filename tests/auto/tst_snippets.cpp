/*
 * Checks the source text behind the copy buttons, first as plain function results and then through
 * the clipboard. Each _data slot builds the table for the slot of the same name, which Qt Test
 * runs once per row and which fetches its columns by name and type, so the two must change
 * together. The last test goes through the shared FontProperties and Snippets instances instead,
 * setting values before each copy and putting values back at its end.
 */
#include "fresh_store.h"
#include "model/font_properties.h"
#include "model/settings.h"
#include "platform/clipboard.h"
#include "presentation/snippets.h"

#include <QtTest>

#include <limits>

// Lets a PairingFontValues travel through the test table, where addColumn and QFETCH handle cells
// by meta type. It has to stand at global scope, ahead of those uses.
Q_DECLARE_METATYPE(PairingFontValues)

// The clipboard texts of the copy buttons: exact to the character, since they are pasted as source.
class TestSnippets : public QObject
{
    Q_OBJECT
    FreshStore m_store;

private Q_SLOTS:
    // Qt Test runs this once before the other slots, and a failed check here keeps them from
    // running. The store is checked before its home path is used.
    void initTestCase()
    {
        QVERIFY(m_store.isValid());
        FreshStore::isolateUserFolders(m_store.home());
    }

    void variant_data()
    {
        const double nan = std::numeric_limits<double>::quiet_NaN();
        QTest::addColumn<double>("size");
        QTest::addColumn<QString>("variant");
        QTest::addColumn<double>("letterSpacing");
        QTest::addColumn<double>("lineSpacing");
        QTest::addColumn<QString>("expected");
        // The neutral spacings, 0.0 for letters and 0.5 for lines, leave no trace in the text. The
        // weight does: with no variant it is still written, as null.
        QTest::newRow("family card") << 20.0 << "" << 0.0 << 0.5
                                     << "GoogleFonts.lato(fontSize: 20.0, fontWeight: null);";
        // The height is written as a division left unsolved, line spacing times size over size:
        // 0.6 * 20 gives 12.0/20.0.
        QTest::newRow("700italic with spacings")
            << 20.0 << "700italic" << 1.5 << 0.6
            << "GoogleFonts.lato(fontSize: 20.0, fontWeight: FontWeight.w700, fontStyle: FontStyle.italic, "
               "letterSpacing: 1.5, height: 12.0/20.0);";
        QTest::newRow("300 neutral") << 20.0 << "300" << 0.0 << 0.5
                                     << "GoogleFonts.lato(fontSize: 20.0, fontWeight: FontWeight.w300);";
        QTest::newRow("regular is null")
            << 20.0 << "regular" << 0.0 << 0.5 << "GoogleFonts.lato(fontSize: 20.0, fontWeight: null);";
        QTest::newRow("italic: null then style")
            << 20.0 << "italic" << 0.0 << 0.5
            << "GoogleFonts.lato(fontSize: 20.0, fontWeight: null, fontStyle: FontStyle.italic);";
        QTest::newRow("700 has no style") << 20.0 << "700" << 0.0 << 0.5
                                          << "GoogleFonts.lato(fontSize: 20.0, fontWeight: FontWeight.w700);";
        QTest::newRow("negative letter spacing")
            << 20.0 << "" << -0.3 << 0.5
            << "GoogleFonts.lato(fontSize: 20.0, fontWeight: null, letterSpacing: -0.3);";
        // Negative zero equals 0.0 when compared by value, so nothing is written. A check of the
        // sign or of the printed text would let it through.
        QTest::newRow("-0.0 is neutral too")
            << 20.0 << "" << -0.0 << 0.5 << "GoogleFonts.lato(fontSize: 20.0, fontWeight: null);";
        QTest::newRow("0.55 at 20")
            << 20.0 << "" << 0.0 << 0.55
            << "GoogleFonts.lato(fontSize: 20.0, fontWeight: null, height: 11.0/20.0);";
        // The literal is the next double above 0.5. Its product with 20 still prints as 10.0, so
        // this row fails if the neutral check ever becomes a fuzzy comparison.
        QTest::newRow("near 0.5 is not neutral")
            << 20.0 << "" << 0.0 << 0.5000000000000001
            << "GoogleFonts.lato(fontSize: 20.0, fontWeight: null, height: 10.0/20.0);";
        // Whether to write the spacing is decided on the value itself, before rounding to one
        // decimal, hence a written 0.0.
        QTest::newRow("tiny letter spacing is written")
            << 20.0 << "" << 1e-9 << 0.5
            << "GoogleFonts.lato(fontSize: 20.0, fontWeight: null, letterSpacing: 0.0);";
        // NaN is unequal to every number, the neutral ones included, so both parts appear.
        // Multiplying it by the size keeps it NaN.
        QTest::newRow("NaN spacings are written")
            << 20.0 << "" << nan << nan
            << "GoogleFonts.lato(fontSize: 20.0, fontWeight: null, letterSpacing: NaN, height: NaN/20.0);";
        // 12.25 and 24.25 are exact binary halves: half-to-even would give 12.2 and 24.2.
        QTest::newRow("size half away")
            << 12.25 << "" << 0.0 << 0.5 << "GoogleFonts.lato(fontSize: 12.3, fontWeight: null);";
        // 10 * 1.625 is exactly 16.25, so the product too must round its half away from zero, to
        // 16.3.
        QTest::newRow("height half away")
            << 10.0 << "" << 0.0 << 1.625
            << "GoogleFonts.lato(fontSize: 10.0, fontWeight: null, height: 16.3/10.0);";
        QTest::newRow("order weight style spacing height")
            << 10.0 << "100italic" << 2.0 << 3.0
            << "GoogleFonts.lato(fontSize: 10.0, fontWeight: FontWeight.w100, fontStyle: FontStyle.italic, "
               "letterSpacing: 2.0, height: 30.0/10.0);";
    }
    void variant()
    {
        QFETCH(double, size);
        QFETCH(QString, variant);
        QFETCH(double, letterSpacing);
        QFETCH(double, lineSpacing);
        QFETCH(QString, expected);
        QCOMPARE(variantSnippet(QStringLiteral("lato"), size, variant, letterSpacing, lineSpacing), expected);
    }

    void pairing_data()
    {
        QTest::addColumn<bool>("swapped");
        QTest::addColumn<double>("ratio");
        QTest::addColumn<PairingFontValues>("title");
        QTest::addColumn<PairingFontValues>("body");
        QTest::addColumn<QString>("expected");
        // Unlike a variant line, a pairing line drops the weight altogether when it is 400 and
        // upright, so this value leaves only the font size.
        const PairingFontValues neutral;
        // Unswapped, the second family takes the title and the first the body. The title size is
        // 20 * 1.618 = 32.36, written as 32.4.
        QTest::newRow("title 700")
            << false << 1.618 << PairingFontValues { 700, false, 0.0, 0.5 } << neutral
            << "final titleStyle = GoogleFonts.openSans(fontSize: 32.4, fontWeight: FontWeight.w700);\n"
               "final textStyle = GoogleFonts.lato(fontSize: 20.0);";
        // Swapping exchanges the families only; sizes and weights stay with title and body. Italic
        // brings the weight back into the text even at 400.
        QTest::newRow("swapped, body italic at 400")
            << true << 1.618 << PairingFontValues { 700, false, 0.0, 0.5 }
            << PairingFontValues { 400, true, 0.0, 0.5 }
            << "final titleStyle = GoogleFonts.lato(fontSize: 32.4, fontWeight: FontWeight.w700);\n"
               "final textStyle = GoogleFonts.openSans(fontSize: 20.0, fontWeight: FontWeight.w400, "
               "fontStyle: "
               "FontStyle.italic);";
        QTest::newRow("all neutral") << false << 1.618 << neutral << neutral
                                     << "final titleStyle = GoogleFonts.openSans(fontSize: 32.4);\n"
                                        "final textStyle = GoogleFonts.lato(fontSize: 20.0);";
        QTest::newRow("title 400 italic")
            << false << 1.618 << PairingFontValues { 400, true, 0.0, 0.5 } << neutral
            << "final titleStyle = GoogleFonts.openSans(fontSize: 32.4, fontWeight: FontWeight.w400, "
               "fontStyle: "
               "FontStyle.italic);\n"
               "final textStyle = GoogleFonts.lato(fontSize: 20.0);";
        // 32.36 * 0.6 = 19.416 gives 19.4. Working from the body size would give 12.0.
        QTest::newRow("title line height uses the title size")
            << false << 1.618 << PairingFontValues { 400, false, 0.0, 0.6 } << neutral
            << "final titleStyle = GoogleFonts.openSans(fontSize: 32.4, height: 19.4/32.4);\n"
               "final textStyle = GoogleFonts.lato(fontSize: 20.0);";
        // Title height is 40 * 0.8 = 32.0 and body height 20 * 1.0 = 20.0. A line spacing of 1.0
        // is written although the quotient is one, since neutral is 0.5.
        QTest::newRow("spacings stay with the role when swapped")
            << true << 2.0 << PairingFontValues { 900, true, -1.5, 0.8 }
            << PairingFontValues { 300, false, 0.5, 1.0 }
            << "final titleStyle = GoogleFonts.lato(fontSize: 40.0, fontWeight: FontWeight.w900, fontStyle: "
               "FontStyle.italic, letterSpacing: -1.5, height: 32.0/40.0);\n"
               "final textStyle = GoogleFonts.openSans(fontSize: 20.0, fontWeight: FontWeight.w300, "
               "letterSpacing: "
               "0.5, height: 20.0/20.0);";
        QTest::newRow("NaN never neutral")
            << false << 1.618
            << PairingFontValues { 400, false, std::numeric_limits<double>::quiet_NaN(), 0.5 } << neutral
            << "final titleStyle = GoogleFonts.openSans(fontSize: 32.4, letterSpacing: NaN);\n"
               "final textStyle = GoogleFonts.lato(fontSize: 20.0);";
    }
    void pairing()
    {
        QFETCH(bool, swapped);
        QFETCH(double, ratio);
        QFETCH(PairingFontValues, title);
        QFETCH(PairingFontValues, body);
        QFETCH(QString, expected);
        QCOMPARE(pairingSnippet(
                     QStringLiteral("lato"), QStringLiteral("openSans"), swapped, 20.0, ratio, title, body),
            expected);
    }

    // The buttons' path: FontProperties as it stands, onto the clipboard, then the notice.
    void copyReadsSharedValuesAndWritesClipboard()
    {
        FontProperties &p = FontProperties::instance();
        p.setFontSize(24.0);
        p.setRatio(1.5);
        p.setFontWeight2(700);
        p.setLineSpacing(0.6);
        // The spy must exist before the first copy, or that signal would be missed.
        QSignalSpy copied(&Snippets::instance(), &Snippets::copied);

        FontInfo lato;
        lato.name = QStringLiteral("Lato");
        lato.method = QStringLiteral("lato");
        p.setLetterSpacing(1.5); // the variant lines' spacing
        Snippets::instance().copyVariantToClipboard(lato, QStringLiteral("700italic"));
        // Back to neutral for the pairing copy, whose expected text has no letter spacing. The
        // variant text already on the clipboard must keep its 1.5.
        p.setLetterSpacing(0.0);
        const QString variant
            = QStringLiteral("GoogleFonts.lato(fontSize: 24.0, fontWeight: FontWeight.w700, "
                             "fontStyle: FontStyle.italic, letterSpacing: 1.5, height: 14.4/24.0);");
        // Read before the next copy replaces the clipboard's content.
        QCOMPARE(Clipboard::text(), variant);

        Snippets::instance().copyPairingToClipboard(
            QStringLiteral("lato"), Snippets::familyToMethodName(QStringLiteral("Open Sans")), false);
        // The title size is 24 * 1.5 = 36.0. The shared line spacing of 0.6 shows in the body
        // line, as 14.4/24.0, and not in the title.
        const QString pair
            = QStringLiteral("final titleStyle = GoogleFonts.openSans(fontSize: 36.0, fontWeight: "
                             "FontWeight.w700);\nfinal textStyle = GoogleFonts.lato(fontSize: 24.0, "
                             "height: 14.4/24.0);");
        QCOMPARE(Clipboard::text(), pair);
        // One signal per copy, each carrying the very text that went to the clipboard.
        QCOMPARE(copied.count(), 2);
        QCOMPARE(copied.at(0).at(0).toString(), variant);
        QCOMPARE(copied.at(1).at(0).toString(), pair);

        // The instance outlives this slot, so changed values are put back for whatever runs after
        // it.
        p.setFontSize(FontProperties::defaultFontSize);
        p.setFontWeight2(400);
        p.resetDetailValues();
    }
};

// The application object is created before the test object and so before its store. The moc
// include follows the class because Q_OBJECT is used in a source file.
QTEST_MAIN(TestSnippets)
#include "tst_snippets.moc"
