/*
 * Holds the snippet command and the program's command line to exact output and exit codes, at two
 * levels. The quick tests call runSnippetCommand() and StartPage::parse() in this process and look
 * at strings and return values; the others start the built program in a chosen environment and
 * read its stdout, stderr and exit code. Each function ending in _data fills the rows for the test
 * of the same name. In the rows, code 0 goes with a plain success, 2 with wrong input, 4 with a
 * snippet that needs a note, and 1 with a missing display.
 */
#include "app/command_line.h"
#include "app/snippet_command.h"
#include "comma_locale.h"
#include "model/app_info.h"
#include "model/catalogue.h"

#include <QRegularExpression>
#include <QtTest>

// `glyphwick snippet`: the terminal must print what the copy buttons copy.
class TestSnippetCommand : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Runs once before all tests. The path is static state of this process, so it serves the
    // direct calls; a started program does not see it and gets the file by --catalogue.
    void initTestCase()
    {
        Catalogue::setSourcePath(QStringLiteral(GLYPHWICK_TEST_DATA "/snippets/fontlist.json"));
    }

    // stdout is compared in full, while stderr is given by its beginning, so a row may leave the
    // tail of a message open.
    void run_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("out");
        QTest::addColumn<QString>("errStart"); // empty: nothing on stderr
        // With no options the size is 20.0 and the weight is written out as null.
        QTest::newRow("family defaults")
            << QStringList { "lato" } << 0 << "GoogleFonts.lato(fontSize: 20.0, fontWeight: null);\n"
            << "";
        // The height is written as a quotient of pixels over font size: 0.6 * 20 = 12, so
        // "12.0/20.0". The variant 700italic supplies both the weight and the style.
        QTest::newRow("variant with spacings")
            << QStringList { "lato", "--variant", "700italic", "--letter-spacing", "1.5", "--line-spacing",
                   "0.6" }
            << 0
            << "GoogleFonts.lato(fontSize: 20.0, fontWeight: FontWeight.w700, fontStyle: FontStyle.italic, "
               "letterSpacing: 1.5, height: 12.0/20.0);\n"
            << "";
        // "-0.3" follows its option after a blank and must be read as a value, not as another
        // option. 12.25 is exact in binary, so it is a true tie for one decimal and goes up to
        // 12.3; rounding to even would give 12.2.
        QTest::newRow("negative value and = form")
            << QStringList { "lato", "--letter-spacing", "-0.3", "--size=12.25" } << 0
            << "GoogleFonts.lato(fontSize: 12.3, fontWeight: null, letterSpacing: -0.3);\n"
            << "";
        // The title size is the text size times the default ratio: 20 * 1.618 = 32.36, printed as
        // 32.4. Unlike the single form, a style without a chosen weight leaves fontWeight out.
        QTest::newRow("pairing")
            << QStringList { "lato", "--pairing", "Open Sans", "--title-weight", "700" } << 0
            << "final titleStyle = GoogleFonts.openSans(fontSize: 32.4, fontWeight: FontWeight.w700);\n"
               "final textStyle = GoogleFonts.lato(fontSize: 20.0);\n"
            << "";
        // --swapped exchanges the families only: size, weight and italics stay with their role as
        // title or text. Italics without a given weight bring FontWeight.w400 along.
        QTest::newRow("pairing swapped, body italic")
            << QStringList { "lato", "--pairing", "Open Sans", "--swapped", "--title-weight", "700",
                   "--italic" }
            << 0
            << "final titleStyle = GoogleFonts.lato(fontSize: 32.4, fontWeight: FontWeight.w700);\n"
               "final textStyle = GoogleFonts.openSans(fontSize: 20.0, fontWeight: FontWeight.w400, "
               "fontStyle: "
               "FontStyle.italic);\n"
            << "";
        // Title size 10 * 2 = 20, title height 0.8 * 20 = 16, text height 1 * 10 = 10. Each height
        // uses the size of its own style.
        QTest::newRow("pairing every option")
            << QStringList { "lato", "--pairing", "Lora", "--size", "10", "--ratio", "2", "--weight", "300",
                   "--letter-spacing", "0.5", "--line-spacing", "1", "--title-italic",
                   "--title-letter-spacing", "-1.5", "--title-line-spacing", "0.8" }
            << 0
            << "final titleStyle = GoogleFonts.lora(fontSize: 20.0, fontWeight: FontWeight.w400, "
               "fontStyle: "
               "FontStyle.italic, letterSpacing: -1.5, height: 16.0/20.0);\n"
               "final textStyle = GoogleFonts.lato(fontSize: 10.0, fontWeight: FontWeight.w300, "
               "letterSpacing: 0.5, "
               "height: 10.0/10.0);\n"
            << "";
        // A method missing from the catalogue is wrong input: exit 2, and no half-made snippet on
        // stdout.
        QTest::newRow("unknown method") << QStringList { "nope" } << 2 << ""
                                        << "glyphwick snippet: no catalogue entry";
        // The last character is the letter O, so a reader that stops at the first non-digit would
        // wrongly take this as 2.
        QTest::newRow("malformed size") << QStringList { "lato", "--size", "2O" } << 2 << ""
                                        << "glyphwick snippet: --size wants a number";
        // Qt's own text-to-double conversion accepts "nan", so a successful conversion is not
        // enough to pass a value.
        QTest::newRow("NaN is not a number here")
            << QStringList { "lato", "--line-spacing", "nan" } << 2 << ""
            << "glyphwick snippet: --line-spacing wants a number";
        // 450 lies between the lowest and the highest weight; only the full hundreds are taken.
        QTest::newRow("weight off the hundreds")
            << QStringList { "lato", "--pairing", "Lora", "--weight", "450" } << 2 << ""
            << "glyphwick snippet: --weight wants one of";
        // An option that would have no effect is refused, not silently ignored.
        QTest::newRow("pairing option without pairing")
            << QStringList { "lato", "--ratio", "2" } << 2 << ""
            << "glyphwick snippet: --ratio goes only with --pairing";
        QTest::newRow("no method") << QStringList {} << 2 << ""
                                   << "glyphwick snippet: wants exactly one METHOD";
        // Only the prefix is pinned in this row and the next; the rest of the wording is left
        // open, but run() still wants a single line.
        QTest::newRow("unknown option") << QStringList { "lato", "--bold" } << 2 << ""
                                        << "glyphwick snippet: ";
        QTest::newRow("missing value") << QStringList { "lato", "--size" } << 2 << ""
                                       << "glyphwick snippet: ";

        // A pairing family is one the pairing card can show: a suggested pairing of the entry,
        // even one missing from the catalogue, or any catalogue family as the base font.
        // No google_fonts release has "Nope", so no GoogleFonts call names it.
        QTest::newRow("pairing suggested but not in the catalogue")
            << QStringList { "lato", "--pairing", "Nope" } << 4
            << "final titleStyle = TextStyle(fontFamily: 'Nope', fontSize: 32.4);\n"
               "final textStyle = GoogleFonts.lato(fontSize: 20.0);\n"
               "// Nope is not in google_fonts 8.2.1: bundle it as an app font (fonts: in pubspec.yaml).\n"
            << "glyphwick snippet: Nope is not in google_fonts 8.2.1;";
        // A catalogue family may be paired without being suggested, and it gives neither a note
        // nor exit code 4, unlike the row above.
        QTest::newRow("pairing with a catalogue family not suggested")
            << QStringList { "lato", "--pairing", "Roboto" } << 0
            << "final titleStyle = GoogleFonts.roboto(fontSize: 32.4);\n"
               "final textStyle = GoogleFonts.lato(fontSize: 20.0);\n"
            << "";
        QTest::newRow("the family's last variant") << QStringList { "lato", "--variant", "700italic" } << 0
                                                   << "GoogleFonts.lato(fontSize: 20.0, fontWeight: "
                                                      "FontWeight.w700, fontStyle: FontStyle.italic);\n"
                                                   << "";
        // The ends of the window's sliders are taken.
        QTest::newRow("every end of the ranges")
            << QStringList { "lato", "--pairing", "Lora", "--size", "50", "--ratio", "4.236",
                   "--letter-spacing", "-3", "--line-spacing", "3", "--title-letter-spacing", "10",
                   "--title-line-spacing", "0.5", "--weight", "900", "--title-weight", "100" }
            << 0
            << "final titleStyle = GoogleFonts.lora(fontSize: 211.8, fontWeight: FontWeight.w100, "
               "letterSpacing: 10.0);\n"
               "final textStyle = GoogleFonts.lato(fontSize: 50.0, fontWeight: FontWeight.w900, "
               "letterSpacing: -3.0, height: 150.0/50.0);\n"
            << "";

        // Each wrong value: exit 2 and one whole line naming it, nothing on stdout.
        const auto wrong = [](const char *row, const QStringList &args, const QString &line) {
            // The line break is part of the expected text. Together with the check in run() for
            // exactly one line break, this turns the prefix comparison into one for the whole
            // line.
            QTest::newRow(row) << args << 2 << "" << QStringLiteral("glyphwick snippet: ") + line + "\n";
        };
        wrong("variant outside the list", { "lato", "--variant", "bogus" },
            "--variant wants one such as regular, 700 or 300italic, not \"bogus\"");
        // The weight exists in the family, but under the name "regular"; the number is not
        // accepted as another name for it.
        wrong("variant 400, which the list calls regular", { "lato", "--variant", "400" },
            "--variant wants one such as regular, 700 or 300italic, not \"400\"");
        // Variant names are compared with their case.
        wrong("variant of another case", { "lato", "--variant", "700Italic" },
            "--variant wants one such as regular, 700 or 300italic, not \"700Italic\"");
        // An empty value counts as given and is refused; it does not fall back to the default as a
        // missing option would.
        wrong("empty variant", { "lato", "--variant", "" },
            "--variant wants one such as regular, 700 or 300italic, not \"\"");
        wrong("empty pairing", { "lato", "--pairing", "" }, "--pairing wants a family name, not \"\"");
        // Blanks alone count as no name, yet the message quotes them as they were typed.
        wrong("blank pairing", { "lato", "--pairing", "  " }, "--pairing wants a family name, not \"  \"");
        wrong("unknown pairing", { "lato", "--pairing", "Bogus Sans" },
            "--pairing wants a catalogue family or one of lato's pairings, not \"Bogus Sans\"");
        // "Open Sans" is accepted in the rows above, so it is the case alone that fails here.
        wrong("pairing in another case", { "lato", "--pairing", "open sans" },
            "--pairing wants a catalogue family or one of lato's pairings, not \"open sans\"");
        // The same name works for lato, where it is a suggested pairing: suggestions hold for
        // their own entry and are not pooled over the catalogue.
        wrong("suggested pairing of another entry", { "lora", "--pairing", "Nope" },
            "--pairing wants a catalogue family or one of lora's pairings, not \"Nope\"");
        wrong("size with a unit", { "lato", "--size", "20px" }, "--size wants a number, not \"20px\"");
        // The empty text is no number at all, while "0" in the next row is one and so gets the
        // message about the range.
        wrong("empty size", { "lato", "--size", "" }, "--size wants a number, not \"\"");
        wrong("size zero", { "lato", "--size", "0" }, "--size wants a number from 10 to 50, not \"0\"");
        wrong(
            "negative size", { "lato", "--size", "-20" }, "--size wants a number from 10 to 50, not \"-20\"");
        // Outside what the window's controls allow: no snippet the window could copy.
        wrong("tiny size", { "lato", "--size", "0.04" }, "--size wants a number from 10 to 50, not \"0.04\"");
        // A finite double, so only the range check can stop it.
        wrong(
            "huge size", { "lato", "--size", "1e308" }, "--size wants a number from 10 to 50, not \"1e308\"");
        // Printed with one decimal this would read 50.0. The range has to be checked on the value
        // as given, before any rounding.
        wrong("size just over", { "lato", "--size", "50.01" },
            "--size wants a number from 10 to 50, not \"50.01\"");
        wrong("negative line spacing", { "lato", "--line-spacing", "-5" },
            "--line-spacing wants a number from 0.5 to 3, not \"-5\"");
        // The lower end 0.5 is accepted in the row for the ends of the ranges, where it adds no
        // height to the title style. Anything below it is refused.
        wrong("line spacing under the font's own", { "lato", "--line-spacing", "0.4" },
            "--line-spacing wants a number from 0.5 to 3, not \"0.4\"");
        wrong("letter spacing too wide", { "lato", "--letter-spacing", "10.5" },
            "--letter-spacing wants a number from -3 to 10, not \"10.5\"");
        wrong("title letter spacing too tight",
            { "lato", "--pairing", "Lora", "--title-letter-spacing", "-4" },
            "--title-letter-spacing wants a number from -3 to 10, not \"-4\"");
        wrong("title line spacing too tall", { "lato", "--pairing", "Lora", "--title-line-spacing", "3.5" },
            "--title-line-spacing wants a number from 0.5 to 3, not \"3.5\"");
        // The pairing has to be in these rows: without it, --ratio is refused for the missing
        // --pairing before its value matters.
        wrong("ratio under 1", { "lato", "--pairing", "Lora", "--ratio", "0.9" },
            "--ratio wants a number from 1 to 4.236, not \"0.9\"");
        // The upper end 4.236 itself is taken, as the row for the ends of the ranges shows.
        wrong("ratio past the last step", { "lato", "--pairing", "Lora", "--ratio", "4.3" },
            "--ratio wants a number from 1 to 4.236, not \"4.3\"");
        // A variant of the list that the family lacks, as bundle refuses it.
        wrong("variant the family lacks", { "lato", "--variant", "500" },
            "Lato has no variant \"500\" (it has regular, 700, 700italic)");
        // The variant is known to the command, so the message names the family and lists what it
        // has, in place of the general hint given for "bogus".
        wrong("italic the family lacks", { "lora", "--variant", "italic" },
            "Lora has no variant \"italic\" (it has regular)");
        // Like "nan", this converts to a double in Qt. It is reported as no number, not as one out
        // of range.
        wrong("infinite letter spacing", { "lato", "--letter-spacing", "inf" },
            "--letter-spacing wants a number, not \"inf\"");
        // Numbers are read with a decimal point only, and the text is not cut at the comma to give
        // 1.
        wrong("decimal comma", { "lato", "--pairing", "Lora", "--title-line-spacing", "1,5" },
            "--title-line-spacing wants a number, not \"1,5\"");
        wrong("ratio zero", { "lato", "--pairing", "Lora", "--ratio", "0" },
            "--ratio wants a number from 1 to 4.236, not \"0\"");
        wrong("ratio a word", { "lato", "--pairing", "Lora", "--ratio", "golden" },
            "--ratio wants a number, not \"golden\"");
        wrong("weight a word", { "lato", "--pairing", "Lora", "--title-weight", "bold" },
            "--title-weight wants one of 100, 200, ... 900, not \"bold\"");
        // Equal to 700 in value, but a weight must be written as a plain whole number.
        wrong("weight with decimals", { "lato", "--pairing", "Lora", "--weight", "700.0" },
            "--weight wants one of 100, 200, ... 900, not \"700.0\"");
    }
    // Calls the command in this process with string-backed streams, which keeps the long table
    // fast. binaryCommandLine() repeats a few of its rows through the real program.
    void run()
    {
        QFETCH(QStringList, args);
        QFETCH(int, code);
        QFETCH(QString, out);
        QFETCH(QString, errStart);
        QString outText, errText;
        QTextStream outStream(&outText), errStream(&errText);
        QCOMPARE(runSnippetCommand(args, outStream, errStream), code);
        // Both streams are flushed before the strings are read, so the comparisons do not depend
        // on how the streams buffer.
        outStream.flush();
        errStream.flush();
        QCOMPARE(outText, out);
        // The empty case needs its own branch: every text starts with the empty string, so the
        // prefix check would let any unexpected message through.
        if (errStart.isEmpty()) {
            QCOMPARE(errText, QString());
        } else {
            QVERIFY2(errText.startsWith(errStart), qPrintable(errText));
            // A wrong call gets one line, without the usage text after it.
            QCOMPARE(errText.count(QLatin1Char('\n')), 1);
        }
    }

    // -h and --help anywhere in the line: the usage on stdout, even beside a wrong value.
    void help_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::newRow("--help") << QStringList { "--help" };
        QTest::newRow("-h") << QStringList { "-h" };
        // Everything here is valid, and still no snippet is printed: the help takes its place.
        QTest::newRow("after a method") << QStringList { "lato", "--variant", "700", "-h" };
        // Without --help this line would end with exit code 2, so the help must be looked for
        // before the values are checked.
        QTest::newRow("beside a wrong value") << QStringList { "lato", "--variant", "bogus", "--help" };
    }
    // Asks for exit code 0 and an empty stderr in every row, because help that was asked for is
    // not an error.
    void help()
    {
        QFETCH(QStringList, args);
        QString outText, errText;
        QTextStream outStream(&outText), errStream(&errText);
        QCOMPARE(runSnippetCommand(args, outStream, errStream), 0);
        outStream.flush();
        errStream.flush();
        QVERIFY2(outText.startsWith(QLatin1String("Usage: glyphwick snippet METHOD [options]\n")),
            qPrintable(outText));
        // Every option the command takes is explained.
        for (const char *option : { "--variant V", "--size S", "--letter-spacing L", "--line-spacing H",
                 "--pairing FAMILY", "--swapped", "--ratio R", "--weight W", "--italic", "--title-weight W",
                 "--title-italic", "--title-letter-spacing L", "--title-line-spacing H",
                 "--google-fonts VERSION", "--project DIR", "--catalogue FILE", "-h, --help" })
            QVERIFY2(outText.contains(QLatin1String(option)), option);
        QCOMPARE(errText, QString());
    }

    // The real binary, started with no display at all: what ends before a window (help, the
    // version, the snippet command and every wrong value) must not need one.
    void binaryCommandLine_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("out"); // what stdout starts with
        QTest::addColumn<bool>("wholeOut"); // stdout is exactly `out`
        QTest::addColumn<QString>("err"); // all of stderr
        // Taken from AppInfo, so the rows follow the version number without being edited.
        const QString version = QStringLiteral("Glyphwick %1\n").arg(AppInfo::appVersion());
        const QString usage = QStringLiteral("Usage: glyphwick [options]\n");
        const QString snippetUsage = QStringLiteral("Usage: glyphwick snippet METHOD [options]\n");
        // The started program does not share the path set in initTestCase(), so the snippet rows
        // that need an entry name the file themselves.
        const QString fixture = QStringLiteral(GLYPHWICK_TEST_DATA "/snippets/fontlist.json");

        // The help rows fix only the first line of stdout, which leaves the list of options free
        // to grow.
        QTest::newRow("--help") << QStringList { "--help" } << 0 << usage << false << "";
        QTest::newRow("-h") << QStringList { "-h" } << 0 << usage << false << "";
        // 1x1 is below the smallest size allowed, yet the help wins, as it does in the snippet
        // command.
        QTest::newRow("help beside a wrong value")
            << QStringList { "--size", "1x1", "--help" } << 0 << usage << false << "";
        QTest::newRow("--version") << QStringList { "--version" } << 0 << version << true << "";
        QTest::newRow("-v") << QStringList { "-v" } << 0 << version << true << "";
        QTest::newRow("snippet --help")
            << QStringList { "snippet", "--help" } << 0 << snippetUsage << false << "";
        QTest::newRow("snippet -h") << QStringList { "snippet", "-h" } << 0 << snippetUsage << false << "";

        // Stricter than the helper of the same name in run_data(): binaryCommandLine() compares
        // all of stderr with the line. wholeOut is true so that the empty `out` means a silent
        // stdout; as a mere prefix it would match anything.
        const auto wrong = [](const char *row, const QStringList &args, const QString &line) {
            QTest::newRow(row) << args << 2 << "" << true << line + "\n";
        };
        // The same message as from the direct call, so the program adds nothing before or after
        // it.
        wrong("snippet, empty pairing", { "snippet", "lato", "--catalogue", fixture, "--pairing", "" },
            "glyphwick snippet: --pairing wants a family name, not \"\"");
        wrong("snippet, variant outside the list",
            { "snippet", "lato", "--catalogue", fixture, "--variant", "bogus" },
            "glyphwick snippet: --variant wants one such as regular, 700 or 300italic, not \"bogus\"");
        // After the program's prefix comes the wording of Qt's command line parser, in which an
        // unknown option is named without its dashes.
        wrong("unknown option", { "--bogus" }, "glyphwick: Unknown option 'bogus'.");
        wrong("missing value", { "--screenshot" }, "glyphwick: Missing value after '--screenshot'.");
        // Only the word "snippet" in front leads to the command; a bare method name is not guessed
        // to be one.
        wrong("stray argument", { "lato" }, "glyphwick: unexpected argument \"lato\" (see glyphwick --help)");
        wrong("size without height", { "--size", "420" },
            "glyphwick: --size wants WxH from 100x100 to 10000x10000, e.g. 420x800, not \"420\"");
        // One pixel under the smallest width, with a height that is allowed: each side is checked
        // by itself.
        wrong("size too small", { "--size", "99x800" },
            "glyphwick: --size wants WxH from 100x100 to 10000x10000, e.g. 420x800, not \"99x800\"");
        wrong("size not a number", { "--size", "wide" },
            "glyphwick: --size wants WxH from 100x100 to 10000x10000, e.g. 420x800, not \"wide\"");
        // Case matters: "dark" is accepted further down.
        wrong("theme", { "--theme", "Dark" }, "glyphwick: --theme wants light or dark, not \"Dark\"");
        // A missing scheme is not filled in with http.
        wrong("font base without a scheme", { "--font-base", "127.0.0.1:8000" },
            "glyphwick: --font-base wants an http or https URL, not \"127.0.0.1:8000\"");
        wrong("service base of another scheme", { "--service-base", "ftp://127.0.0.1/" },
            "glyphwick: --service-base wants an http or https URL, not \"ftp://127.0.0.1/\"");
        // An empty value is refused here too; it does not stand for the default folder.
        wrong("empty config folder", { "--config-dir", "" },
            "glyphwick: --config-dir wants a folder, not \"\"");
        wrong("empty screenshot file", { "--screenshot", "" },
            "glyphwick: --screenshot wants a file name, not \"\"");
        // The list of pages that closes the message, shared by the two rows below. It is compared
        // word for word, so a page added to the program's message has to be added here as well.
        const QString pages = QStringLiteral(
            " (main, favorites, comparison, settings, edit-example-text, search=TEXT, filter=category:NAME, "
            "filter=script:NAME, filter=designer:NAME, filter=styles:any|4+|8+|12+|variable|italics|covers "
            "(several joined with \",\"), sheet=METHOD, detail=METHOD[,expanded])");
        // The whole argument is quoted, not just the part before the equals sign.
        wrong("unknown page", { "--page", "detials=roboto" },
            "glyphwick: --page: no page \"detials=roboto\"" + pages);
        wrong("filter of no kind", { "--page", "filter=weight:700" },
            "glyphwick: --page: no page \"filter=weight:700\"" + pages);
        // The toolkit's own options are its to take; ours beside them are still checked.
        wrong("beside a toolkit option", { "-platform", "offscreen", "--theme", "blue" },
            "glyphwick: --theme wants light or dark, not \"blue\"");
        // Taken out by the toolkit itself, whichever it knows, with one dash or two.
        wrong("beside the toolkit's other options",
            { "-reverse", "--qwindowtitle", "A title", "-platformtheme", "none", "--theme", "blue" },
            "glyphwick: --theme wants light or dark, not \"blue\"");
        // One long option, not the short ones -b -o -g -u -s.
        wrong("a single-dash word", { "-bogus" }, "glyphwick: Unknown option 'bogus'.");
        // One line in spite of its length, ending in the only line break.
        const QString noDisplay
            = "glyphwick: no display found; run it under a desktop session, or render a picture with "
              "'glyphwick --screenshot FILE.png [--page PAGE] [--theme light|dark]'\n";
        // Both values pass their checks, so the program goes on to the display and fails there.
        // The code is 1 and not 2, since nothing on the command line was wrong.
        QTest::newRow("right values, no display")
            << QStringList { "--theme", "dark", "--size", "500x900" } << 1 << "" << true << noDisplay;
        // A screenshot renders offscreen, unless the toolkit is told to use a display.
        QTest::newRow("screenshot on xcb, no display") << QStringList { "-platform", "xcb", "--screenshot",
            "unwritten.png" } << 1 << "" << true << noDisplay;
    }
    // Rows for StartPage::parse() alone, without starting the program. A row's text is also its
    // name in the test report.
    void startPage_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("valid");
        // The kind travels as an int and startPage() casts the parsed one to match.
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("value");
        QTest::addColumn<bool>("expanded");
        // The defaults serve two groups: refused texts, for which kind, value and expanded are
        // never compared, and pages that carry no value.
        const auto row = [](const char *text, bool valid, StartPage::Kind kind = StartPage::Main,
                             const QString &value = {}, bool expanded = false) {
            QTest::newRow(text) << QString::fromUtf8(text) << valid << int(kind) << value << expanded;
        };
        row("main", true);
        row("favorites", true, StartPage::Favorites);
        row("edit-example-text", true, StartPage::EditExampleText);
        // An empty search is a page of its own, while an empty category, sheet or detail name is
        // refused in the rows further down.
        row("search=", true, StartPage::Search);
        // Only the first equals sign separates the page from its value, so a search text may
        // contain more of them.
        row("search=a=b", true, StartPage::Search, QStringLiteral("a=b"));
        row("filter=category:Sans Serif", true, StartPage::Category, QStringLiteral("Sans Serif"));
        row("filter=script:latin-ext", true, StartPage::Script, QStringLiteral("latin-ext"));
        // In the same way, only the first colon after "filter=" separates; the rest belongs to the
        // name.
        row("filter=designer:Name: With Colon", true, StartPage::Designer,
            QStringLiteral("Name: With Colon"));
        row("comparison", true, StartPage::Comparison);
        // Style filters leave the kind at Main, unlike the category, script and designer filters,
        // which have kinds of their own.
        row("filter=styles:8+", true);
        row("filter=styles:any", true);
        row("filter=variable,italics,covers", true);
        // Only certain steps exist: 8+ is accepted, 5+ is not, and the plus sign of 8+ cannot be
        // left out either.
        row("filter=styles:5+", false);
        row("filter=styles:8", false);
        // The comma announces another filter, and the empty one after it makes the whole text
        // invalid.
        row("filter=variable,", false);
        row("filter=Variable", false);
        row("sheet=roboto", true, StartPage::Sheet, QStringLiteral("roboto"));
        row("detail=roboto", true, StartPage::Detail, QStringLiteral("roboto"));
        // The suffix is split off the value: the method stays "roboto" and expanded becomes true.
        row("detail=roboto,expanded", true, StartPage::Detail, QStringLiteral("roboto"), true);
        row("", false);
        row("Main", false);
        // A page without a value refuses one; it does not drop it.
        row("main=1", false);
        row("filter=category:", false);
        row("filter=category", false);
        row("sheet=", false);
        // The suffix does not make up for a missing method.
        row("detail=,expanded", false);
        // The only word known after the comma is "expanded"; any other makes the page invalid and
        // is not taken as part of the method.
        row("detail=roboto,open", false);
    }
    // Also checks that style filters are kept exactly when the text is a filter that stays on the
    // main page: "filter=styles:8+" must keep some, "filter=category:Sans Serif" none.
    void startPage()
    {
        QFETCH(QString, text);
        QFETCH(bool, valid);
        QFETCH(int, kind);
        QFETCH(QString, value);
        QFETCH(bool, expanded);
        const std::optional<StartPage> page = StartPage::parse(text);
        QCOMPARE(page.has_value(), valid);
        // The optional is empty for a refused text, so nothing below may read through it.
        if (!valid)
            return;
        QCOMPARE(int(page->kind), kind);
        QCOMPARE(page->value, value);
        QCOMPARE(page->expanded, expanded);
        // The style filters stay on the home page, as given.
        QCOMPARE(page->styleFilters.isEmpty(),
            !text.startsWith(QLatin1String("filter=")) || kind != StartPage::Main);
        // "filter=" has 7 characters, so mid(7) is the list as typed. Joined again it must be
        // equal, which fixes the order of the filters as well as their text.
        if (!page->styleFilters.isEmpty())
            QCOMPARE(page->styleFilters.join(QLatin1Char(',')), text.mid(7));
    }

    // Starts the program once for each row. The variables naming a display or a service are
    // removed first, so the settings of whoever runs the tests cannot change the result.
    void binaryCommandLine()
    {
        QFETCH(QStringList, args);
        QFETCH(int, code);
        QFETCH(QString, out);
        QFETCH(bool, wholeOut);
        QFETCH(QString, err);
        QProcess p;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        for (const char *name : { "QT_QPA_PLATFORM", "DISPLAY", "WAYLAND_DISPLAY", "GLYPHWICK_FONT_BASE",
                 "GLYPHWICK_SERVICE_BASE" })
            env.remove(QString::fromLatin1(name));
        // As a desktop session gives it: the toolkit warns on a line of its own without one.
        QTemporaryDir runtime;
        // Qt also warns when this folder is open to others than its owner. Since stderr is
        // compared in full, such a warning would fail every row.
        QVERIFY(
            QFile::setPermissions(runtime.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
        env.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime.path());
        p.setProcessEnvironment(env);
        p.start(QStringLiteral(GLYPHWICK_BINARY), args);
        QVERIFY(p.waitForFinished(60000));
        const QString outText = QString::fromUtf8(p.readAllStandardOutput());
        QCOMPARE(QString::fromUtf8(p.readAllStandardError()), err);
        if (wholeOut)
            QCOMPARE(outText, out);
        else
            QVERIFY2(outText.startsWith(out), qPrintable(outText));
        // An exit code means something only after a normal exit, so this comes before the
        // comparison of the code.
        QCOMPARE(p.exitStatus(), QProcess::NormalExit);
        QCOMPARE(p.exitCode(), code);
    }

    // What the command prints is Dart source: the same bytes under every locale of the user,
    // the decimal-comma ones too, and the same reading of every number given to it.
    void binarySameUnderEveryLocale_data()
    {
        // The rows cover each kind of number the command reads or prints: sizes, ratio, spacings
        // and the heights computed from them.
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<int>("code");
        // Kept as raw bytes and compared without decoding, so that even a difference in encoding
        // would show.
        QTest::addColumn<QByteArray>("out");
        const auto row = [](const char *name, const QStringList &args, int code, const QByteArray &out) {
            QTest::newRow(name) << args << code << out;
        };
        row("family defaults", { "roboto" }, 0, "GoogleFonts.roboto(fontSize: 20.0, fontWeight: null);\n");
        // The double nearest to 23.45 is slightly smaller than 23.45, so one decimal gives 23.4.
        // The next row has a value that is exact in binary and goes up.
        row("size just below a half", { "roboto", "--size=23.45" }, 0,
            "GoogleFonts.roboto(fontSize: 23.4, fontWeight: null);\n");
        row("exact half", { "lato", "--size", "12.25", "--variant", "700" }, 0,
            "GoogleFonts.lato(fontSize: 12.3, fontWeight: FontWeight.w700);\n");
        // The height is 0.55 * 20 = 11. A locale with a decimal comma would spoil three numbers in
        // this one line if it had any effect.
        row("spacings and height",
            { "lato", "--variant", "700italic", "--letter-spacing", "-0.3", "--line-spacing", "0.55",
                "--size", "20" },
            0,
            "GoogleFonts.lato(fontSize: 20.0, fontWeight: FontWeight.w700, fontStyle: FontStyle.italic, "
            "letterSpacing: -0.3, height: 11.0/20.0);\n");
        // The title size is 23.45 * 1.618 = 37.94, printed as 37.9.
        row("pairing", { "lato", "--pairing", "Open Sans", "--title-weight", "700", "--size", "23.45" }, 0,
            "final titleStyle = GoogleFonts.openSans(fontSize: 37.9, fontWeight: FontWeight.w700);\n"
            "final textStyle = GoogleFonts.lato(fontSize: 23.4);\n");
        // The title size is 20 * 1.25 = 25. The same line spacing of 0.6 then gives 15 for the
        // title and 12 for the text.
        row("pairing with every number",
            { "lato", "--pairing", "Lora", "--ratio", "1.25", "--line-spacing", "0.6", "--title-line-spacing",
                "0.6", "--title-letter-spacing", "1.5" },
            0,
            "final titleStyle = GoogleFonts.lora(fontSize: 25.0, letterSpacing: 1.5, height: 15.0/25.0);\n"
            "final textStyle = GoogleFonts.lato(fontSize: 20.0, height: 12.0/20.0);\n");
        // Must fail under the decimal-comma locale as well, although the user's own notation would
        // make it a number there.
        row("a decimal comma is no number", { "lato", "--size", "23,45" }, 2, "");
        row("an exponent is", { "lato", "--size", "2.5e1" }, 0,
            "GoogleFonts.lato(fontSize: 25.0, fontWeight: null);\n");
    }
    // Runs the same arguments in three environments: the one the test was started in, plain C, and
    // one with a decimal comma. All three must agree on stdout, stderr and the exit code.
    void binarySameUnderEveryLocale()
    {
        QFETCH(QStringList, args);
        QFETCH(int, code);
        QFETCH(QByteArray, out);
        // Without a working comma locale the third run would prove nothing, so the test fails here
        // and does not quietly go on.
        QVERIFY2(m_commaLocale.error().isEmpty(), qPrintable(m_commaLocale.error()));
        QProcessEnvironment started = QProcessEnvironment::systemEnvironment();
        QProcessEnvironment plain = started;
        // LC_ALL overrides LANG and the other LC_ variables, so nothing else from the started
        // environment can bring a locale back.
        plain.insert(QStringLiteral("LC_ALL"), QStringLiteral("C"));
        const QList<std::pair<const char *, QProcessEnvironment>> environments { { "as started", started },
            { "C", plain }, { CommaLocale::name(), m_commaLocale.environment() } };
        QByteArray firstErr;
        for (const auto &[name, env] : environments) {
            QProcess p;
            p.setProcessEnvironment(env);
            p.start(QStringLiteral(GLYPHWICK_BINARY),
                QStringList { QStringLiteral("snippet"), QStringLiteral("--catalogue"),
                    QStringLiteral(GLYPHWICK_TEST_DATA "/snippets/fontlist.json") }
                    + args);
            QVERIFY2(p.waitForFinished(60000), name);
            const QByteArray outText = p.readAllStandardOutput();
            const QByteArray err = p.readAllStandardError();
            // Names the environment and shows both outputs, since the row name alone does not tell
            // which of the three runs failed.
            const QByteArray where = QByteArray(name) + ": " + outText + err;
            QVERIFY2(p.exitStatus() == QProcess::NormalExit && p.exitCode() == code, where);
            QVERIFY2(outText == out, where);
            // Success must be silent on stderr, and a refusal takes exactly one line.
            QVERIFY2(code == 0 ? err.isEmpty() : err.count('\n') == 1, where);
            // The first run sets the pattern for the others, so the wording of a message may not
            // change with the locale either.
            if (firstErr.isNull())
                firstErr = err;
            QVERIFY2(err == firstErr, where);
        }
    }

    // --help and the manual page name every option the program takes and the variables
    // it reads.
    void helpAndManualNameEverything()
    {
        // Takes the options from the program's own help and looks each one up in the manual, so an
        // option added to the program but not to the manual fails here.
        QProcess p;
        p.start(QStringLiteral(GLYPHWICK_BINARY), { QStringLiteral("--help") });
        QVERIFY(p.waitForFinished(60000));
        const QString help = QString::fromUtf8(p.readAllStandardOutput());
        QFile manFile(QStringLiteral(GLYPHWICK_TEST_DATA "/../../packaging/linux/glyphwick.1"));
        QVERIFY(manFile.open(QIODevice::ReadOnly));
        // The manual's source writes each dash of an option as "\-".
        const QString man
            = QString::fromUtf8(manFile.readAll()).replace(QLatin1String("\\-"), QLatin1String("-"));

        // Matches the lines of the option list: two blanks, perhaps a short form such as "-h, ",
        // then the long name, which is captured. The multiline option lets ^ match at each line;
        // options mentioned in running text are not picked up.
        static const QRegularExpression optionName(
            QStringLiteral("^  (?:-\\w, )?(--[a-z][a-z-]*)"), QRegularExpression::MultilineOption);
        QStringList options;
        for (auto it = optionName.globalMatch(help); it.hasNext();)
            options << it.next().captured(1);
        // These names must be found whatever the help looks like. Without them, a pattern that
        // matched nothing would leave the list empty and the loop below would pass with nothing
        // checked.
        for (const char *option : { "--help", "--version", "--screenshot", "--page", "--theme", "--size",
                 "--config-dir", "--cache-dir", "--catalogue", "--font-base", "--service-base" })
            QVERIFY2(options.contains(QLatin1String(option)), option);
        // std::as_const keeps the range loop from detaching the Qt list.
        for (const QString &option : std::as_const(options))
            QVERIFY2(man.contains(option), qPrintable(option + QStringLiteral(" not in the manual")));
        for (const char *page : { "main", "favorites", "comparison", "settings", "edit-example-text",
                 "search=TEXT", "filter=styles:any|4+|8+|12+|variable|italics|covers", "filter=category:NAME",
                 "filter=script:NAME", "filter=designer:NAME", "sheet=METHOD", "detail=METHOD[,expanded]" }) {
            // simplified() turns each line break and its indentation into one blank, so a page
            // list wrapped over several lines can still be searched.
            QVERIFY2(QString(help).simplified().contains(QLatin1String(page)), page);
            QVERIFY2(QString(man).simplified().contains(QLatin1String(page)), page);
        }
        // Both texts are searched as they are here, because a variable name holds no blank at
        // which a line could wrap.
        for (const char *variable : { "GLYPHWICK_FONT_BASE", "GLYPHWICK_SERVICE_BASE", "QT_QPA_PLATFORM",
                 "DISPLAY", "WAYLAND_DISPLAY", "QSG_RENDER_LOOP", "GLYPHWICK_STARTUP_OVERLAP",
                 "QT_LOGGING_RULES", "QT_MESSAGE_PATTERN", "XDG_CONFIG_HOME", "XDG_CACHE_HOME" }) {
            QVERIFY2(help.contains(QLatin1String(variable)), variable);
            QVERIFY2(man.contains(QLatin1String(variable)), variable);
        }
    }

    // The real binary with no display at all: it must not try to open a window.
    void binaryWithoutDisplay()
    {
        // One QProcess serves both runs. It keeps the environment set on it, so the second run has
        // no display either.
        QProcess p;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        for (const char *name : { "QT_QPA_PLATFORM", "DISPLAY", "WAYLAND_DISPLAY" })
            env.remove(QString::fromLatin1(name));
        p.setProcessEnvironment(env);
        p.start(QStringLiteral(GLYPHWICK_BINARY),
            { QStringLiteral("snippet"), QStringLiteral("lato"), QStringLiteral("--catalogue"),
                QStringLiteral(GLYPHWICK_TEST_DATA "/snippets/fontlist.json"), QStringLiteral("--variant"),
                QStringLiteral("700") });
        QVERIFY(p.waitForFinished(60000));
        QCOMPARE(p.exitCode(), 0);
        // Compared as bytes and in full, so a toolkit message on stdout would show.
        QCOMPARE(p.readAllStandardOutput(),
            QByteArray("GoogleFonts.lato(fontSize: 20.0, fontWeight: FontWeight.w700);\n"));
        QCOMPARE(p.readAllStandardError(), QByteArray());

        // No --catalogue this time, so the method is looked up in whatever catalogue the program
        // uses by itself. The refusal must still be a single line with exit code 2.
        p.start(QStringLiteral(GLYPHWICK_BINARY), { QStringLiteral("snippet"), QStringLiteral("notAFont") });
        QVERIFY(p.waitForFinished(60000));
        QCOMPARE(p.exitCode(), 2);
        QCOMPARE(p.readAllStandardOutput(), QByteArray());
        QCOMPARE(p.readAllStandardError().count('\n'), 1);
    }

private:
    // Built once with the test object, before the first test, and shared by all rows of the locale
    // test, which only read its environment.
    const CommaLocale m_commaLocale;
};

// No GUI application is created in the test process: the direct calls need none, and the program
// under test is started as a process of its own.
QTEST_GUILESS_MAIN(TestSnippetCommand)
#include "tst_snippet_command.moc"
