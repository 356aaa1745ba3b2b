#include "app_options.h"
#include "base_font.h"
#include "catalogue.h"
#include "first_frame_probe.h"
#include "heap_ahead.h"
#include "service_config.h"
#include "settings.h"
#include "snippet_command.h"
#include "system_fonts.h"
#include "theme_switch.h"
#include "web_font_loader.h"

#include <QCommandLineParser>
#include <QDir>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QHash>
#include <QQmlApplicationEngine>
#include <QQmlComponent>
#include <QQmlExtensionPlugin>
#include <QQuickStyle>
#include <QQuickWindow>
#include <QTimer>

#include <cstdio>
#include <future>
#include <optional>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

Q_IMPORT_QML_PLUGIN(GlyphwickPlugin)

namespace {
// More than a tall window's first screen of cards.
constexpr int firstScreenFamilies = 12;

bool hasDisplay()
{
    return !qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") || !qEnvironmentVariableIsEmpty("DISPLAY")
        || !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY");
}

// The toolkit's own options, which QGuiApplication takes out of argv itself; ours are
// checked before it is made, so these are passed over here. True: the option takes a value.
const QHash<QString, bool> &toolkitOptions()
{
    static const QHash<QString, bool> options {
        { QStringLiteral("platform"), true },
        { QStringLiteral("platformpluginpath"), true },
        { QStringLiteral("platformtheme"), true },
        { QStringLiteral("plugin"), true },
        { QStringLiteral("qwindowgeometry"), true },
        { QStringLiteral("qwindowtitle"), true },
        { QStringLiteral("qwindowicon"), true },
        { QStringLiteral("geometry"), true },
        { QStringLiteral("title"), true },
        { QStringLiteral("icon"), true },
        { QStringLiteral("display"), true },
        { QStringLiteral("session"), true },
        { QStringLiteral("reverse"), false },
        { QStringLiteral("testability"), false },
    };
    return options;
}

QStringList argumentsWithoutToolkitOptions(int argc, char **argv)
{
    QStringList args;
    for (int i = 0; i < argc; ++i) {
        const QString a = QString::fromLocal8Bit(argv[i]);
        // The toolkit takes its options with one dash or two.
        const QString name = i == 0             ? QString()
            : a.startsWith(QLatin1String("--")) ? a.mid(2)
            : a.startsWith(QLatin1Char('-'))    ? a.mid(1)
                                                : QString();
        if (name.startsWith(QLatin1String("qmljsdebugger=")))
            continue;
        if (const auto option = toolkitOptions().constFind(name); option != toolkitOptions().cend()) {
            i += *option ? 1 : 0;
            continue;
        }
        args << a;
    }
    return args;
}

// What the command line asked for, checked before the toolkit starts: help, the version and
// a wrong value need no display.
struct Options
{
    QString screenshot; // empty: a window
    QString page;
    std::optional<ThemeSwitch::Brightness> theme;
    QSize size;
    QString configDir;
    QString cacheDir;
    QString catalogue;
    QUrl fontBase;
    QUrl serviceBase;
};

bool isHttpUrl(const QUrl &url)
{
    const QString scheme = url.scheme().toLower();
    return url.isValid() && !url.host().isEmpty()
        && (scheme == QLatin1String("http") || scheme == QLatin1String("https"));
}

// Gives the exit code when the run ends here: 0 after help or the version, 2 after one line
// on stderr naming what was wrong.
std::optional<int> parseCommandLine(const QStringList &args, Options &o)
{
    QCommandLineParser parser;
    parser.setApplicationDescription(
        QStringLiteral("Choose Google Fonts for Flutter apps.\n"
                       "'glyphwick snippet --help' tells how to print a snippet without a window."));
    // Not addHelpOption(): its --help-all lists the toolkit's options through the application
    // object, which is not made yet.
    const QCommandLineOption helpOpt(
        QStringList { QStringLiteral("h"), QStringLiteral("help") }, QStringLiteral("Displays this help."));
    parser.addOption(helpOpt);
    const QCommandLineOption versionOpt = parser.addVersionOption();
    const QCommandLineOption screenshotOpt(QStringLiteral("screenshot"),
        QStringLiteral("Render the window offscreen to FILE.png and exit."), QStringLiteral("FILE.png"));
    const QCommandLineOption pageOpt(QStringLiteral("page"), QStringLiteral("The page to show first."),
        QStringLiteral("PAGE"), QStringLiteral("main"));
    const QCommandLineOption themeOpt(QStringLiteral("theme"),
        QStringLiteral("Start in the light or dark theme instead of the stored one; switching later is "
                       "stored as usual."),
        QStringLiteral("light|dark"));
    const QCommandLineOption sizeOpt(QStringLiteral("size"),
        QStringLiteral("Window size, 100x100 to 10000x10000, default 420x800."), QStringLiteral("WxH"),
        QStringLiteral("420x800"));
    const QCommandLineOption configOpt(QStringLiteral("config-dir"),
        QStringLiteral("Keep the preferences in DIR instead of the user's place."), QStringLiteral("DIR"));
    const QCommandLineOption cacheOpt(
        QStringLiteral("cache-dir"), QStringLiteral("Cache downloaded fonts in DIR."), QStringLiteral("DIR"));
    const QCommandLineOption catalogueOpt(QStringLiteral("catalogue"),
        QStringLiteral("Read this catalogue file instead of the shipped one."), QStringLiteral("FILE"));
    const QCommandLineOption fontBaseOpt(QStringLiteral("font-base"),
        QStringLiteral("Fetch font files from this http(s) URL prefix instead of the Google Fonts file host "
                       "(also GLYPHWICK_FONT_BASE)."),
        QStringLiteral("URL"));
    const QCommandLineOption serviceBaseOpt(QStringLiteral("service-base"),
        QStringLiteral("Ask this http(s) URL instead of the maker's service for updates and other apps "
                       "(also GLYPHWICK_SERVICE_BASE)."),
        QStringLiteral("URL"));
    parser.addOptions({ screenshotOpt, pageOpt, themeOpt, sizeOpt, configOpt, cacheOpt, catalogueOpt,
        fontBaseOpt, serviceBaseOpt });

    const bool parsed = parser.parse(args);
    // As QCommandLineParser::process would, but without the application object it needs.
    if (parser.isSet(helpOpt)) {
        QString help = parser.helpText();
        // Without an application object the usage line names no program.
        help.replace(QLatin1String("<executable_name>"), QLatin1String("glyphwick"));
        std::fputs(qPrintable(help), stdout);
        return 0;
    }
    if (parser.isSet(versionOpt)) {
        std::printf("Glyphwick %s\n", qPrintable(AppOptions::instance().appVersion()));
        return 0;
    }
    const auto fail = [](const QString &message) {
        std::fprintf(stderr, "glyphwick: %s\n", qPrintable(message));
        return 2;
    };
    if (!parsed)
        return fail(parser.errorText());
    if (!parser.positionalArguments().isEmpty())
        return fail(QStringLiteral("unexpected argument \"%1\" (see glyphwick --help)")
                        .arg(parser.positionalArguments().constFirst()));

    const std::pair<const QCommandLineOption &, const char *> paths[] { { screenshotOpt, "a file name" },
        { configOpt, "a folder" }, { cacheOpt, "a folder" }, { catalogueOpt, "a file" } };
    for (const auto &[option, what] : paths) {
        if (parser.isSet(option) && parser.value(option).isEmpty())
            return fail(QStringLiteral("--%1 wants %2, not \"\"")
                            .arg(option.names().constFirst(), QLatin1String(what)));
    }
    o.screenshot = parser.value(screenshotOpt);
    if (parser.isSet(configOpt))
        o.configDir = QDir(parser.value(configOpt)).absolutePath();
    if (parser.isSet(cacheOpt))
        o.cacheDir = QDir(parser.value(cacheOpt)).absolutePath();
    o.catalogue = parser.value(catalogueOpt);
    o.page = parser.value(pageOpt);

    const QString sizeText = parser.value(sizeOpt);
    const QStringList wh = sizeText.split(QLatin1Char('x'));
    bool okW = false, okH = false;
    const int w = wh.value(0).toInt(&okW), h = wh.value(1).toInt(&okH);
    if (wh.size() != 2 || !okW || !okH || w < 100 || h < 100 || w > 10000 || h > 10000)
        return fail(QStringLiteral("--size wants WxH from 100x100 to 10000x10000, e.g. 420x800, not \"%1\"")
                        .arg(sizeText));
    o.size = QSize(w, h);

    if (parser.isSet(themeOpt)) {
        const QString t = parser.value(themeOpt);
        if (t != QLatin1String("light") && t != QLatin1String("dark"))
            return fail(QStringLiteral("--theme wants light or dark, not \"%1\"").arg(t));
        o.theme = t == QLatin1String("dark") ? ThemeSwitch::Dark : ThemeSwitch::Light;
    }

    // An option wins over its environment variable; a set but empty variable counts as unset.
    const auto urlOf = [&](const QCommandLineOption &option, const char *variable, QUrl &url) {
        const bool given = parser.isSet(option);
        const QString text = given ? parser.value(option) : qEnvironmentVariable(variable);
        if (!given && text.isEmpty())
            return true;
        url = QUrl(text);
        if (isHttpUrl(url))
            return true;
        const QString source
            = given ? QStringLiteral("--") + option.names().constFirst() : QString::fromLatin1(variable);
        fail(QStringLiteral("%1 wants an http or https URL, not \"%2\"").arg(source, text));
        return false;
    };
    if (!urlOf(fontBaseOpt, "GLYPHWICK_FONT_BASE", o.fontBase)
        || !urlOf(serviceBaseOpt, "GLYPHWICK_SERVICE_BASE", o.serviceBase))
        return 2;
    return std::nullopt;
}

// Waits until the catalogue has been shown and the visible fonts have settled (or 15 s
// passed), then writes the window to `path` and quits.
void takeScreenshotWhenSettled(QQuickWindow *window, const QString &path)
{
    auto *clock = new QElapsedTimer;
    clock->start();
    auto *poll = new QTimer(window);
    auto *quietSince = new qint64(-1);
    QObject::connect(poll, &QTimer::timeout, window, [=] {
        const bool catalogueDone
            = Catalogue::instance().isLoaded() || !Catalogue::instance().errorString().isEmpty();
        const bool fontsDone = WebFontLoader::instance().pendingCount() == 0;
        const qint64 now = clock->elapsed();
        if (catalogueDone && fontsDone) {
            if (*quietSince < 0)
                *quietSince = now;
        } else {
            *quietSince = -1;
        }
        // A settled state must hold for a moment, past page transitions and late requests.
        const bool settled = *quietSince >= 0 && now - *quietSince >= 600 && now >= 1000;
        if (!settled && now < 15000)
            return;
        poll->stop();
        const QImage image = window->grabWindow();
        const bool ok = !image.isNull() && image.save(path);
        std::fprintf(ok ? stdout : stderr, ok ? "screenshot written to %s\n" : "could not write %s\n",
            qPrintable(path));
        QCoreApplication::exit(ok ? 0 : 1);
    });
    poll->start(100);
}
} // namespace

int main(int argc, char *argv[])
{
    // Before the display check: the command prints text and never opens a window.
    if (const auto code = maybeRunSnippetCommand(argc, argv))
        return *code;

    Options options;
    if (const auto code = parseCommandLine(argumentsWithoutToolkitOptions(argc, argv), options))
        return *code;

    const bool screenshot = !options.screenshot.isEmpty();
    if (screenshot && qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    if (!screenshot && !hasDisplay()) {
        std::fprintf(stderr,
            "glyphwick: no display found; run it under a desktop session, or render a picture with "
            "'glyphwick --screenshot FILE.png [--page PAGE] [--theme light|dark]'\n");
        return 1;
    }

#if defined(__GLIBC__)
    // Each thread's heap grows by what an allocation lacks plus this pad, one mprotect a step.
    // With glibc's 128 KiB the start-up reads took over a thousand steps before the first
    // frame; with 8 MiB about three hundred, and some 850 page faults fewer.
    mallopt(M_TOP_PAD, 8 * 1024 * 1024);
#endif
    QGuiApplication app(argc, argv);
    QGuiApplication::setApplicationName(QStringLiteral("Glyphwick"));
    QGuiApplication::setOrganizationName(QStringLiteral("Glyphwick"));
    QGuiApplication::setApplicationVersion(AppOptions::instance().appVersion());
    // fontconfig reads its configuration and font list while the options are applied and the
    // QML engine is made; nothing asks for a font until the window's types load.
    std::future<void> fontsConfigured = std::async(std::launch::async, preferDesktopFontFiles);

    if (options.theme)
        ThemeSwitch::setStartBrightness(*options.theme);
    if (!options.configDir.isEmpty())
        Settings::setConfigDir(options.configDir);
    if (!options.catalogue.isEmpty())
        Catalogue::setSourcePath(options.catalogue);
    if (!options.cacheDir.isEmpty()) {
        AppOptions::instance().setCacheDir(options.cacheDir);
        WebFontLoader::instance().setCacheDir(AppOptions::instance().cacheDir());
    }
    if (!options.fontBase.isEmpty())
        WebFontLoader::instance().setFontBase(options.fontBase);
    if (!options.serviceBase.isEmpty())
        ServiceConfig::instance().setServiceBase(options.serviceBase);

    QQuickStyle::setStyle(QStringLiteral("Material"));
    QQmlApplicationEngine engine;
    engine.addImportPath(QStringLiteral("qrc:/qt/qml"));
    const QUrl mainUrl(QStringLiteral("qrc:/qt/qml/Glyphwick/ui/Main.qml"));
    fontsConfigured.get();
    // The store is open before the root and the shared objects exist.
    Settings::loadSettings();
    // The heading and base fonts draw on a first start without network; the base font is
    // never unregistered to make room.
    WebFontLoader::instance().registerShippedFonts();
    WebFontLoader::instance().setPinnedFamily(BaseFont::instance().fontName());
    QObject::connect(&BaseFont::instance(), &BaseFont::fontNameChanged, &app,
        [] { WebFontLoader::instance().setPinnedFamily(BaseFont::instance().fontName()); });
    // Qt loads the window's QML types on a thread of its own, started here so that it overlaps
    // the reads below. Not earlier: that thread has this one initialise each QML plugin and
    // waits for it, so work done here after the start mostly held it up.
    QQmlComponent typesAhead(&engine, mainUrl, QQmlComponent::Asynchronous);
    // The page and its cards take some three megabytes of new heap on this thread, a page
    // fault each 4 KiB; faulted in by another thread while the types load, the first frame
    // came 9 to 12 ms sooner.
    prefaultHeapAhead(4 * 1024 * 1024);
    // Off the interface thread while the window is built: both are needed for the first
    // cards. Not before the engine: on two cores, reads beside fontconfig's thread held the
    // engine's construction up by some 5 ms.
    Catalogue::instance().readAhead();
    WebFontLoader::instance().readManifestAhead();

    AppOptions::instance().setPage(options.page);
    AppOptions::instance().setScreenshotMode(screenshot);

    // The home page's first cards: their cached fonts are read while the window is built.
    if (options.page == QLatin1String("main"))
        WebFontLoader::instance().readCacheAhead(Catalogue::instance().firstNamesAhead(firstScreenFamilies));

    QObject::connect(
        &engine, &QQmlApplicationEngine::objectCreationFailed, &app,
        [] { QCoreApplication::exit(EXIT_FAILURE); }, Qt::QueuedConnection);
    engine.load(mainUrl);
    if (engine.rootObjects().isEmpty())
        return EXIT_FAILURE;
    auto *window = qobject_cast<QQuickWindow *>(engine.rootObjects().constFirst());
    if (window) {
        WebFontLoader::instance().watchWindow(window);
        quitAfterFirstFrameIfAsked(window, [] {
            return Catalogue::instance().isLoaded() || !Catalogue::instance().errorString().isEmpty();
        });
        if (window->size() != options.size)
            window->resize(options.size);
        if (screenshot)
            takeScreenshotWhenSettled(window, options.screenshot);
    }
    return app.exec();
}
