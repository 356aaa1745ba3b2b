#pragma once

#include <QStringList>

#include <optional>

class QTextStream;

// `glyphwick bundle METHOD --into PROJECT_DIR ...`: puts a family's files, its licence and
// the pubspec.yaml entry into a Flutter project (FlutterBundler) and prints what it did and
// the Dart lines to paste. `args` are the words after "bundle". Needs a QGuiApplication: the
// fetched files are checked by Qt's font database, as for drawing. Returns the exit code:
// 0 done (also after -h/--help), 1 the catalogue cannot be read, 2 a wrong argument or a
// run that failed, 3 the files are written but pubspec.yaml has to be edited by hand.
int runBundleCommand(const QStringList &args, QTextStream &out, QTextStream &err);

// The hook at the top of main(): nothing unless argv[1] is "bundle"; then runs the command
// without a window (offscreen unless QT_QPA_PLATFORM says otherwise) and gives its exit code.
std::optional<int> maybeRunBundleCommand(int argc, char **argv);
