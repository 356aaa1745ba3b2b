/*
 * Runs each table row of arguments, platform settings and display flags through toolkitChoices and
 * DisplayCheck::displayMissing, and compares the answer with the row's last column. The test fills
 * the Environment itself, so whether the machine running it has a display does not enter into
 * those fields. A new case needs one more row and no new code.
 */
#include "app/command_line.h"
#include "app/display_check.h"

#include <QtTest>

// When a run refuses to start for want of a display: only for plugins that need a display
// server, and only when nothing names one.
class TestDisplayCheck : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void displayMissing_data()
    {
        QTest::addColumn<QStringList>("args"); // argv after the program's name
        QTest::addColumn<QString>("variable"); // QT_QPA_PLATFORM
        QTest::addColumn<QString>("defaultPlatform");
        QTest::addColumn<bool>("display");
        QTest::addColumn<bool>("wayland");
        QTest::addColumn<bool>("missing");
        const QString xcbOrWayland = QStringLiteral("xcb;wayland");
        // Values go into the row by position, so this order has to match the addColumn calls. Qt
        // checks only the types: swapping two of the bools would go unnoticed.
        const auto row = [&](const char *name, const QStringList &args, const char *variable,
                             const QString &defaultPlatform, bool display, bool wayland, bool missing) {
            QTest::newRow(name) << args << QString::fromLatin1(variable) << defaultPlatform << display
                                << wayland << missing;
        };
        row("linux, nothing set", {}, "", xcbOrWayland, false, false, true);
        row("linux, DISPLAY", {}, "", xcbOrWayland, true, false, false);
        row("linux, WAYLAND_DISPLAY", {}, "", xcbOrWayland, false, true, false);
        row("windows never", {}, "", QStringLiteral("windows"), false, false, false);
        row("macos never", {}, "", QStringLiteral("cocoa"), false, false, false);
        row("variable offscreen", {}, "offscreen", xcbOrWayland, false, false, false);
        row("variable xcb", {}, "xcb", xcbOrWayland, false, false, true);
        // What follows the colon is options for the plugin; the name before it still decides.
        row("variable xcb with options", {}, "xcb:nograb", xcbOrWayland, false, false, true);
        row("variable wayland-egl", {}, "wayland-egl", xcbOrWayland, false, false, true);
        row("variable upper case", {}, "XCB", xcbOrWayland, false, false, true);
        row("variable eglfs", {}, "eglfs", xcbOrWayland, false, false, false);
        // One entry in the list that works without a display is enough to start. In the next row
        // both entries need one, so the display counts as missing.
        row("variable falls back to offscreen", {}, "wayland;offscreen", xcbOrWayland, false, false, false);
        row("variable falls back to xcb", {}, "wayland;xcb", xcbOrWayland, false, false, true);
        // The plugin asked for decides, not the platform's default.
        row("variable xcb on windows", {}, "xcb", QStringLiteral("windows"), false, false, true);
        row("argument offscreen", { "-platform", "offscreen" }, "", xcbOrWayland, false, false, false);
        row("argument with two dashes", { "--platform", "minimal" }, "", xcbOrWayland, false, false, false);
        row("argument wins over variable", { "-platform", "offscreen" }, "xcb", xcbOrWayland, false, false,
            false);
        row("argument xcb over offscreen variable", { "-platform", "xcb" }, "offscreen", xcbOrWayland, false,
            false, true);
        row("last argument wins", { "-platform", "offscreen", "-platform", "xcb" }, "", xcbOrWayland, false,
            false, true);
        // Options that are not the toolkit's, with their values, must not hide the -platform
        // between them.
        row("argument between ours", { "--theme", "dark", "-platform", "vnc", "--page", "main" }, "",
            xcbOrWayland, false, false, false);
        // The display flag is false here; the name reaches the check through toolkit.display.
        row("-display names one", { "-platform", "xcb", "-display", ":1" }, "", xcbOrWayland, false, false,
            false);
        // With no value to take, the default xcb;wayland stays in force, and both need a display.
        row("argument without value", { "-platform" }, "", xcbOrWayland, false, false, true);
    }
    void displayMissing()
    {
        QFETCH(QStringList, args);
        QFETCH(QString, variable);
        QFETCH(QString, defaultPlatform);
        QFETCH(bool, display);
        QFETCH(bool, wayland);
        QFETCH(bool, missing);
        QList<QByteArray> bytes { "glyphwick" };
        for (const QString &a : std::as_const(args))
            bytes << a.toLocal8Bit();
        // These pointers lead into the buffers of bytes, which must stay alive and unchanged while
        // toolkitChoices reads them. The loop variable is not const, so data() gives the writable
        // buffer that char * asks for.
        std::vector<char *> argv;
        for (QByteArray &b : bytes)
            argv.push_back(b.data());
        const ToolkitChoices toolkit = toolkitChoices(int(argv.size()), argv.data());
        DisplayCheck::Environment e;
        e.platformArgument = toolkit.platform;
        e.platformVariable = variable;
        e.defaultPlatform = defaultPlatform;
        // Either source will do: the row's flag or a -display argument.
        e.display = display || !toolkit.display.isEmpty();
        e.waylandDisplay = wayland;
        QCOMPARE(DisplayCheck::displayMissing(e), missing);
    }
};

QTEST_GUILESS_MAIN(TestDisplayCheck)
#include "tst_display_check.moc"
