#include "app/subcommand_line.h"

QCommandLineOption SubcommandLine::valued(const char *name, const char *valueName)
{
    return QCommandLineOption(QString::fromLatin1(name), QString(), QString::fromLatin1(valueName));
}

std::variant<int, QString> SubcommandLine::parseMethod(QCommandLineParser &parser, const QStringList &args,
    const char *name, const char *usage, const char *example, QTextStream &out, QTextStream &err)
{
    parser.addOption(QCommandLineOption(QStringList { QStringLiteral("h"), QStringLiteral("help") }));
    // QCommandLineParser skips the first word as the program name.
    const bool parsed = parser.parse(QStringList { QStringLiteral("glyphwick") } + args);
    if (parser.isSet(QStringLiteral("help"))) {
        out << usage;
        out.flush();
        return 0;
    }
    QString wrong;
    if (!parsed)
        wrong = parser.errorText();
    else if (parser.positionalArguments().size() != 1)
        wrong = QStringLiteral("wants exactly one METHOD, e.g. ") + QLatin1String(example);
    if (wrong.isEmpty())
        return parser.positionalArguments().constFirst();
    err << "glyphwick " << name << ": " << wrong << Qt::endl;
    return 2;
}
