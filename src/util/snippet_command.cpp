/*
 * Reads the words after "snippet", builds the text from them, then loads the catalogue and prints
 * the text if METHOD is listed there. Bad option values travel as exceptions from the two option
 * readers to runSnippetCommand, which turns them into a message and exit code 2; 1 means that the
 * catalogue did not load, 0 that the snippet was printed. maybeRunSnippetCommand decides whether
 * the process runs as this command at all, and sets up the application object and the streams for
 * it.
 */
#include "snippet_command.h"

#include "catalogue.h"
#include "method_name.h"
#include "snippets.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QEventLoop>
#include <QTextStream>

#include <cmath>
#include <cstdio>

namespace {
// Thrown by the option readers and caught in runSnippetCommand, so that a reader can return a
// plain value.
struct UsageError
{
    QString message;
};

double number(const QCommandLineParser &parser, const QString &name, double fallback)
{
    if (!parser.isSet(name))
        return fallback;
    const QString text = parser.value(name);
    bool ok = false;
    const double v = text.toDouble(&ok);
    if (!ok || !std::isfinite(v))
        throw UsageError { QStringLiteral("--%1 wants a number, not \"%2\"").arg(name, text) };
    return v;
}

int weight(const QCommandLineParser &parser, const QString &name)
{
    if (!parser.isSet(name))
        return 400;
    const QString text = parser.value(name);
    bool ok = false;
    const int w = text.toInt(&ok, 10);
    // Only whole hundreds pass: 450 is refused because 450 % 100 is 50.
    if (!ok || w < 100 || w > 900 || w % 100 != 0)
        throw UsageError {
            QStringLiteral("--%1 wants one of 100, 200, ... 900, not \"%2\"").arg(name, text)
        };
    return w;
}

// Searched in this order, so the message names the first match here, not the first on the command
// line: "--weight 700 --ratio 2" is refused for --ratio.
const QStringList pairingOnly { QStringLiteral("swapped"), QStringLiteral("ratio"), QStringLiteral("weight"),
    QStringLiteral("italic"), QStringLiteral("title-weight"), QStringLiteral("title-italic"),
    QStringLiteral("title-letter-spacing"), QStringLiteral("title-line-spacing") };
} // namespace

int runSnippetCommand(const QStringList &args, QTextStream &out, QTextStream &err)
{
    // The value name is what makes QCommandLineOption expect a value; the options built without
    // one are plain switches.
    const auto valued = [](const char *name, const char *valueName) {
        return QCommandLineOption(QString::fromLatin1(name), QString(), QString::fromLatin1(valueName));
    };
    QCommandLineParser parser;
    parser.addOptions({ valued("variant", "V"), valued("size", "S"), valued("letter-spacing", "L"),
        valued("line-spacing", "H"), valued("pairing", "FAMILY"),
        QCommandLineOption(QStringLiteral("swapped")), valued("ratio", "R"), valued("weight", "W"),
        QCommandLineOption(QStringLiteral("italic")), valued("title-weight", "W"),
        QCommandLineOption(QStringLiteral("title-italic")), valued("title-letter-spacing", "L"),
        valued("title-line-spacing", "H"), valued("catalogue", "FILE") });
    const auto fail = [&err](const QString &message) {
        err << "glyphwick snippet: " << message << Qt::endl;
        return 2;
    };
    // QCommandLineParser skips the first word as the program name.
    if (!parser.parse(QStringList { QStringLiteral("glyphwick") } + args))
        return fail(parser.errorText());
    const QStringList positional = parser.positionalArguments();
    if (positional.size() != 1)
        return fail(QStringLiteral("wants exactly one METHOD, e.g. glyphwick snippet lato --variant 700"));
    const QString method = positional.constFirst();
    const bool pairing = parser.isSet(QStringLiteral("pairing"));

    // Built before the catalogue loads, so a bad option is reported without that wait.
    QString text;
    try {
        const double size = number(parser, QStringLiteral("size"), 20.0);
        // Read in both modes; with --pairing these two spacings go to the body font, while the
        // title has options of its own.
        const double letterSpacing = number(parser, QStringLiteral("letter-spacing"), 0.0);
        const double lineSpacing = number(parser, QStringLiteral("line-spacing"), 0.5);
        if (pairing) {
            if (parser.isSet(QStringLiteral("variant")))
                throw UsageError { QStringLiteral("--variant does not go with --pairing") };
            const PairingFontValues title { weight(parser, QStringLiteral("title-weight")),
                parser.isSet(QStringLiteral("title-italic")),
                number(parser, QStringLiteral("title-letter-spacing"), 0.0),
                number(parser, QStringLiteral("title-line-spacing"), 0.5) };
            const PairingFontValues body { weight(parser, QStringLiteral("weight")),
                parser.isSet(QStringLiteral("italic")), letterSpacing, lineSpacing };
            const double ratio = number(parser, QStringLiteral("ratio"), 1.618);
            // METHOD is already a method name, but --pairing takes a family, so "Open Sans" has to
            // become "openSans" first.
            text = pairingSnippet(method, familyToMethodName(parser.value(QStringLiteral("pairing"))),
                parser.isSet(QStringLiteral("swapped")), size, ratio, title, body);
        } else {
            for (const QString &name : pairingOnly) {
                if (parser.isSet(name))
                    throw UsageError { QStringLiteral("--%1 goes only with --pairing FAMILY").arg(name) };
            }
            text = variantSnippet(
                method, size, parser.value(QStringLiteral("variant")), letterSpacing, lineSpacing);
        }
    } catch (const UsageError &e) {
        return fail(e.message);
    }

    if (parser.isSet(QStringLiteral("catalogue")))
        Catalogue::setSourcePath(parser.value(QStringLiteral("catalogue")));
    // The same loader as the pages, so METHOD is checked against what the program offers.
    int code = -1;
    // The loop is the callback's context and outlives the wait, as do the locals that the callback
    // captures by reference.
    QEventLoop loop;
    Catalogue::instance().getFontList(&loop, [&](const FontInfoList &list, const QString &error) {
        if (!list) {
            err << "glyphwick snippet: cannot load the catalogue: " << error << Qt::endl;
            code = 1;
        } else if (!Catalogue::instance().contains(method)) {
            code = fail(QStringLiteral("no catalogue entry with method \"%1\"").arg(method));
        } else {
            out << text << '\n';
            out.flush();
            code = 0;
        }
        loop.quit();
    });
    // If the callback has already run, its quit() came before exec() and had no effect; entering
    // the loop now would wait for a second one.
    if (code < 0)
        loop.exec();
    return code;
}

std::optional<int> maybeRunSnippetCommand(int argc, char **argv)
{
    // Returns before an application object exists, so the caller can still create its own.
    if (argc < 2 || qstrcmp(argv[1], "snippet") != 0)
        return std::nullopt;
    QCoreApplication app(argc, argv);
    // Drops the program name and "snippet".
    QStringList args = QCoreApplication::arguments().mid(2);
    QTextStream out(stdout);
    QTextStream err(stderr);
    return runSnippetCommand(args, out, err);
}
