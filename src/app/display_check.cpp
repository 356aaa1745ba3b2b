#include "app/display_check.h"

#include <QStringList>

#include <algorithm>

namespace {
bool needsDisplayServer(const QString &plugin)
{
    // Plugin keys match regardless of case; "wayland-egl" and the like are wayland too.
    const QString name = plugin.section(QLatin1Char(':'), 0, 0).trimmed().toLower();
    return name == QLatin1String("xcb") || name.startsWith(QLatin1String("wayland"));
}
} // namespace

QString DisplayCheck::defaultPlatform()
{
#if defined(Q_OS_WIN)
    return QStringLiteral("windows");
#elif defined(Q_OS_MACOS)
    return QStringLiteral("cocoa");
#elif defined(Q_OS_ANDROID)
    return QStringLiteral("android");
#elif defined(Q_OS_IOS)
    return QStringLiteral("ios");
#else
    // Debian's Qt loads xcb, or wayland where the session is a Wayland one.
    return QStringLiteral("xcb;wayland");
#endif
}

DisplayCheck::Environment DisplayCheck::current(
    const QString &platformArgument, const QString &displayArgument)
{
    Environment e;
    e.platformArgument = platformArgument;
    e.platformVariable = qEnvironmentVariable("QT_QPA_PLATFORM");
    e.defaultPlatform = defaultPlatform();
    e.display = !qEnvironmentVariableIsEmpty("DISPLAY") || !displayArgument.isEmpty();
    e.waylandDisplay = !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY");
    return e;
}

bool DisplayCheck::displayMissing(const Environment &environment)
{
    if (environment.display || environment.waylandDisplay)
        return false;
    const QString &chosen = !environment.platformArgument.isEmpty() ? environment.platformArgument
        : !environment.platformVariable.isEmpty()                   ? environment.platformVariable
                                                                    : environment.defaultPlatform;
    // Qt tries each fallback in turn: one that needs no display server is enough.
    const QStringList plugins = chosen.split(QLatin1Char(';'), Qt::SkipEmptyParts);
    return !plugins.isEmpty() && std::all_of(plugins.cbegin(), plugins.cend(), needsDisplayServer);
}
