#include "app/bundle_command.h"
#include "app/check_command.h"
#include "app/command_line.h"
#include "app/renderer_choice.h"
#include "app/single_instance.h"
#include "app/snippet_command.h"
#include "app/startup.h"
#include "app/termination_signals.h"
#include "util/process_tuning.h"

#include <QGuiApplication>
#include <QQmlApplicationEngine>
#include <QQmlExtensionPlugin>
#include <QQuickStyle>

#include <vector>

Q_IMPORT_QML_PLUGIN(GlyphwickPlugin)

int main(int argc, char *argv[])
{
    ProcessTuning::mapLargeBlocks();
    Startup::plainOwnLogLines();
    // The snippet command prints text and never opens a window.
    if (const auto code = maybeRunSnippetCommand(argc, argv))
        return *code;
    // So does the bundle command; it writes into a Flutter project.
    if (const auto code = maybeRunBundleCommand(argc, argv))
        return *code;
    // And the check command, which reads a Flutter project.
    if (const auto code = maybeRunCheckCommand(argc, argv))
        return *code;
    // The probe of the system's OpenGL, run by the program itself in a child process.
    if (const auto code = RendererChoice::maybeRunProbe(argc, argv))
        return *code;
    // Help, the version and a wrong value need no display: without one the application
    // object is made on the minimal platform (the last -platform wins) and only a window is
    // refused.
    const bool noDisplay = Startup::displayMissing(argc, argv);
    std::vector<char *> args(argv, argv + argc);
    char platformOption[] = "-platform";
    char minimal[] = "minimal"; // offscreen would warn about XDG_RUNTIME_DIR
    if (noDisplay)
        args.insert(args.end(), { platformOption, minimal });
    int count = int(args.size());
    args.push_back(nullptr);

    Startup::drawOnWindowThread();
    QGuiApplication app(count, args.data());
    // Read once the application object has taken out the toolkit's own options, from the
    // line as it was typed (on Windows, not through the ANSI code page).
    const auto parsed = parseCommandLine(QCoreApplication::arguments());
    if (const int *code = std::get_if<int>(&parsed))
        return *code;
    if (noDisplay)
        return Startup::reportMissingDisplay();
    const Options &options = std::get<Options>(parsed);
    // The run's copies of the font files are removed as it ends, also when a signal ends it.
    quitOnTerminationSignals();
    Startup::applyOptions(options);
    SingleInstance instance(Startup::profileFolder());
    if (const auto code = Startup::claimProfile(instance, options, QCoreApplication::arguments()))
        return *code;
    RendererChoice renderer;
    renderer.start(); // meanwhile the catalogue loads and the fonts start coming
    Startup::fetchFirstScreenAhead(options);
    QQuickStyle::setStyle(QStringLiteral("Material"));
    QQmlApplicationEngine engine;
    engine.addImportPath(QStringLiteral("qrc:/qt/qml")); // Qt 6.4 does not search it by itself
    Startup::prepare(engine, options);
    renderer.chooseWhenDone();
    if (!Startup::loadWindow(engine, options))
        return EXIT_FAILURE;
    Startup::followLaterStarts(instance, engine);
    return app.exec();
}
