#include "app/startup.h"

#include "app/display_check.h"
#include "app/first_frame_probe.h"
#include "app/first_screen_fonts.h"
#include "app/frame_log.h"
#include "app/frame_pacer.h"
#include "app/log.h"
#include "app/raster_threads.h"
#include "app/single_instance.h"
#include "app/window_placement.h"
#include "model/app_info.h"
#include "model/base_font.h"
#include "model/browse_options.h"
#include "model/catalogue.h"
#include "model/family_facts.h"
#include "model/settings.h"
#include "platform/network_images.h"
#include "platform/system_fonts.h"
#include "platform/web_font_loader.h"
#include "presentation/browser_rules.h"
#include "presentation/google_fonts_target.h"
#include "services/service_config.h"
#include "util/background_reads.h"
#include "util/process_tuning.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QGuiApplication>
#include <QIcon>
#include <QImage>
#include <QPixmap>
#include <QQmlApplicationEngine>
#include <QQmlComponent>
#include <QQuickWindow>
#include <QTimer>

#include <cstdio>
#include <cstring>
#include <future>

namespace {
// More than a tall window's first screen of cards.
constexpr int firstScreenFamilies = 12;

// Start-up work done beside the engine's construction and the window's type loading: the
// catalogue, the font manifest and the first screen's cached fonts read ahead, fontconfig's
// set-up, the window's types loaded on Qt's loader thread. GLYPHWICK_STARTUP_OVERLAP=0 does
// each step in turn instead; scripts/bench startup compares the two (about 1.12x, README).
bool overlapWanted()
{
    return qEnvironmentVariable("GLYPHWICK_STARTUP_OVERLAP") != QLatin1String("0");
}

// A window for work opens where it was closed; screenshots and --size take the size asked.
bool opensWhereClosed(const Options &options)
{
    return options.screenshot.isEmpty() && !options.sizeGiven;
}

std::future<void> fontsConfigured;
// Decoding the icon's three sizes and finding the image readers took some five milliseconds
// before the first font request could go out; they are read off this thread and handed to
// the window once it exists.
std::future<QList<QImage>> windowIconImages;

QList<QImage> readWindowIconImages()
{
    QList<QImage> images;
    for (const int size : { 48, 128, 256 })
        images.append(QImage(QStringLiteral(":/assets/icons/glyphwick-%1.png").arg(size)));
    return images;
}

void applyWindowIcon()
{
    if (!windowIconImages.valid())
        return;
    QIcon icon;
    for (const QImage &image : windowIconImages.get()) {
        if (!image.isNull())
            icon.addPixmap(QPixmap::fromImage(image));
    }
    QGuiApplication::setWindowIcon(icon);
}

const QUrl mainUrl()
{
    return QUrl(QStringLiteral("qrc:/qt/qml/Glyphwick/ui/Main.qml"));
}

// The names Main.qml's openStartPage() takes.
QString kindName(StartPage::Kind kind)
{
    switch (kind) {
    case StartPage::Main:
        return QStringLiteral("main");
    case StartPage::Favorites:
        return QStringLiteral("favorites");
    case StartPage::Comparison:
        return QStringLiteral("comparison");
    case StartPage::Settings:
        return QStringLiteral("settings");
    case StartPage::EditExampleText:
        return QStringLiteral("edit-example-text");
    case StartPage::Search:
        return QStringLiteral("search");
    case StartPage::Category:
        return QStringLiteral("category");
    case StartPage::Script:
        return QStringLiteral("script");
    case StartPage::Designer:
        return QStringLiteral("designer");
    case StartPage::Sheet:
        return QStringLiteral("sheet");
    case StartPage::Detail:
        return QStringLiteral("detail");
    }
    return QStringLiteral("main");
}

// Waits until the catalogue has been shown and the visible fonts have settled (or 15 s
// passed), then writes the window to `path` and quits.
void takeScreenshotWhenSettled(QQuickWindow *window, const QString &path)
{
    QElapsedTimer started;
    started.start();
    auto *poll = new QTimer(window);
    QObject::connect(poll, &QTimer::timeout, window, [=, quietSince = qint64(-1)]() mutable {
        const bool done = Catalogue::instance().isSettled() && WebFontLoader::instance().pendingCount() == 0;
        const qint64 now = started.elapsed();
        quietSince = done ? (quietSince < 0 ? now : quietSince) : -1;
        // A settled state must hold for a moment, past page transitions and late requests.
        const bool settled = quietSince >= 0 && now - quietSince >= 600 && now >= 1000;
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
QtMessageHandler qtMessageHandler = nullptr;

// Qt's default pattern prefixes every category but "default" with its name.
void withoutOwnCategoryName(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    if (context.category && std::strncmp(context.category, "glyphwick.", 10) == 0) {
        const QMessageLogContext plain(context.file, context.line, context.function, "default");
        qtMessageHandler(type, plain, message);
    } else {
        qtMessageHandler(type, context, message);
    }
}
} // namespace

void Startup::plainOwnLogLines()
{
    if (qEnvironmentVariableIsSet("QT_MESSAGE_PATTERN"))
        return;
    qtMessageHandler = qInstallMessageHandler(withoutOwnCategoryName);
}

// Qt 6.4's threaded render loop makes and frees FreeType faces on the render thread while
// the window's thread registers and removes application fonts, and the two meet in Qt's face
// cache: scrolling a real window through real families crashed within a few wheel turns, in
// FT_Get_PS_Font_Info on a freed face (scripts/soak); with the basic loop it did not.
// Drawn on the window's thread, font changes and drawing take turns.
void Startup::drawOnWindowThread()
{
    if (qEnvironmentVariableIsEmpty("QSG_RENDER_LOOP"))
        qputenv("QSG_RENDER_LOOP", "basic");
}

bool Startup::displayMissing(int argc, char **argv)
{
    if (asksForScreenshot(argc, argv) && qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    const ToolkitChoices toolkit = toolkitChoices(argc, argv);
    return DisplayCheck::displayMissing(DisplayCheck::current(toolkit.platform, toolkit.display));
}

int Startup::reportMissingDisplay()
{
    std::fprintf(stderr,
        "glyphwick: no display found; run it under a desktop session, or render a picture with "
        "'glyphwick --screenshot FILE.png [--page PAGE] [--theme light|dark]'\n");
    return 1;
}

void Startup::applyOptions(const Options &options)
{
    QCoreApplication::setApplicationName(QStringLiteral("Glyphwick"));
    QCoreApplication::setOrganizationName(QStringLiteral("Glyphwick"));
    QCoreApplication::setApplicationVersion(AppInfo::appVersion());
    // The desktop entry's name (Wayland's app id); on X11 the window's class is the
    // application name, the entry's StartupWMClass.
    QGuiApplication::setDesktopFileName(QStringLiteral("example.marrowlight.glyphwick"));
    windowIconImages = BackgroundReads::run(readWindowIconImages);
    // fontconfig reads its configuration and font list while the QML engine is made; nothing
    // asks for a font before the window's types load.
    fontsConfigured
        = std::async(overlapWanted() ? std::launch::async : std::launch::deferred, preferDesktopFontFiles);
    if (options.theme)
        ThemeSwitch::setStartBrightness(*options.theme);
    if (!options.configDir.isEmpty())
        Settings::setConfigDir(options.configDir);
    if (!options.catalogue.isEmpty())
        Catalogue::setSourcePath(options.catalogue);
    if (!options.cacheDir.isEmpty()) {
        WebFontLoader::instance().setCacheDir(options.cacheDir);
        NetworkImages::instance().setCacheDirectory(options.cacheDir + QStringLiteral("/images"));
    }
    if (!options.fontBase.isEmpty())
        WebFontLoader::instance().setFontBase(options.fontBase);
    if (!options.serviceBase.isEmpty())
        ServiceConfig::instance().setServiceBase(options.serviceBase);
    GoogleFontsTarget::setCommandLine(options.googleFonts, options.project);
}

void Startup::fetchFirstScreenAhead(const Options &options)
{
    // The shipped list names the shipped catalogue's first families.
    if (options.page.kind != StartPage::Main || !options.catalogue.isEmpty() || !overlapWanted())
        return;
    // A sorted or style-filtered list does not start with the shipped list's families.
    if (!options.page.styleFilters.isEmpty()
        || BrowseOptions::instance().sortOrder() != QLatin1String("catalogue"))
        return;
    // As many as the window shows at first, at the size it opens with.
    const QSize stored = opensWhereClosed(options)
        ? WindowPlacement(WindowPlacement::besideStore()).restoredSize()
        : QSize();
    FirstScreenFonts::fetchAhead(
        WebFontLoader::instance(), BrowserRules::firstScreenCards(stored.isEmpty() ? options.size : stored));
}

void Startup::prepare(QQmlApplicationEngine &engine, const Options &options)
{
    fontsConfigured.get();
    // The store is open before the root and the shared objects exist.
    Settings::loadSettings();
    for (const QString &key : options.page.styleFilters)
        BrowseOptions::instance().applyFilterKey(key);
    // The list then needs the family facts before its first frame.
    if (BrowseOptions::instance().filtering()
        || BrowseOptions::instance().sortOrder() != QLatin1String("catalogue"))
        FamilyFacts::instance().readAhead();
    // The heading and base fonts draw on a first start without network; the base font is
    // never unregistered to make room.
    WebFontLoader &fonts = WebFontLoader::instance();
    fonts.registerShippedFonts();
    fonts.setPinnedFamily(BaseFont::instance().fontName());
    QObject::connect(&BaseFont::instance(), &BaseFont::fontNameChanged, &fonts,
        [] { WebFontLoader::instance().setPinnedFamily(BaseFont::instance().fontName()); });
    if (!overlapWanted())
        return;
    // Qt loads the window's QML types on a thread of its own, started here so that it overlaps
    // the reads below. Not earlier: that thread has this one initialise each QML plugin and
    // waits for it. Kept with the engine, so that the load finds the types ready.
    new QQmlComponent(&engine, mainUrl(), QQmlComponent::Asynchronous, &engine);
    // The page and its cards take some three megabytes of new heap on this thread.
    ProcessTuning::prefaultHeapAhead(4 * 1024 * 1024);
    // Both are needed for the first cards; read off this thread while the window is built.
    Catalogue::instance().readAhead();
    fonts.readManifestAhead();
    if (options.page.kind == StartPage::Main)
        FirstScreenFonts::readCacheAhead(fonts, Catalogue::instance().firstNamesAhead(firstScreenFamilies));
}

QString Startup::profileFolder()
{
    return QFileInfo(Settings::storePath()).absolutePath();
}

std::optional<int> Startup::claimProfile(
    SingleInstance &instance, const Options &options, const QStringList &args)
{
    // A screenshot renders offscreen and quits: it is no window of the profile.
    if (!options.screenshot.isEmpty())
        return std::nullopt;
    const SingleInstance::Role claim = instance.claim(args);
    if (claim == SingleInstance::First)
        return std::nullopt;
    // A run that ends here lets the reads started for its window finish first: the icon's
    // image readers crashed in Qt's plugin loader while the application object went away.
    if (windowIconImages.valid())
        windowIconImages.wait();
    if (fontsConfigured.valid())
        fontsConfigured.wait();
    switch (claim) {
    case SingleInstance::First:
        return std::nullopt;
    case SingleInstance::HandedOver:
        return 0;
    case SingleInstance::NoAnswer:
        break;
    }
    std::fprintf(stderr, "glyphwick: a window is open on the preferences in %s but does not answer\n",
        qPrintable(QDir::toNativeSeparators(profileFolder())));
    return 1;
}

void Startup::followLaterStarts(SingleInstance &instance, QQmlApplicationEngine &engine)
{
    QObject::connect(
        &instance, &SingleInstance::argumentsReceived, &engine, [&engine](const QStringList &args) {
            auto *window = engine.rootObjects().isEmpty()
                ? nullptr
                : qobject_cast<QQuickWindow *>(engine.rootObjects().constFirst());
            if (!window)
                return;
            // The later start checked its line already; only what it asks the window to show counts.
            const auto parsed = parseCommandLine(args);
            const Options *later = std::get_if<Options>(&parsed);
            qCInfo(lcApp).noquote() << "a later start on this profile:"
                                    << (later ? kindName(later->page.kind) : QStringLiteral("main"));
            if (window->windowStates() & Qt::WindowMinimized)
                window->setWindowStates(window->windowStates() & ~Qt::WindowMinimized);
            window->show();
            // Windowless platforms (offscreen) have no stacking to change.
            if (QGuiApplication::platformName() != QLatin1String("offscreen")) {
                window->raise();
                window->requestActivate();
            }
            if (later)
                QMetaObject::invokeMethod(window, "openStartPage",
                    Q_ARG(QVariant, kindName(later->page.kind)), Q_ARG(QVariant, later->page.value),
                    Q_ARG(QVariant, later->page.expanded));
        });
    instance.startDelivering();
}

bool Startup::loadWindow(QQmlApplicationEngine &engine, const Options &options)
{
    QObject::connect(
        &engine, &QQmlApplicationEngine::objectCreationFailed, QCoreApplication::instance(),
        [] { QCoreApplication::exit(EXIT_FAILURE); }, Qt::QueuedConnection);
    engine.load(mainUrl());
    auto *window = engine.rootObjects().isEmpty()
        ? nullptr
        : qobject_cast<QQuickWindow *>(engine.rootObjects().constFirst());
    if (!window)
        return false;
    applyWindowIcon();
    WebFontLoader::instance().watchWindow(window);
    quitAfterFirstFrameIfAsked(window, [] { return Catalogue::instance().isSettled(); });
    logFramesIfAsked(window);
    // After the font batches' watch: a request held back is no frame for them.
    FramePacer::paceIfWanted(window);
    RasterThreads::limitForSoftwareRenderer(window);
    if (opensWhereClosed(options)) {
        WindowPlacement placement(WindowPlacement::besideStore());
        if (!placement.restore(window))
            window->resize(options.size);
        placement.keep(window);
    } else if (window->size() != options.size) {
        window->resize(options.size);
    }
    QMetaObject::invokeMethod(window, "openStartPage", Q_ARG(QVariant, kindName(options.page.kind)),
        Q_ARG(QVariant, options.page.value), Q_ARG(QVariant, options.page.expanded));
    if (!options.screenshot.isEmpty())
        takeScreenshotWhenSettled(window, options.screenshot);
    return true;
}
