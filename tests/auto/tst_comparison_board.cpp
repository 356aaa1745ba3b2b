/*
 * Drives the board of up to four font families through adding, moving and removing, then through
 * saving and reading back, and last through the Dart text made from its title and body families.
 * Boards share the application settings: a change is saved there, and a new board fills itself
 * from them when constructed. The tests therefore clear the store before they start, and write
 * entries or restart the store before building the board that is to read them. The snippet tests
 * mostly call the text builder directly, and one goes through the shared board to show that the
 * two are joined.
 */
#include "fresh_store.h"
#include "model/comparison_board.h"
#include "model/settings.h"
#include "presentation/snippets.h"
#include "presentation/text_theme_snippet.h"

#include <QSignalSpy>
#include <QtTest>

// The comparison board: its rules, what it stores and reads back at the next start, and the
// TextTheme it copies.
class TestComparisonBoard : public QObject
{
    Q_OBJECT

    FreshStore m_store;

private Q_SLOTS:
    // Qt Test calls this before each test function and again before each data row, so no row
    // starts with families another one saved.
    void init() { FreshStore::clear(); }

    // Walks one board through its rules in order; each step builds on the list the one before
    // left.
    void addRemoveMoveClear()
    {
        ComparisonBoard board(nullptr);
        QSignalSpy changed(&board, &ComparisonBoard::changed);
        QVERIFY(board.add(QStringLiteral("lato")));
        QVERIFY(!board.add(QStringLiteral("lato"))); // once
        QVERIFY(!board.add(QString()));
        QVERIFY(board.add(QStringLiteral("roboto")));
        QVERIFY(board.add(QStringLiteral("lora")));
        QVERIFY(board.add(QStringLiteral("inter")));
        QVERIFY(board.isFull());
        QVERIFY(!board.add(QStringLiteral("abel"))); // four at most
        QCOMPARE(board.methods(), QStringList({ "lato", "roboto", "lora", "inter" }));
        // Of the seven calls four were taken, and each sent one signal. The second lato, the empty
        // name and abel changed nothing and sent none.
        QCOMPARE(changed.count(), 4);

        // The roles follow their families through a move and a removal.
        board.setTitleIndex(2); // lora
        board.setBodyIndex(3); // inter
        // Taking lora from 2 to 0 pushes lato and roboto down by one and leaves inter at 3. The
        // title index goes with lora to 0, and the body index stays.
        board.move(2, 0);
        QCOMPARE(board.methods(), QStringList({ "lora", "lato", "roboto", "inter" }));
        QCOMPARE(board.titleIndex(), 0);
        QCOMPARE(board.bodyIndex(), 3);
        // Removing lato at 1 closes the gap: inter slides from 3 to 2 and the body index with it,
        // while the title at 0 lies before the gap and keeps its number.
        board.remove(1);
        QCOMPARE(board.methods(), QStringList({ "lora", "roboto", "inter" }));
        QCOMPARE(board.titleIndex(), 0);
        QCOMPARE(board.bodyIndex(), 2);
        board.remove(2); // the body family goes: the second takes its place
        // Two families are left, so index 1 is roboto. The body doesn't fall on lora, which holds
        // the title.
        QCOMPARE(board.bodyIndex(), 1);
        // With two families, 7 and 5 are outside the list. Such calls are ignored and the list
        // stays as it is.
        board.remove(7); // nothing there
        board.move(0, 5);
        QCOMPARE(board.methods(), QStringList({ "lora", "roboto" }));
        board.clear();
        QCOMPARE(board.count(), 0);
        // Clearing must reach the settings as well, or the old families would return at the next
        // start.
        QCOMPARE(Settings::instance().comparison(), QStringList());
    }

    // Kept across runs under its own key, each family with its weight, italic and role.
    void keptAcrossRuns()
    {
        {
            // The inner scope destroys this board before the restart, so the second board can know
            // only what was stored.
            ComparisonBoard board(nullptr);
            board.add(QStringLiteral("playfairDisplay"));
            board.add(QStringLiteral("lato"));
            board.add(QStringLiteral("roboto"));
            board.setWeight(0, 700);
            board.setItalic(0, true);
            board.setWeight(2, 300);
            board.setBodyIndex(2);
        }
        // An entry is method, weight and flags, parted by colons: i for italic, t for the title
        // family, b for the body family. The first family has t although no title was set, as
        // index 0 is the title from the start. The untouched lato shows the default weight 400 and
        // no flags, but keeps its second colon.
        QCOMPARE(FreshStore::onDisk(QStringLiteral("comparison")).toString(),
            QStringLiteral("playfairDisplay:700:it,lato:400:,roboto:300:b"));
        QVERIFY(FreshStore::onDisk(QStringLiteral("favorites")).isNull()); // not the favourites' key
        FreshStore::restart();
        // Built after the restart, this board must regain the order, weights, italics and both
        // roles from the stored text alone.
        ComparisonBoard board(nullptr);
        QCOMPARE(board.methods(), QStringList({ "playfairDisplay", "lato", "roboto" }));
        QCOMPARE(board.weightAt(0), 700);
        QVERIFY(board.italicAt(0));
        QCOMPARE(board.weightAt(2), 300);
        QVERIFY(!board.italicAt(2));
        QCOMPARE(board.titleIndex(), 0);
        QCOMPARE(board.bodyIndex(), 2);
    }

    // Pairs stored entries with the methods that survive reading. A bad entry is dropped on its
    // own: "lato" without its fields goes, and the roboto after it stays.
    void unreadableEntriesLeftOut_data()
    {
        QTest::addColumn<QStringList>("stored");
        QTest::addColumn<QStringList>("methods");
        QTest::newRow("no weight") << QStringList { "lato", "roboto:400:" } << QStringList { "roboto" };
        QTest::newRow("weight out of range") << QStringList { "lato:1000:", "roboto:50:" } << QStringList {};
        // The first of two entries for one family holds the place, and the later one is dropped.
        QTest::newRow("duplicate") << QStringList { "lato:400:", "lato:700:" } << QStringList { "lato" };
        // Reading stops at the limit that add keeps, so a longer stored list is cut to its first
        // four.
        QTest::newRow("more than four") << QStringList { "a:400:", "b:400:", "c:400:", "d:400:", "e:400:" }
                                        << QStringList { "a", "b", "c", "d" };
        QTest::newRow("empty method") << QStringList { ":400:" } << QStringList {};
    }
    void unreadableEntriesLeftOut()
    {
        QFETCH(QStringList, stored);
        QFETCH(QStringList, methods);
        // Writes to the settings directly, since add would refuse some of these entries. It must
        // come before the board is built, because the board reads them in its constructor.
        Settings::instance().saveComparison(stored);
        ComparisonBoard board(nullptr);
        QCOMPARE(board.methods(), methods);
    }

    // The expected lines are samples from the text, not all of it; the test checks the remaining
    // structure by counting.
    void textTheme_data()
    {
        QTest::addColumn<QString>("titleMethod");
        QTest::addColumn<int>("titleWeight");
        QTest::addColumn<bool>("titleItalic");
        QTest::addColumn<QString>("bodyMethod");
        QTest::addColumn<int>("bodyWeight");
        QTest::addColumn<bool>("bodyItalic");
        QTest::addColumn<QStringList>("expectedLines"); // each must be in the text
        // The body family gives the base theme. The display, headline and title styles are then
        // overridden with the title family, and the body and label styles with the body family.
        // Weight 400 is written out like any other.
        QTest::newRow("two families, weights written out")
            << "playfairDisplay" << 700 << false << "lato" << 400 << false
            << QStringList { "final textTheme = Theme.of(context).textTheme;",
                   "final appTextTheme = GoogleFonts.latoTextTheme(textTheme).copyWith(",
                   "    displayLarge: GoogleFonts.playfairDisplay(textStyle: textTheme.displayLarge, "
                   "fontWeight: FontWeight.w700),",
                   "    titleSmall: GoogleFonts.playfairDisplay(textStyle: textTheme.titleSmall, "
                   "fontWeight: FontWeight.w700),",
                   "    bodyLarge: GoogleFonts.lato(textStyle: textTheme.bodyLarge, fontWeight: "
                   "FontWeight.w400),",
                   "    labelSmall: GoogleFonts.lato(textStyle: textTheme.labelSmall, fontWeight: "
                   "FontWeight.w400),",
                   ");" };
        // The fontStyle argument appears only for an italic family: the body lines have it, the
        // oswald lines don't.
        QTest::newRow("italic body, light")
            << "oswald" << 500 << false << "sourceSerif4" << 300 << true
            << QStringList { "final appTextTheme = GoogleFonts.sourceSerif4TextTheme(textTheme).copyWith(",
                   "    bodyMedium: GoogleFonts.sourceSerif4(textStyle: textTheme.bodyMedium, fontWeight: "
                   "FontWeight.w300, fontStyle: FontStyle.italic),",
                   "    headlineMedium: GoogleFonts.oswald(textStyle: textTheme.headlineMedium, fontWeight: "
                   "FontWeight.w500)," };
        // With the same method in both roles, only weight and italic can tell them apart, so
        // displaySmall must show the title's 800 italic.
        QTest::newRow("one family for both")
            << "inter" << 800 << true << "inter" << 400 << false
            << QStringList { "final appTextTheme = GoogleFonts.interTextTheme(textTheme).copyWith(",
                   "    displaySmall: GoogleFonts.inter(textStyle: "
                   "textTheme.displaySmall, fontWeight: FontWeight.w800, "
                   "fontStyle: FontStyle.italic)," };
    }
    void textTheme()
    {
        QFETCH(QString, titleMethod);
        QFETCH(int, titleWeight);
        QFETCH(bool, titleItalic);
        QFETCH(QString, bodyMethod);
        QFETCH(int, bodyWeight);
        QFETCH(bool, bodyItalic);
        QFETCH(QStringList, expectedLines);
        const QString text = TextThemeSnippet::snippet(
            { titleMethod, titleWeight, titleItalic }, { bodyMethod, bodyWeight, bodyItalic });
        const QStringList lines = text.split(QLatin1Char('\n'));
        // Compares whole lines, so indentation and the closing comma count too. On failure the
        // message holds the missing line and the full text.
        for (const QString &line : std::as_const(expectedLines))
            QVERIFY2(lines.contains(line), qPrintable(line + QStringLiteral("\n--- in ---\n") + text));
        // Two lines before, fifteen styles (every role of a Material TextTheme once), the close.
        QCOMPARE(lines.size(), 2 + 15 + 1);
        // The four spaces before the name and the colon after it match only the start of an entry,
        // not the textTheme.displayLarge inside one. Each role found once, with 18 lines in all,
        // leaves no room for a stray or repeated style.
        for (const char *role : { "displayLarge", "displayMedium", "displaySmall", "headlineLarge",
                 "headlineMedium", "headlineSmall", "titleLarge", "titleMedium", "titleSmall", "bodyLarge",
                 "bodyMedium", "bodySmall", "labelLarge", "labelMedium", "labelSmall" })
            QCOMPARE(text.count(QStringLiteral("    %1: ").arg(QLatin1String(role))), 1);
    }

    // A family the target google_fonts release lacks has no GoogleFonts method to call: it is
    // named as an app font, and the text says so once at its end.
    void textThemeForAppFonts_data()
    {
        QTest::addColumn<bool>("titleMissing");
        QTest::addColumn<bool>("bodyMissing");
        QTest::addColumn<QStringList>("expectedLines");
        QTest::addColumn<QString>("note"); // the last line; empty: the closing one
        // The missing family is set by its name, with a space, through copyWith on the existing
        // style. The ?. is there because the styles of a TextTheme can be null in Dart. The base
        // still comes from Lato, the body family.
        QTest::newRow("title family missing")
            << true << false
            << QStringList { "final appTextTheme = GoogleFonts.latoTextTheme(textTheme).copyWith(",
                   "    displayLarge: textTheme.displayLarge?.copyWith(fontFamily: 'Roboto Condensed', "
                   "fontWeight: FontWeight.w700),",
                   "    bodyLarge: GoogleFonts.lato(textStyle: textTheme.bodyLarge, fontWeight: "
                   "FontWeight.w400)," }
            << "// Roboto Condensed is not in google_fonts 8.2.1: bundle it as an app font (fonts: in "
               "pubspec.yaml).";
        // The base theme has no GoogleFonts method to come from here, so apply sets the font name
        // on the plain theme. The title lines go on calling GoogleFonts.lato.
        QTest::newRow("body family missing")
            << false << true
            << QStringList { "final appTextTheme = textTheme.apply(fontFamily: 'Roboto Condensed').copyWith(",
                   "    titleLarge: GoogleFonts.lato(textStyle: textTheme.titleLarge, fontWeight: "
                   "FontWeight.w700),",
                   "    labelSmall: textTheme.labelSmall?.copyWith(fontFamily: 'Roboto Condensed', "
                   "fontWeight: FontWeight.w400)," }
            << "// Roboto Condensed is not in google_fonts 8.2.1: bundle it as an app font (fonts: in "
               "pubspec.yaml).";
        QTest::newRow("both present")
            << false << false
            << QStringList { "final appTextTheme = GoogleFonts.latoTextTheme(textTheme).copyWith(" }
            << QString();
    }
    void textThemeForAppFonts()
    {
        QFETCH(bool, titleMissing);
        QFETCH(bool, bodyMissing);
        QFETCH(QStringList, expectedLines);
        QFETCH(QString, note);
        // Only the missing family carries a display name and a release; the note at the end of the
        // text quotes both.
        const auto family = [](bool missing, int weight) {
            return missing ? ThemeFamily { "robotoCondensed", weight, false, "Roboto Condensed", "8.2.1" }
                           : ThemeFamily { "lato", weight, false };
        };
        // Title 700 and body 400 differ, so a weight in an expected line also shows which role it
        // was taken from.
        const QString text = TextThemeSnippet::snippet(family(titleMissing, 700), family(bodyMissing, 400));
        const QStringList lines = text.split(QLatin1Char('\n'));
        for (const QString &line : std::as_const(expectedLines))
            QVERIFY2(lines.contains(line), qPrintable(line + QStringLiteral("\n--- in ---\n") + text));
        // The missing family's method must appear nowhere in the text, as a call to it would not
        // compile in that release.
        QVERIFY(!text.contains(QLatin1String("GoogleFonts.robotoCondensed")));
        QCOMPARE(lines.last(), note.isEmpty() ? QStringLiteral(");") : note);
        // The usual 18 lines, or 19 when the note follows the closing bracket.
        QCOMPARE(lines.size(), 2 + 15 + 1 + (note.isEmpty() ? 0 : 1));
    }

    // The copy takes the board's chosen title and body families.
    void copiedFromTheBoard()
    {
        // The snippets read the shared board, so a local one as in the other tests would not reach
        // them. It is cleared here and at the end, so that this test neither starts from nor
        // leaves any families.
        ComparisonBoard &board = ComparisonBoard::instance();
        board.clear();
        // With no families on the board there is nothing to copy, and the text is empty.
        QCOMPARE(Snippets::instance().textThemeText(), QString());
        board.add(QStringLiteral("lato"));
        board.add(QStringLiteral("lora"));
        // The roles go against the order of adding: the title is the second family and the body
        // the first. Text that went by list order would fail the checks below.
        board.setTitleIndex(1);
        board.setBodyIndex(0);
        // 600 is not the default weight, so finding it in the title line shows that the weight
        // came from the board.
        board.setWeight(1, 600);
        const QString text = Snippets::instance().textThemeText();
        QVERIFY(text.contains(QLatin1String("GoogleFonts.latoTextTheme(textTheme)")));
        QVERIFY(text.contains(QLatin1String(
            "titleLarge: GoogleFonts.lora(textStyle: textTheme.titleLarge, fontWeight: FontWeight.w600)")));
        board.clear();
    }
};

// A QCoreApplication is enough here, as the board, the settings and the text are tested without a
// window.
QTEST_GUILESS_MAIN(TestComparisonBoard)
#include "tst_comparison_board.moc"
