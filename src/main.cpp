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
#include <QQmlApplicationEngine>
#include <QQmlComponent>
#include <QQmlExtensionPlugin>
#include <QQuickStyle>
#include <QQuickWindow>
#include <QTimer>

#include <cstdio>
#include <future>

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

bool wantsScreenshot(int argc, char **argv)
{
    for (int i = 1; i < argc; ++i) {
        const QByteArray a(argv[i]);
        if (a == "--screenshot" || a.startsWith("--screenshot="))
            return true;
    }
    return false;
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

    const bool screenshot = wantsScreenshot(argc, argv);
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

    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Choose Google Fonts for Flutter apps."));
    parser.addHelpOption();
    parser.addVersionOption();
    const QCommandLineOption screenshotOpt(QStringLiteral("screenshot"),
        QStringLiteral("Render the window offscreen to FILE.png and exit."), QStringLiteral("FILE.png"));
    const QCommandLineOption pageOpt(QStringLiteral("page"), QStringLiteral("The page to show first."),
        QStringLiteral("PAGE"), QStringLiteral("main"));
    const QCommandLineOption themeOpt(QStringLiteral("theme"),
        QStringLiteral("Start in the light or dark theme instead of the stored one; switching later is "
                       "stored as usual."),
        QStringLiteral("light|dark"));
    const QCommandLineOption sizeOpt(QStringLiteral("size"), QStringLiteral("Window size, default 420x800."),
        QStringLiteral("WxH"), QStringLiteral("420x800"));
    const QCommandLineOption configOpt(QStringLiteral("config-dir"),
        QStringLiteral("Keep the preferences in DIR instead of the user's place."), QStringLiteral("DIR"));
    const QCommandLineOption cacheOpt(
        QStringLiteral("cache-dir"), QStringLiteral("Cache downloaded fonts in DIR."), QStringLiteral("DIR"));
    const QCommandLineOption catalogueOpt(QStringLiteral("catalogue"),
        QStringLiteral("Read this catalogue file instead of the shipped one."), QStringLiteral("FILE"));
    const QCommandLineOption fontBaseOpt(QStringLiteral("font-base"),
        QStringLiteral("Fetch font files from this URL prefix instead of the Google Fonts file host "
                       "(also GLYPHWICK_FONT_BASE)."),
        QStringLiteral("URL"));
    parser.addOptions(
        { screenshotOpt, pageOpt, themeOpt, sizeOpt, configOpt, cacheOpt, catalogueOpt, fontBaseOpt });
    const QCommandLineOption serviceBaseOpt(QStringLiteral("service-base"),
        QStringLiteral("Ask this http(s) URL instead of the maker's service for updates and other apps "
                       "(also GLYPHWICK_SERVICE_BASE)."),
        QStringLiteral("URL"));
    parser.addOption(serviceBaseOpt);
    parser.process(app);
    // fontconfig reads its configuration and font list while the options are applied and the
    // QML engine is made; nothing asks for a font until the window's types load.
    std::future<void> fontsConfigured = std::async(std::launch::async, preferDesktopFontFiles);

    QSize size(420, 800);
    {
        const QStringList wh = parser.value(sizeOpt).split(QLatin1Char('x'));
        bool okW = false, okH = false;
        const int w = wh.value(0).toInt(&okW), h = wh.value(1).toInt(&okH);
        if (wh.size() != 2 || !okW || !okH || w < 100 || h < 100 || w > 10000 || h > 10000) {
            std::fprintf(stderr, "glyphwick: --size wants WxH, for example 420x800\n");
            return 2;
        }
        size = QSize(w, h);
    }
    if (parser.isSet(themeOpt)) {
        const QString t = parser.value(themeOpt);
        if (t != QLatin1String("light") && t != QLatin1String("dark")) {
            std::fprintf(stderr, "glyphwick: --theme wants light or dark\n");
            return 2;
        }
        ThemeSwitch::setStartBrightness(t == QLatin1String("dark") ? ThemeSwitch::Dark : ThemeSwitch::Light);
    }
    if (parser.isSet(configOpt))
        Settings::setConfigDir(QDir(parser.value(configOpt)).absolutePath());
    if (parser.isSet(catalogueOpt))
        Catalogue::setSourcePath(parser.value(catalogueOpt));
    if (parser.isSet(cacheOpt)) {
        AppOptions::instance().setCacheDir(QDir(parser.value(cacheOpt)).absolutePath());
        WebFontLoader::instance().setCacheDir(AppOptions::instance().cacheDir());
    }
    const QString fontBase
        = parser.isSet(fontBaseOpt) ? parser.value(fontBaseOpt) : qEnvironmentVariable("GLYPHWICK_FONT_BASE");
    if (!fontBase.isEmpty())
        WebFontLoader::instance().setFontBase(QUrl(fontBase));
    const QString serviceBase = parser.isSet(serviceBaseOpt) ? parser.value(serviceBaseOpt)
                                                             : qEnvironmentVariable("GLYPHWICK_SERVICE_BASE");
    if (!serviceBase.isEmpty() && !ServiceConfig::instance().setServiceBase(QUrl(serviceBase))) {
        std::fprintf(stderr, "glyphwick: --service-base wants an http or https URL\n");
        return 2;
    }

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

    AppOptions::instance().setPage(parser.value(pageOpt));
    AppOptions::instance().setScreenshotMode(screenshot);

    // The home page's first cards: their cached fonts are read while the window is built.
    if (parser.value(pageOpt) == QLatin1String("main"))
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
        if (window->size() != size)
            window->resize(size);
        if (screenshot)
            takeScreenshotWhenSettled(window, parser.value(screenshotOpt));
    }
    return app.exec();
}
