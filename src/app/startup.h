#pragma once

#include "app/command_line.h"

class QQmlApplicationEngine;
class QQuickWindow;
class SingleInstance;

// The start-up steps main() takes, in this order.
namespace Startup {

// The lines of the program's own logging categories (glyphwick.model, ...) read on the
// debug console as bare messages, as before there were categories; Qt's own lines keep
// their prefixes. A QT_MESSAGE_PATTERN the user set is left to decide.
void plainOwnLogLines();
// Before the application object, which would abort without one: true when the window's
// platform plugin needs a display server and none is named. A screenshot run renders
// offscreen unless QT_QPA_PLATFORM says otherwise.
bool displayMissing(int argc, char **argv);
// The one line on stderr for a run that wanted a window without a display; its exit code.
int reportMissingDisplay();
// Before the application object: the window draws on its own thread (Qt's basic render loop)
// unless QSG_RENDER_LOOP says otherwise.
void drawOnWindowThread();
// Before the QML engine: where preferences, fonts and images live, the services' hosts, the
// first theme; fontconfig starts reading its configuration.
void applyOptions(const Options &options);
// The folder whose preferences this run reads and writes (after applyOptions).
QString profileFolder();
// A window run only, after applyOptions: becomes the profile's one window, or hands the
// arguments to the window already open on it. An exit code when this run ends here: 0
// handed over, 1 no answer (one line on stderr).
std::optional<int> claimProfile(SingleInstance &instance, const Options &options, const QStringList &args);
// Right after: the first screen's fonts start downloading while everything else is made,
// when that screen is the shipped catalogue's main page.
void fetchFirstScreenAhead(const Options &options);
// The store opens, the shipped fonts register, and the reads the first cards need start
// off this thread while the window's types load (GLYPHWICK_STARTUP_OVERLAP=0: they don't).
void prepare(QQmlApplicationEngine &engine, const Options &options);
// Loads the window and shows the first page; false when the window could not be made.
bool loadWindow(QQmlApplicationEngine &engine, const Options &options);
// Later starts on the profile raise the window and open the page they asked for.
void followLaterStarts(SingleInstance &instance, QQmlApplicationEngine &engine);

} // namespace Startup
