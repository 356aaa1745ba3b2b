#pragma once

#include <QCommandLineOption>
#include <QCommandLineParser>
#include <QString>
#include <QStringList>
#include <QTextStream>

#include <variant>

// What the subcommands that work on one family share: options with a value, help, and one
// METHOD on the line.
namespace SubcommandLine {

QCommandLineOption valued(const char *name, const char *valueName);

// "glyphwick NAME: message" on `err`; the exit status of a wrong line or a failed run, 2.
int failure(QTextStream &err, const char *name, const QString &message);

// Parses `args` (the words after "glyphwick NAME") with `parser`, which holds the
// subcommand's options besides -h/--help. Help asked for: `usage` on `out` and 0, whatever
// else the line holds. A wrong line: "glyphwick NAME: ..." on `err` and 2; `example` shows a
// right one. Else the METHOD.
std::variant<int, QString> parseMethod(QCommandLineParser &parser, const QStringList &args, const char *name,
    const char *usage, const char *example, QTextStream &out, QTextStream &err);

} // namespace SubcommandLine
