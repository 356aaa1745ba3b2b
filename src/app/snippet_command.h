#pragma once

#include <QStringList>

#include <optional>

class QTextStream;

// `glyphwick snippet METHOD ...`: prints the snippet that the copy buttons would copy, from
// the same builders. `args` are the words after "snippet". Needs a QCoreApplication (the
// catalogue completes on its event loop). Returns the exit code: 0 (also after -h/--help,
// with the usage on `out`), 1 when the catalogue cannot be read, 2 for a usage error (one
// line on `err`).
int runSnippetCommand(const QStringList &args, QTextStream &out, QTextStream &err);

// The hook at the top of main(): nothing unless argv[1] is "snippet"; then runs the command
// under its own QCoreApplication, with no window, and gives its exit code.
std::optional<int> maybeRunSnippetCommand(int argc, char **argv);
