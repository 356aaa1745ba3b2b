/*
 * Turns the command line of "glyphwick snippet" into the text style snippet for one catalogue
 * entry, without opening a window. Work goes in two stages. First the options are parsed and
 * range-checked, which needs no catalogue, and the accepted values are stored in a closure,
 * makeText. Then the catalogue is loaded, METHOD and the chosen variant or pairing family are
 * checked against it, and only if they hold does makeText run and its result go to the output
 * stream. The closure also fills the list of families it used, which decides whether a note about
 * the google_fonts release follows and the exit code becomes 4.
 */
#include "app/snippet_command.h"

#include "app/subcommand_line.h"
#include "model/catalogue.h"
#include "model/font_properties.h"
#include "model/vocabularies.h"
#include "presentation/detail_bar_rules.h"
#include "presentation/flutter_bundler.h"
#include "presentation/google_fonts_target.h"
#include "presentation/snippets.h"
#include "util/method_name.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QEventLoop>
#include <QTextStream>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>

namespace {
// Carries a message from the option readers to the one catch in runSnippetCommand, which prints it
// through fail(). Nothing else catches it, so it may be thrown only while the options are read,
// not from makeText or the catalogue callback, which run after that try block has ended.
struct UsageError
{
    QString message;
};

// The defaults and limits are plain text here. The fallbacks passed to number(), the 400 in
// weight() and the ranges below have to be changed together with it.
const char usage[] = R"(Usage: glyphwick snippet METHOD [options]
Prints the text style that a copy button copies, for the catalogue entry METHOD (e.g. lato).

Family card and variant line:
  --variant V                 one of the family's: regular, italic, 100 to 900 in hundreds
                              (400 is regular), or such a number followed by italic, e.g.
                              700italic (default: none, as on the family card)
  --size S                    font size, 10 to 50 (default 20)
  --letter-spacing L          -3 to 10 (default 0, none)
  --line-spacing H            line height over font size, 0.5 to 3 (default 0.5, the
                              font's own)

Pairing card, METHOD with the family FAMILY:
  --pairing FAMILY            a catalogue family or one of METHOD's pairings; prints the
                              title line, then the body line
  --swapped                   METHOD's family is the title and FAMILY the body
  --ratio R                   title size over body size, 1 to 4.236 (default 1.618)
  --weight W, --italic        the body's weight, 100 to 900 in hundreds (default 400)
  --title-weight W, --title-italic
  --title-letter-spacing L, --title-line-spacing H
                              the title's; --size, --letter-spacing and --line-spacing
                              are the body's

Which google_fonts release the code is for (default: the newest this program knows):
  --google-fonts VERSION      that release, e.g. 6.3.3
  --project DIR               the release in the pubspec.lock of the Flutter project DIR
  A family the release lacks is written as TextStyle(fontFamily: '...', ...), which works
  once the family is bundled as an app font (glyphwick bundle --project DIR does it).

  --catalogue FILE            read this catalogue file instead of the shipped one
  -h, --help                  print this text

Exit status: 0 printed, 1 the catalogue cannot be read, 2 a wrong argument,
4 printed with a family the release lacks as an app font (one line on stderr says which).
)";

// What the window's sliders allow; a value outside it is a typing error, not a style.
struct Range
{
    double min;
    double max;
};
constexpr Range anyFontSize { DetailBar::minFontSize, DetailBar::maxFontSize };
constexpr Range anyLetterSpacing { DetailBar::minLetterSpacing, DetailBar::maxLetterSpacing };
constexpr Range anyLineSpacing { DetailBar::minLineSpacing, DetailBar::maxLineSpacing };
// The window shows the last ratio step as 4.236, a little above it: that text is taken too.
constexpr Range anyRatio { DetailBar::minRatio, 4.236 };

double number(const QCommandLineParser &parser, const QString &name, double fallback, Range range)
{
    if (!parser.isSet(name))
        return fallback;
    const QString text = parser.value(name);
    bool ok = false;
    const double v = text.toDouble(&ok);
    if (!ok || !std::isfinite(v))
        throw UsageError { QStringLiteral("--%1 wants a number, not \"%2\"").arg(name, text) };
    if (v < range.min || v > range.max)
        throw UsageError { QStringLiteral("--%1 wants a number from %2 to %3, not \"%4\"")
                               .arg(name, QString::number(range.min), QString::number(range.max), text) };
    return v;
}

// Gives an empty string when --variant is absent. Given text is compared only with the list of
// variant names in general; whether the family has that style is known once the catalogue is
// loaded, and is checked there.
QString variant(const QCommandLineParser &parser)
{
    const QString text = parser.value(QStringLiteral("variant"));
    if (!parser.isSet(QStringLiteral("variant")) || variantsList().contains(text))
        return text;
    throw UsageError {
        QStringLiteral("--variant wants one such as regular, 700 or 300italic, not \"%1\"").arg(text)
    };
}

// A pairing card's family: one of the entry's suggested pairings, or the base font, which
// may be any family of the catalogue.
bool isPairingFamily(const FontInfoList &list, const FontInfo &entry, const QString &family)
{
    if (entry.pairingsOrEmpty().contains(family))
        return true;
    // The comparison is exact, including case and surrounding spaces.
    return std::any_of(
        list->cbegin(), list->cend(), [&](const FontInfo &info) { return info.name == family; });
}

// Only whole hundreds pass: 650 leaves 50 after division by 100 and is refused, as is "400.0",
// which toInt() does not parse.
int weight(const QCommandLineParser &parser, const QString &name)
{
    if (!parser.isSet(name))
        return 400;
    const QString text = parser.value(name);
    bool ok = false;
    const int w = text.toInt(&ok, 10);
    if (!ok || w < DetailBar::minWeight || w > DetailBar::maxWeight || w % 100 != 0)
        throw UsageError {
            QStringLiteral("--%1 wants one of 100, 200, ... 900, not \"%2\"").arg(name, text)
        };
    return w;
}

// Options refused without --pairing. The size, letter-spacing and line-spacing options are left
// out because both forms use them. A new pairing option belongs here too, or the variant form
// would ignore it without a word.
const QStringList pairingOnly { QStringLiteral("swapped"), QStringLiteral("ratio"), QStringLiteral("weight"),
    QStringLiteral("italic"), QStringLiteral("title-weight"), QStringLiteral("title-italic"),
    QStringLiteral("title-letter-spacing"), QStringLiteral("title-line-spacing") };
} // namespace

int runSnippetCommand(const QStringList &args, QTextStream &out, QTextStream &err)
{
    using SubcommandLine::valued;
    QCommandLineParser parser;
    parser.addOptions({ valued("variant", "V"), valued("size", "S"), valued("letter-spacing", "L"),
        valued("line-spacing", "H"), valued("pairing", "FAMILY"),
        QCommandLineOption(QStringLiteral("swapped")), valued("ratio", "R"), valued("weight", "W"),
        QCommandLineOption(QStringLiteral("italic")), valued("title-weight", "W"),
        QCommandLineOption(QStringLiteral("title-italic")), valued("title-letter-spacing", "L"),
        valued("title-line-spacing", "H"), valued("catalogue", "FILE"), valued("google-fonts", "VERSION"),
        valued("project", "DIR") });
    const auto line = SubcommandLine::parseMethod(
        parser, args, "snippet", usage, "glyphwick snippet lato --variant 700", out, err);
    // An int means the run ends here with that exit code; otherwise the result holds METHOD.
    if (const int *code = std::get_if<int>(&line))
        return *code;
    const QString method = std::get<QString>(line);
    const auto fail
        = [&err](const QString &message) { return SubcommandLine::failure(err, "snippet", message); };
    const bool pairing = parser.isSet(QStringLiteral("pairing"));
    const QString pairingFamily = parser.value(QStringLiteral("pairing"));

    QString chosenVariant;
    const auto target = TargetRelease::resolve(
        parser.value(QStringLiteral("google-fonts")), parser.value(QStringLiteral("project")));
    if (const QString *problem = std::get_if<QString>(&target))
        return fail(*problem);
    const QString release = std::get<TargetRelease>(target).release;
    // Built once the catalogue, which names each method's family, has been read.
    std::function<QString()> makeText;
    QList<SnippetFamily> families;
    try {
        // Read before the two forms part, as both use them; with --pairing the spacings become the
        // body's.
        const double size = number(parser, QStringLiteral("size"), 20.0, anyFontSize);
        const double letterSpacing = number(parser, QStringLiteral("letter-spacing"), 0.0, anyLetterSpacing);
        const double lineSpacing = number(
            parser, QStringLiteral("line-spacing"), FontProperties::neutralLineSpacing, anyLineSpacing);
        if (pairing) {
            if (parser.isSet(QStringLiteral("variant")))
                throw UsageError { QStringLiteral("--variant does not go with --pairing") };
            if (pairingFamily.trimmed().isEmpty())
                throw UsageError {
                    QStringLiteral("--pairing wants a family name, not \"%1\"").arg(pairingFamily)
                };
            // Braced values are evaluated left to right, so of several wrong title options the
            // first in this order is reported.
            const PairingFontValues title { weight(parser, QStringLiteral("title-weight")),
                parser.isSet(QStringLiteral("title-italic")),
                number(parser, QStringLiteral("title-letter-spacing"), 0.0, anyLetterSpacing),
                number(parser, QStringLiteral("title-line-spacing"), FontProperties::neutralLineSpacing,
                    anyLineSpacing) };
            const PairingFontValues body { weight(parser, QStringLiteral("weight")),
                parser.isSet(QStringLiteral("italic")), letterSpacing, lineSpacing };
            const double ratio = number(parser, QStringLiteral("ratio"), 1.618, anyRatio);
            const bool swapped = parser.isSet(QStringLiteral("swapped"));
            // Everything but families is copied, since this block's locals are gone when the
            // closure runs. families is shared because the catalogue callback reads it afterwards.
            makeText = [=, &families] {
                const SnippetFamily entry = SnippetFamily::inRelease(method, familyOfMethod(method), release);
                // The method name is derived from the family name rather than looked up: a
                // suggested pairing need not be in the catalogue.
                const SnippetFamily other
                    = SnippetFamily::inRelease(familyToMethodName(pairingFamily), pairingFamily, release);
                // Title first, as the printed lines and their note name them.
                families
                    = swapped ? QList<SnippetFamily> { entry, other } : QList<SnippetFamily> { other, entry };
                // The entry stays first whichever role it has; the swapped flag tells the builder.
                // For lato with --pairing Roboto, Roboto is the title and Lato the body, and
                // --swapped reverses that.
                return pairingSnippet(entry, other, swapped, size, ratio, title, body);
            };
        } else {
            for (const QString &name : pairingOnly) {
                if (parser.isSet(name))
                    throw UsageError { QStringLiteral("--%1 goes only with --pairing FAMILY").arg(name) };
            }
            // Set before the closure is made, because the closure copies it. The outer variable is
            // read again in the catalogue callback.
            chosenVariant = variant(parser);
            makeText = [=, &families] {
                families = { SnippetFamily::inRelease(method, familyOfMethod(method), release) };
                return variantSnippet(families.at(0), size, chosenVariant, letterSpacing, lineSpacing);
            };
        }
    } catch (const UsageError &e) {
        return fail(e.message);
    }

    if (parser.isSet(QStringLiteral("catalogue")))
        Catalogue::setSourcePath(parser.value(QStringLiteral("catalogue")));
    // The same loader as the pages, so METHOD is checked against what the program offers.
    int code = -1;
    // The code stays at -1 until the callback has answered.
    QEventLoop loop;
    // The order of the checks matters: the list must exist before METHOD is looked up, and METHOD
    // must be known before its variants or pairings are asked for. The callback uses this
    // function's locals by reference, so the function must not return before it has run.
    Catalogue::instance().getFontList(&loop, [&](const FontInfoList &list, const QString &error) {
        if (!list) {
            err << "glyphwick snippet: cannot load the catalogue: " << error << Qt::endl;
            code = 1;
        } else if (!Catalogue::instance().contains(method)) {
            code = fail(QStringLiteral("no catalogue entry with method \"%1\"").arg(method));
        } else if (const QStringList available
                   = FlutterBundler::availableVariants(Catalogue::instance().fontInfo(method));
                   !pairing && !chosenVariant.isEmpty() && !available.contains(chosenVariant)) {
            // As bundle says it: a snippet for a style the family lacks draws another face.
            code = fail(QStringLiteral("%1 has no variant \"%2\" (it has %3)")
                            .arg(Catalogue::instance().fontInfo(method).nameOrEmpty(), chosenVariant,
                                available.join(QStringLiteral(", "))));
        } else if (pairing && !isPairingFamily(list, Catalogue::instance().fontInfo(method), pairingFamily)) {
            code = fail(
                QStringLiteral("--pairing wants a catalogue family or one of %1's pairings, not \"%2\"")
                    .arg(method, pairingFamily));
        } else {
            // makeText() also fills families, so it has to run before the loop below.
            out << makeText() << '\n';
            // Flushed before anything goes to err, so that on a shared terminal the snippet comes
            // ahead of the note.
            out.flush();
            code = 0;
            QStringList missing;
            for (const SnippetFamily &f : families) {
                // A family paired with itself is in the list twice but named once, which also
                // keeps the "is" or "are" below right.
                if (!f.missingFrom.isEmpty() && !missing.contains(f.name))
                    missing.append(f.name);
            }
            if (!missing.isEmpty()) {
                err << "glyphwick snippet: " << missing.join(QLatin1String(" and "))
                    << (missing.size() == 1 ? " is" : " are") << " not in google_fonts " << release
                    << "; printed a TextStyle for an app font instead" << Qt::endl;
                code = 4;
            }
        }
        loop.quit();
    });
    // The callback may already have run inside getFontList(). Its quit() then had no running loop
    // to end, and entering the loop now would wait forever.
    if (code < 0)
        loop.exec();
    return code;
}

std::optional<int> maybeRunSnippetCommand(int argc, char **argv)
{
    if (argc < 2 || qstrcmp(argv[1], "snippet") != 0)
        return std::nullopt;
    // Has to exist before arguments() is called and before the command's event loop runs.
    QCoreApplication app(argc, argv);
    // Drops the program's name and "snippet": "glyphwick snippet lato --size 24" leaves lato,
    // --size and 24.
    QStringList args = QCoreApplication::arguments().mid(2);
    QTextStream out(stdout);
    QTextStream err(stderr);
    return runSnippetCommand(args, out, err);
}
