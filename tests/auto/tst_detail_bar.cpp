/*
 * Feeds fixed inputs to the free functions of the detail page, the slider rules in DetailBarRules
 * and the swap memory, and compares the results with written-out values. Most checks come as a
 * pair: a slot ending in _data fills a table, and Qt Test runs the slot of the same name once for
 * each row. The tables spell out both the stored number and the text shown for it, because the
 * rules round the two separately. Where an exact double matters the test uses == instead of
 * QCOMPARE, which lets doubles differ by a tiny relative amount.
 */
#include "model/pairing_swaps.h"
#include "presentation/detail_bar_rules.h"
#include "presentation/detail_page_rules.h"

#include <QtTest>

// The detail page's rules: the style bar's snapping and value texts, the pairing card's
// label and the families that get a card, and the swap memory.
class TestDetailBar : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // A wide detail page: runs of styles and of pairings in rows, nothing else merged.
    void rowsInColumns_data()
    {
        // Expected rows are written as kind:values and joined with |. A gap has an empty value, so
        // it reads "gap:".
        QTest::addColumn<int>("columns");
        QTest::addColumn<QString>("expected");
        QTest::newRow("one column")
            << 1 << "header:Styles|variant:a|variant:b|variant:c|gap:|header:P|pairing:x|pairing:y";
        // Three variants in two columns fill one row and leave c alone in the next. The pairings
        // start a row of their own and do not fill the free place beside c.
        QTest::newRow("two") << 2 << "header:Styles|variant:a,b|variant:c|gap:|header:P|pairing:x,y";
        // Five columns would hold both runs together, yet the gap and the header between them
        // still end the first run after c.
        QTest::newRow("wider than a run") << 5 << "header:Styles|variant:a,b,c|gap:|header:P|pairing:x,y";
    }
    void rowsInColumns()
    {
        QFETCH(int, columns);
        QFETCH(QString, expected);
        QVariantList rows;
        // The same eight input rows serve each column count; only the grouping differs.
        for (const auto &[kind, value] : std::initializer_list<std::pair<QString, QString>> {
                 { "header", "Styles" }, { "variant", "a" }, { "variant", "b" }, { "variant", "c" },
                 { "gap", "" }, { "header", "P" }, { "pairing", "x" }, { "pairing", "y" } })
            rows.append(QVariantMap { { "kind", kind }, { "value", value } });
        QStringList out;
        // The leading :: is needed: inside the class the plain name means this slot, which hides
        // the free function.
        for (const QVariant &row : ::rowsInColumns(rows, columns)) {
            const QVariantMap map = row.toMap();
            // Input rows hold one "value", output rows a list under "values", also for headers. An
            // empty list and a list of one empty string both join to nothing, so the gap passes
            // with either.
            out.append(map.value("kind").toString() + ':' + map.value("values").toStringList().join(','));
        }
        QCOMPARE(out.join('|'), expected);
    }

    void ratioSteps()
    {
        // QCOMPARE forgives a relative difference of about 1e-12 in doubles, far less than the gap
        // between 2.617924 and its shown form 2.618.
        QCOMPARE(DetailBar::ratioStep1, 1.618);
        // The products in double precision, not the decimals they round to.
        QCOMPARE(DetailBar::ratioStep2, 2.6179240000000004);
        // The third power of 1.618: 2.617924 * 1.618 = 4.235801032.
        QCOMPARE(DetailBar::ratioStep3, 4.235801032000001);
    }

    void snapRatio_data()
    {
        QTest::addColumn<double>("value");
        QTest::addColumn<double>("stored");
        QTest::addColumn<bool>("onStep");
        QTest::addColumn<QString>("text");
        // 2.65 lies 0.032 from 2.617924, within the 0.05 that snaps. The stored value is the full
        // step, and only the text is cut to three digits.
        QTest::newRow("2.65 to the second step") << 2.65 << DetailBar::ratioStep2 << true << "2.618";
        // 2.67 lies 0.052 away, just too far, so it is stored as dragged.
        QTest::newRow("2.67 kept") << 2.67 << 2.67 << false << "2.670";
        QTest::newRow("1.6 to the first") << 1.6 << 1.618 << true << "1.618";
        // 1.668 - 1.618 is 0.0499999... in doubles, so it still snaps.
        QTest::newRow("1.668 snaps") << 1.668 << 1.618 << true << "1.618";
        // The counterpart of the row above: 1.67 - 1.618 is 0.052, so two thousandths more than
        // 1.668 already escape the snap.
        QTest::newRow("1.67 kept") << 1.67 << 1.67 << false << "1.670";
        QTest::newRow("4.2 to the third") << 4.2 << DetailBar::ratioStep3 << true << "4.236";
        // The left end of the slider is no snapping step for isRatioStep, although stepRatio stops
        // there.
        QTest::newRow("left end kept") << 1.0 << 1.0 << false << "1.000";
        // 2.0625 has an exact double, so this is a true tie in the third digit. Rounding half to
        // even would show 2.062.
        QTest::newRow("exact half in three digits") << 2.0625 << 2.0625 << false << "2.063";
    }
    void snapRatio()
    {
        QFETCH(double, value);
        QFETCH(double, stored);
        QFETCH(bool, onStep);
        QFETCH(QString, text);
        const double r = DetailBarRules::snapRatio(value);
        QCOMPARE(r, stored);
        // The question is put to the snapped value. Asking it of the raw 2.65 would give false,
        // since only the exact step counts.
        QCOMPARE(DetailBarRules::isRatioStep(r), onStep);
        QCOMPARE(DetailBarRules::ratioText(r), text);
    }

    // 2.618 is what the second step shows, not what it is (2.617924), so a number taken back from
    // the text is not recognised as a step.
    void ratioStepIsExact() { QVERIFY(!DetailBarRules::isRatioStep(2.618)); }

    void snapWeight_data()
    {
        QTest::addColumn<double>("value");
        QTest::addColumn<int>("stored");
        // Weights go to the nearest hundred: 4.49 hundreds round to 4.
        QTest::newRow("449 down") << 449.0 << 400;
        QTest::newRow("450 up, half away") << 450.0 << 500;
        // 6.5 hundreds are a tie. Rounding half to even would give 600 here, and 400 for the 450
        // above.
        QTest::newRow("650 up, not to even") << 650.0 << 700;
        QTest::newRow("149.99 down") << 149.99 << 100;
        QTest::newRow("left end") << 100.0 << 100;
        QTest::newRow("right end") << 900.0 << 900;
    }
    void snapWeight()
    {
        QFETCH(double, value);
        QFETCH(int, stored);
        QCOMPARE(DetailBarRules::snapWeight(value), stored);
        // The text is made from the stored weight, not the dragged one: 449 is shown as w400.
        QCOMPARE(DetailBarRules::weightText(stored), QStringLiteral("w%1").arg(stored));
    }

    void snapLetterSpacing_data()
    {
        QTest::addColumn<double>("value");
        QTest::addColumn<double>("stored");
        QTest::addColumn<QString>("text");
        // Values are floored to a tenth, not rounded: 0.4 tenths become 0.
        QTest::newRow("0.04 to 0.0") << 0.04 << 0.0 << "0.0";
        // Flooring goes towards minus infinity: -0.4 tenths become -1, so a small negative drag
        // does not end at zero as a small positive one does.
        QTest::newRow("-0.04 to -0.1, floored") << -0.04 << -0.1 << "-0.1";
        QTest::newRow("1.27 to 1.2") << 1.27 << 1.2 << "1.2";
        QTest::newRow("-3 kept") << -3.0 << -3.0 << "-3.0";
        // 99.9 tenths floor to 99. Rounding to nearest would give 10.0.
        QTest::newRow("9.99 to 9.9") << 9.99 << 9.9 << "9.9";
    }
    void snapLetterSpacing()
    {
        QFETCH(double, value);
        QFETCH(double, stored);
        QFETCH(QString, text);
        const double v = DetailBarRules::snapLetterSpacing(value);
        QCOMPARE(v, stored);
        QCOMPARE(DetailBarRules::letterSpacingText(v), text);
    }
    // Keys and the wheel: one step from a value, as each slider stores it. Stepping runs
    // through every tenth both ways; a double sum of 0.1s would skip or repeat one.
    void letterSpacingStepsThroughEveryTenth()
    {
        // Stepping feeds each result back in, so an error in one step would carry into the next.
        double v = 0.0;
        // Thirty steps down, from -0.1 to -3.0. The expected value is k / 10.0, the double closest
        // to that tenth; adding 0.1 three times gives 0.30000000000000004 instead of 0.3.
        for (int k = -1; k >= -30; --k) {
            v = DetailBarRules::stepLetterSpacing(v, -1);
            // Compared with ==, since QCOMPARE would accept a sum that is slightly off. Seventeen
            // digits are enough to tell two doubles apart in the failure message.
            QVERIFY2(v == k / 10.0, qPrintable(QString::number(v, 'g', 17)));
        }
        // -3.0 is the lower end: a further step down leaves the value there.
        QCOMPARE(DetailBarRules::stepLetterSpacing(v, -1), -3.0);
        // Goes on from -3.0, so the first result is -2.9, and 130 steps lead through zero up to
        // 10.0.
        for (int k = -29; k <= 100; ++k) {
            v = DetailBarRules::stepLetterSpacing(v, 1);
            QVERIFY2(v == k / 10.0, qPrintable(QString::number(v, 'g', 17)));
            QCOMPARE(DetailBarRules::letterSpacingText(v), QString::number(k / 10.0, 'f', 1));
        }
        // 10.0 is the upper end, held in the same way.
        QCOMPARE(DetailBarRules::stepLetterSpacing(v, 1), 10.0);
    }

    void steps_data()
    {
        // The kind picks the stepping function in steps(). A negative count steps down, and counts
        // beyond one stand for larger jumps such as page up and page down.
        QTest::addColumn<QString>("kind");
        QTest::addColumn<double>("current");
        QTest::addColumn<int>("steps");
        QTest::addColumn<double>("stored");
        QTest::newRow("size up") << "size" << 20.0 << 1 << 21.0;
        // A fractional size first goes to the next whole number in the direction of the step: 23.4
        // becomes 24, not 24.4.
        QTest::newRow("size fraction up to whole") << "size" << 23.4 << 1 << 24.0;
        QTest::newRow("size fraction down to whole") << "size" << 23.4 << -1 << 23.0;
        QTest::newRow("size page down") << "size" << 20.0 << -5 << 15.0;
        QTest::newRow("size held at top") << "size" << 50.0 << 1 << 50.0;
        // 10.5 less five steps would fall below 10, so the result is the end of the range, not a
        // refusal to move.
        QTest::newRow("size held at bottom") << "size" << 10.5 << -5 << 10.0;
        // One weight step is 100.
        QTest::newRow("weight up") << "weight" << 400.0 << 1 << 500.0;
        QTest::newRow("weight held at 900") << "weight" << 900.0 << 2 << 900.0;
        QTest::newRow("weight held at 100") << "weight" << 100.0 << -1 << 100.0;
        QTest::newRow("letter spacing -0.5 up") << "letter" << -0.5 << 1 << -0.4;
        QTest::newRow("letter spacing -0.3 down") << "letter" << -0.3 << -1 << -0.4;
        QTest::newRow("letter spacing page up") << "letter" << 0.0 << 10 << 1.0;
        QTest::newRow("line height 0.5 up") << "line" << 0.5 << 1 << 0.6;
        // As with font size, a dragged value moves to the next tenth in the direction of the step:
        // 0.7234 goes up to 0.8 and down to 0.7.
        QTest::newRow("line height dragged value up") << "line" << 0.7234 << 1 << 0.8;
        QTest::newRow("line height dragged value down") << "line" << 0.7234 << -1 << 0.7;
        // Must land on exactly 0.5, the value for which the line height texts read "null".
        QTest::newRow("line height 0.6 down is neutral") << "line" << 0.6 << -1 << 0.5;
        QTest::newRow("line height held at 3") << "line" << 2.95 << 5 << 3.0;
        QTest::newRow("ratio 1.618 up") << "ratio" << 1.618 << 1 << DetailBar::ratioStep2;
        // 2.0 lies between 1.618 and 2.617924. A step goes to the neighbour on the side asked for,
        // not to the nearer one.
        QTest::newRow("ratio between steps down") << "ratio" << 2.0 << -1 << 1.618;
        QTest::newRow("ratio between steps up") << "ratio" << 2.0 << 1 << DetailBar::ratioStep2;
        // From the second step down to 1.618, then to 1.0: the left end is the stop below the
        // first step.
        QTest::newRow("ratio step 2 down twice") << "ratio" << DetailBar::ratioStep2 << -2 << 1.0;
        QTest::newRow("ratio held at the top")
            << "ratio" << DetailBar::ratioStep3 << 1 << DetailBar::ratioStep3;
        QTest::newRow("ratio held at 1") << "ratio" << 1.0 << -3 << 1.0;
    }
    void steps()
    {
        QFETCH(QString, kind);
        QFETCH(double, current);
        QFETCH(int, steps);
        QFETCH(double, stored);
        // An unlisted kind falls through to the ratio, so a new kind needs its own branch here, or
        // its rows would be checked against stepRatio.
        const double v = kind == "size" ? DetailBarRules::stepFontSize(current, steps)
            : kind == "weight"          ? DetailBarRules::stepWeight(current, steps)
            : kind == "letter"          ? DetailBarRules::stepLetterSpacing(current, steps)
            : kind == "line"            ? DetailBarRules::stepLineSpacing(current, steps)
                                        : DetailBarRules::stepRatio(current, steps);
        // Exactly: the stored value decides the emphasis and the value text.
        QVERIFY2(v == stored, qPrintable(QString::number(v, 'g', 17)));
    }

    void snappedZeroIsNeutral()
    {
        // The icon is emphasised only on an exact 0.0; 0.04 must land there.
        QVERIFY(DetailBarRules::snapLetterSpacing(0.04) == 0.0);
    }

    void lineSpacing_data()
    {
        QTest::addColumn<double>("value");
        QTest::addColumn<double>("stored");
        QTest::addColumn<double>("fontSize");
        QTest::addColumn<double>("ratio");
        QTest::addColumn<QString>("bodyText");
        QTest::addColumn<QString>("titleText");
        // At 0.5 both texts read "null" whatever the font size and ratio; there is no number to
        // show.
        QTest::newRow("left end is null") << 0.5 << 0.5 << 20.0 << 1.618 << "null"
                                          << "null";
        // Values below the range are raised to 0.5 and so count as neutral too.
        QTest::newRow("below the end is null") << 0.4999 << 0.5 << 20.0 << 1.618 << "null"
                                               << "null";
        // Body: 0.6 * 20 = 12.0. Title: the same times the ratio, 12 * 1.618 = 19.416, shown as
        // 19.4.
        QTest::newRow("0.6 at 20") << 0.6 << 0.6 << 20.0 << 1.618 << "12.0"
                                   << "19.4";
        // Line spacing does not snap near its left end: 0.5001 stays and gives 10.002, shown as
        // 10.0. Only 0.5 itself reads "null".
        QTest::newRow("just above kept") << 0.5001 << 0.5001 << 20.0 << 1.0 << "10.0"
                                         << "10.0";
        // The largest product: 3 * 50 = 150, times 4.235801 = 635.37.
        QTest::newRow("3 at 50, ratio step 3") << 3.0 << 3.0 << 50.0 << DetailBar::ratioStep3 << "150.0"
                                               << "635.4";
    }
    void lineSpacing()
    {
        QFETCH(double, value);
        QFETCH(double, stored);
        QFETCH(double, fontSize);
        QFETCH(double, ratio);
        QFETCH(QString, bodyText);
        QFETCH(QString, titleText);
        const double v = DetailBarRules::snapLineSpacing(value);
        QCOMPARE(v, stored);
        // The texts take the snapped value. The raw 0.4999 would bypass the step that brings it to
        // the neutral 0.5.
        QCOMPARE(DetailBarRules::lineHeightText(v, fontSize), bodyText);
        QCOMPARE(DetailBarRules::titleLineHeightText(v, fontSize, ratio), titleText);
    }

    void fontSize_data()
    {
        QTest::addColumn<double>("value");
        QTest::addColumn<bool>("whole");
        QTest::addColumn<double>("stored");
        QTest::addColumn<QString>("text");
        QTest::newRow("23.6 whole") << 23.6 << true << 24.0 << "24.0";
        QTest::newRow("23.5 whole, half away") << 23.5 << true << 24.0 << "24.0";
        // This row tells the two roundings apart: half to even would give 22, whereas 23.5 goes to
        // 24 under both.
        QTest::newRow("22.5 whole, not to even") << 22.5 << true << 23.0 << "23.0";
        QTest::newRow("23.6 kept") << 23.6 << false << 23.6 << "23.6";
        // With whole sizes off the size is stored untouched and only the text is rounded: 12.25
        // stays, 12.3 is shown.
        QTest::newRow("12.25 one digit half away") << 12.25 << false << 12.25 << "12.3";
    }
    void fontSize()
    {
        QFETCH(double, value);
        QFETCH(bool, whole);
        QFETCH(double, stored);
        QFETCH(QString, text);
        const double v = DetailBarRules::snapFontSize(value, whole);
        QCOMPARE(v, stored);
        QCOMPARE(DetailBarRules::sizeText(v), text);
    }

    void colours()
    {
        QCOMPARE(DetailBarRules::emphasisColor(false), QColor(Qt::black));
        QCOMPARE(DetailBarRules::emphasisColor(true), QColor(Qt::white));
        const QColor dim = DetailBarRules::dimColor(QColor(10, 20, 30));
        // QColor::rgb() reports the colour as opaque, so this compares red, green and blue only;
        // the alpha is checked on its own below.
        QCOMPARE(dim.rgb(), QColor(10, 20, 30).rgb());
        // 40 percent of 255.
        QCOMPARE(dim.alpha(), 102);
    }

    void pairingLabel_data()
    {
        QTest::addColumn<double>("fontSize");
        QTest::addColumn<double>("ratio");
        QTest::addColumn<bool>("whole");
        QTest::addColumn<QString>("label");
        QTest::addColumn<double>("titleSize");
        // 20 * 1.618 = 32.36. The label rounds it to 32.4, but the title size itself stays
        // unrounded.
        QTest::newRow("defaults") << 20.0 << 1.618 << false << "Open Sans (32.4) - Lato (20.0)"
                                  << 20.0 * 1.618;
        // With whole sizes on, the size itself is rounded to 32, not just its text, and the label
        // drops the decimal.
        QTest::newRow("whole sizes") << 20.0 << 1.618 << true << "Open Sans (32) - Lato (20)" << 32.0;
        QTest::newRow("whole, half away") << 22.5 << 1.0 << true << "Open Sans (23) - Lato (23)" << 23.0;
        QTest::newRow("one digit, half away")
            << 12.25 << 1.0 << false << "Open Sans (12.3) - Lato (12.3)" << 12.25;
    }
    void pairingLabel()
    {
        QFETCH(double, fontSize);
        QFETCH(double, ratio);
        QFETCH(bool, whole);
        QFETCH(QString, label);
        QFETCH(double, titleSize);
        const double t = pairingTitleSize(fontSize, ratio, whole);
        QCOMPARE(t, titleSize);
        // The title comes first in the label. The :: again reaches the free function past the slot
        // of the same name.
        QCOMPARE(::pairingLabel(QStringLiteral("Open Sans"), t, QStringLiteral("Lato"),
                     pairingBodySize(fontSize, whole), whole),
            label);
    }

    void cardFamilies_data()
    {
        QTest::addColumn<bool>("hasPairings");
        QTest::addColumn<QStringList>("pairings");
        QTest::addColumn<QString>("baseFont");
        QTest::addColumn<QStringList>("cards");
        QTest::addColumn<QStringList>("log");
        const QStringList none;
        // Pairings left unset differ from an empty list: here not even the base font gets a card,
        // and nothing is logged.
        QTest::newRow("no pairings field: nothing") << false << none << "Roboto" << none << none;
        // The log line marks a base font that was added by the function, not one found in the
        // list.
        QTest::newRow("empty list: only the base card")
            << true << none << "Roboto" << QStringList { "Roboto" }
            << QStringList { "font = TextStyle(fontFamily: Roboto)" };
        QTest::newRow("base appended last") << true << QStringList { "Open Sans", "Lora" } << "Roboto"
                                            << QStringList { "Open Sans", "Lora", "Roboto" }
                                            << QStringList { "font = TextStyle(fontFamily: Roboto)" };
        // A base font already listed keeps its place in the order and is neither repeated nor
        // logged.
        QTest::newRow("base already listed") << true << QStringList { "Roboto", "Lora" } << "Roboto"
                                             << QStringList { "Roboto", "Lora" } << none;
        // The entry is named Lato, see the info below. A base font equal to the entry gets no card
        // of its own.
        QTest::newRow("base is the entry")
            << true << QStringList { "Lora" } << "Lato" << QStringList { "Lora" } << none;
        QTest::newRow("listing is case-sensitive")
            << true << QStringList { "roboto" } << "Roboto" << QStringList { "roboto", "Roboto" }
            << QStringList { "font = TextStyle(fontFamily: Roboto)" };
        // The entry's name is held back only as an added base; when the pairings list it, it
        // stays.
        QTest::newRow("entry's own family is a card")
            << true << QStringList { "Lato" } << "Lato" << QStringList { "Lato" } << none;
        // Refusals are logged in list order, ahead of the line for the base.
        QTest::newRow("refused families skipped")
            << true << QStringList { "Nope", "Lora", "Nada" } << "Roboto" << QStringList { "Lora", "Roboto" }
            << QStringList { "getFont failed: Nope", "getFont failed: Nada",
                   "font = TextStyle(fontFamily: Roboto)" };
        // A refused base that was not listed is logged as "basefont", not under its family name.
        QTest::newRow("refused base") << true << QStringList { "Lora" } << "Nix" << QStringList { "Lora" }
                                      << QStringList { "getFont failed: basefont" };
        // Being listed is enough to keep the base from being added, even when the listed one was
        // refused: one failure is logged, not two.
        QTest::newRow("refused listed base stays out")
            << true << QStringList { "Nix" } << "Nix" << none << QStringList { "getFont failed: Nix" };
    }
    void cardFamilies()
    {
        QFETCH(bool, hasPairings);
        QFETCH(QStringList, pairings);
        QFETCH(QString, baseFont);
        QFETCH(QStringList, cards);
        QFETCH(QStringList, log);
        FontInfo info;
        info.name = QStringLiteral("Lato");
        info.method = QStringLiteral("lato");
        if (hasPairings)
            info.pairings = pairings;
        // Static because a message handler is a plain function pointer, so the lambda cannot
        // capture a local. It outlives the row and must be cleared for each one.
        static QStringList lines;
        lines.clear();
        const QtMessageHandler previous = qInstallMessageHandler(
            [](QtMsgType, const QMessageLogContext &, const QString &message) { lines.append(message); });
        // Stands in for the font loading: three names are refused, the rest accepted.
        const QStringList got = pairingCardFamilies(info, baseFont, [](const QString &family) {
            return family != QLatin1String("Nope") && family != QLatin1String("Nada")
                && family != QLatin1String("Nix");
        });
        // Put back before the comparisons, so that the handler sees only what pairingCardFamilies
        // logs and a failed check cannot leave it installed.
        qInstallMessageHandler(previous);
        QCOMPARE(got, cards);
        QCOMPARE(lines, log);
    }

    void swapMemory()
    {
        PairingSwaps m(nullptr);
        const QString latoOpen = PairingSwaps::swapKey(QStringLiteral("Lato"), QStringLiteral("Open Sans"));
        QCOMPARE(latoOpen, QStringLiteral("Lato-Open Sans"));
        // A pairing without a stored choice is absent and also reads as not swapped.
        QVERIFY(!m.contains(latoOpen));
        QVERIFY(!m.isSwapped(latoOpen));
        m.setSwapped(latoOpen, true);
        QVERIFY(m.isSwapped(latoOpen));
        // Same pairing family under another entry: its own choice.
        QVERIFY(!m.contains(PairingSwaps::swapKey(QStringLiteral("Roboto"), QStringLiteral("Open Sans"))));
        // Joined without escaping: these two pairs share one key.
        QCOMPARE(PairingSwaps::swapKey(QStringLiteral("A-B"), QStringLiteral("C")),
            PairingSwaps::swapKey(QStringLiteral("A"), QStringLiteral("B-C")));
        // Setting false keeps the key: contains() tells a choice of "not swapped" from no choice,
        // which isSwapped() alone cannot.
        m.setSwapped(latoOpen, false);
        QVERIFY(m.contains(latoOpen));
        QVERIFY(!m.isSwapped(latoOpen));
    }
};

QTEST_MAIN(TestDetailBar)
#include "tst_detail_bar.moc"
