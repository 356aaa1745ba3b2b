#pragma once

#include <QString>

// Whether a window can open, decided before the application object exists: only the
// platform plugins that talk to a display server (xcb, wayland) need one, and they find it
// through DISPLAY (or -display) and WAYLAND_DISPLAY. Every other plugin (windows, cocoa,
// offscreen, eglfs, ...) opens without them.
namespace DisplayCheck {

struct Environment
{
    QString platformArgument; // the last -platform value; it wins over the variable
    QString platformVariable; // QT_QPA_PLATFORM: "name[:options]", fallbacks after ';'
    QString defaultPlatform; // what the toolkit loads when neither names a plugin
    bool display = false; // DISPLAY set, or a -display argument
    bool waylandDisplay = false; // WAYLAND_DISPLAY set
};

// The plugin Qt loads by default on this system.
QString defaultPlatform();
// This process's, with the toolkit's -platform and -display values from the command line.
Environment current(const QString &platformArgument, const QString &displayArgument);
// True when every plugin the run would try needs a display server and none is named.
bool displayMissing(const Environment &environment);

} // namespace DisplayCheck
