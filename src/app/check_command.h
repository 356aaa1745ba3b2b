#pragma once

#include <QStringList>

#include <optional>

class QTextStream;

// `glyphwick check --project DIR`: lists what the project's Dart code asks of google_fonts that
// its release cannot give (ProjectCheck). `args` are the words after "check". Returns the exit
// code: 0 clean (also after -h/--help), 1 findings, 2 a wrong argument or a project that
// cannot be read.
int runCheckCommand(const QStringList &args, QTextStream &out, QTextStream &err);

// The hook at the top of main(): nothing unless argv[1] is "check".
std::optional<int> maybeRunCheckCommand(int argc, char **argv);
