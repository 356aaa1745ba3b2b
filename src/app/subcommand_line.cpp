/*
 * Turns a subcommand's words into either its one METHOD or an exit status: parseMethod() sends
 * each wrong line through failure(), which prints one line and gives 2.
 */
#include "app/subcommand_line.h"

QCommandLineOption SubcommandLine::valued(const char *name, const char *valueName)
{
    return QCommandLineOption(QString::fromLatin1(name), QString(), QString::fromLatin1(valueName));
}

int SubcommandLine::failure(QTextStream &err, const char *name, const QString &message)
{
    err << "glyphwick " << name << ": " << message << Qt::endl;
    return 2;
}

std::variant<int, QString> SubcommandLine::parseMethod(QCommandLineParser &parser, const QStringList &args,
    const char *name, const char *usage, const char *example, QTextStream &out, QTextStream &err)
{
    parser.addOption(QCommandLineOption(QStringList { QStringLiteral("h"), QStringLiteral("help") }));
    // QCommandLineParser skips the first word as the program name.
    const bool parsed = parser.parse(QStringList { QStringLiteral("glyphwick") } + args);
    // Help is looked at before the parse result, so a line with --help and an unknown option still
    // prints the usage and gives 0.
    if (parser.isSet(QStringLiteral("help"))) {
        out << usage;
        out.flush();
        return 0;
    }
    if (!parsed)
        return failure(err, name, parser.errorText());
    // No METHOD and two METHODs both end here, so constFirst() below has an element to return.
    if (parser.positionalArguments().size() != 1)
        return failure(err, name, QStringLiteral("wants exactly one METHOD, e.g. ") + QLatin1String(example));
    return parser.positionalArguments().constFirst();
}
