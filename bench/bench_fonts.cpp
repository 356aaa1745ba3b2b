// Web-font loader figures, against a local server on 127.0.0.1 (no argument: all three,
// the scrolls each in a process of their own, as peak RSS is per process):
//   bench_fonts cache   cache hit: request -> family registered, per family, for 20 cached
//                       files (median), beside reading the same files from disk
//   bench_fonts scroll  every catalogue family drawn a screenful at a time, as a scroll
//                       through the whole list: peak RSS and requests per file
//                       (GLYPHWICK_FONT_MEMORY_MIB=64 for the smaller budget)
// Served font data: the system's Roboto, DejaVu and Bebas Neue files, in turn.
#if __has_include("test_http_server.h")

#include "bench_results.h"
#include "platform/font_file_cache.h"
#include "platform/font_variant_match.h"
#include "platform/web_font.h"
#include "platform/web_font_loader.h"
#include "test_http_server.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSet>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <memory>
#include <vector>

#include <sys/resource.h>

namespace {
// Keeps this thread's event loop running while it waits, so that network replies, timers and font
// signals can arrive. It returns quietly on a timeout too, so a caller that must know the outcome
// tests its condition again, as benchCache() does with ready().
void waitUntil(const std::function<bool()> &done, int timeoutMs = 30000)
{
    QElapsedTimer t;
    t.start();
    while (!done() && t.elapsed() < timeoutMs)
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents, 5);
}

// The catalogue's family -> path of the file a 400 upright request picks.
QList<QPair<QString, QString>> regularFiles()
{
    // QJsonObject iterates in key order, so the list comes out the same on every run. Callers rely
    // on this: the position in the list decides which served font a path gets.
    QFile f(QStringLiteral(":/assets/fontfiles.json"));
    f.open(QIODevice::ReadOnly);
    const QJsonObject families = QJsonDocument::fromJson(f.readAll()).object().value("families").toObject();
    QList<QPair<QString, QString>> list;
    for (auto it = families.begin(); it != families.end(); ++it) {
        const QJsonObject variants = it.value().toObject();
        const QString v = matchFontVariant(variants.keys(), 400, false);
        // A family with no matching variant is left out, so the list can be shorter than the
        // catalogue.
        if (!v.isEmpty())
            list.append({ it.key(), variants.value(v).toString() });
    }
    return list;
}

// Fills the disk cache through the server, drops the loader's state, stops the server and then
// times each family again. The return value is the exit code: 1 for a short manifest or a family
// that does not come back, 0 otherwise, even when the ratio's verdict is FAIL.
int benchCache(TestHttpServer &server, const ServedFonts &data)
{
    WebFontLoader &loader = WebFontLoader::instance();
    QList<QPair<QString, QString>> files = regularFiles().mid(0, 20);
    if (files.size() < 20) {
        std::fprintf(stderr, "manifest has fewer than 20 families\n");
        return 1;
    }
    for (int i = 0; i < files.size(); ++i)
        server.setRoute(files[i].second, TestHttpServer::Response::ok(data.forPath(files[i].second, i)));
    {
        // The block ends the life of the warm-up WebFonts before the loader is reset, so the timed
        // part starts with none of them around.
        std::vector<std::unique_ptr<WebFont>> warm;
        for (const auto &f : files) {
            warm.push_back(std::make_unique<WebFont>());
            warm.back()->setFamily(f.first);
        }
        // The outcome is not looked at here: a file that failed to arrive shows up in the timed
        // loop, where its family does not become ready.
        waitUntil([&] { return loader.pendingCount() == 0; });
    }
    loader.reset();
    // From here on nothing can be downloaded, so a family that becomes ready below did so without
    // the network.
    server.stop();

    std::vector<double> hit, read;
    for (const auto &f : files) {
        QTest::qWait(20); // one request a frame: no batching with the previous one
        QElapsedTimer t;
        // Started before the WebFont exists, so the figure covers its creation, the request and
        // the registration, up to the moment waitUntil() sees ready().
        t.start();
        auto font = std::make_unique<WebFont>();
        font->setFamily(f.first);
        waitUntil([&] { return font->ready(); }, 5000);
        if (!font->ready()) {
            std::fprintf(stderr, "%s not registered from the cache\n", qPrintable(f.first));
            return 1;
        }
        hit.push_back(t.nsecsElapsed() / 1e6);
    }
    // Cached files are found through their check records: the record's name is the file's name
    // plus ".crc32", and chopped(6) takes those six characters off, so "a.ttf.crc32" leads to
    // "a.ttf".
    const QStringList cached = QDir(loader.cacheDir()).entryList({ QStringLiteral("*.crc32") }, QDir::Files);
    for (const QString &record : cached) {
        QElapsedTimer t;
        // Opening the file is part of the plain-read time, as a cache hit has to open it too.
        t.start();
        QFile file(loader.cacheDir() + '/' + record.chopped(6));
        file.open(QIODevice::ReadOnly);
        const QByteArray bytes = file.readAll();
        read.push_back(t.nsecsElapsed() / 1e6);
        Q_UNUSED(bytes);
    }
    // The parts: checking the record and handing the data to Qt.
    std::vector<double> hash, registration, families;
    // The file is read before the timer starts, so these figures hold only the work on bytes
    // already in memory.
    for (const QString &record : cached) {
        QFile file(loader.cacheDir() + '/' + record.chopped(6));
        file.open(QIODevice::ReadOnly);
        const QByteArray bytes = file.readAll();
        QElapsedTimer t;
        t.start();
        FontFileCache::crc32(bytes);
        hash.push_back(t.nsecsElapsed() / 1e6);
        t.restart();
        const int id = QFontDatabase::addApplicationFontFromData(bytes);
        registration.push_back(t.nsecsElapsed() / 1e6);
        t.restart();
        QFontDatabase::applicationFontFamilies(id);
        families.push_back(t.nsecsElapsed() / 1e6);
        // Taken out again at once, so that registrations do not pile up from one file to the next.
        QFontDatabase::removeApplicationFont(id);
    }
    // median() gives 0 for an empty list, and the floor of 1e-6 ms keeps the division defined. A
    // hit of 3.0 ms beside a read of 1.2 ms gives 2.5 and passes; 3.2 ms beside 0.8 ms gives 4 and
    // fails.
    const double ratio = median(hit) / std::max(median(read), 1e-6);
    reportFigure("fonts_cache_hit_ms", median(hit), "-", "INFO");
    reportFigure("fonts_cache_plain_read_ms", median(read), "-", "INFO");
    reportFigure("fonts_cache_check_ms", median(hash), "-", "INFO");
    reportFigure("fonts_cache_register_ms", median(registration), "-", "INFO");
    reportFigure("fonts_cache_hit_vs_read_ratio", ratio, "<=3", ratio <= 3 ? "PASS" : "FAIL");
    return 0;
}

// Moves a window of families down the whole list. Each step builds its fonts and text items, waits
// for the loader to go idle, draws, samples the memory and destroys the items again, so growth
// from step to step is what stays behind in the process.
int benchScroll(TestHttpServer &server, const ServedFonts &data)
{
    WebFontLoader &loader = WebFontLoader::instance();
    const QList<QPair<QString, QString>> files = regularFiles();
    // A set, so that a path shared by several families is counted as one file.
    QSet<QString> paths;
    for (int i = 0; i < files.size(); ++i) {
        server.setRoute(
            files[i].second, TestHttpServer::Response::ok(data.forPath(files[i].second, i), "font/ttf"));
        paths.insert(files[i].second);
    }
    QQuickWindow window;
    window.resize(420, 800);
    window.show();
    constexpr int screenful = 12;
    double peakDuring = 0;
    QElapsedTimer clock;
    clock.start();
    QQmlEngine engine;
    QQmlComponent textComponent(&engine);
    textComponent.setData(
        "import QtQuick\nText { text: 'The quick brown fox jumps over the lazy dog' }", QUrl());
    // With 12 rows and a step of 6, the rows are 0-11, then 6-17, then 12-23. Every family after
    // the first six is therefore requested in two successive steps, by a new WebFont each time,
    // which is what gives the duplicate count below something to find.
    for (int first = 0; first < files.size(); first += screenful / 2) { // half a screen per step
        // Declared before the texts, so the texts are destroyed first at the end of a step, and
        // their connections to the fonts go with them.
        std::vector<std::unique_ptr<WebFont>> fonts;
        std::vector<std::unique_ptr<QQuickItem>> texts;
        for (int i = first; i < std::min<int>(first + screenful, files.size()); ++i) {
            fonts.push_back(std::make_unique<WebFont>());
            fonts.back()->setPixelSize(20);
            fonts.back()->setFamily(files[i].first);
            texts.emplace_back(qobject_cast<QQuickItem *>(textComponent.create()));
            QQuickItem *text = texts.back().get();
            text->setParentItem(window.contentItem());
            // Rows are 40 pixels apart and counted from the step's first family, so the last of
            // twelve starts at 440, inside the 800-pixel window, and every row is drawn.
            text->setY(40 * (i - first));
            WebFont *font = fonts.back().get();
            // The signal reports only later changes, so the font as it stands now is set by hand.
            text->setProperty("font", font->font());
            QObject::connect(
                font, &WebFont::fontChanged, text, [text, font] { text->setProperty("font", font->font()); });
        }
        waitUntil([&] { return loader.pendingCount() == 0; });
        window.grabWindow(); // draw the screenful: glyph caches count too
        // Sampled while the step's fonts and texts are still alive.
        peakDuring = std::max(peakDuring, currentRssMiB());
    }
    // Counts files, not surplus requests: a path asked for five times adds 1, the same as one
    // asked for twice.
    int duplicated = 0;
    for (const QString &p : std::as_const(paths))
        duplicated += server.requestCount(p) > 1;
    // The targets apply to the 256 MiB budget only. With another budget the memory figure gets a
    // different name and no target, and the duplicate count is not reported.
    const bool defaultBudget = loader.memoryBudget() == 256 * 1024 * 1024;
    std::printf("# scrolled %lld families in %.1f s, %d requests for %lld files, budget %lld MiB, "
                "%.1f MiB registered at the end\n",
        qlonglong(files.size()), clock.elapsed() / 1000.0, server.totalRequests(), qlonglong(paths.size()),
        loader.memoryBudget() / (1024 * 1024), loader.registeredBytes() / 1048576.0);
    reportFigure(defaultBudget ? "fonts_scroll_peak_rss_mib" : "fonts_scroll_peak_rss_mib_budget64",
        std::max(double(peakRssMiB()), peakDuring), defaultBudget ? "<=400" : "-",
        !defaultBudget                                          ? "INFO"
            : std::max(double(peakRssMiB()), peakDuring) <= 400 ? "PASS"
                                                                : "FAIL");
    if (defaultBudget)
        reportFigure("fonts_scroll_duplicated_downloads", duplicated, "0", duplicated == 0 ? "PASS" : "FAIL");
    return 0;
}
} // namespace

int main(int argc, char **argv)
{
    // Has to come before QGuiApplication, which picks its platform plugin when constructed. A
    // platform set by the user is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    QStandardPaths::setTestModeEnabled(true);
    const QString mode = app.arguments().value(1, QStringLiteral("cache"));
    // A new directory per process, removed on return. A scroll child therefore starts with an
    // empty cache, not with the files benchCache() stored.
    QTemporaryDir cache;
    const ServedFonts data;
    // This looks at the fixture copies alone, so they are needed even with a mirror folder set:
    // forPath() falls back on them for a path the mirror lacks.
    if (data.isEmpty()) {
        std::fprintf(stderr, "no font files to serve (tests/data/fonts/distinct)\n");
        return 1;
    }
    TestHttpServer server;
    if (!server.start())
        return 1;
    WebFontLoader &loader = WebFontLoader::instance();
    // The cache folder and the font base are set before either benchmark makes its first request.
    loader.setCacheDir(cache.path());
    loader.setFontBase(server.baseUrl());
    loader.registerShippedFonts();
    if (mode == QLatin1String("scroll"))
        return benchScroll(server, data);
    const int rc = benchCache(server, data);
    if (app.arguments().size() > 1)
        return rc;
    // The children run this same program with "scroll", so they return above and start no children
    // of their own. Forwarded channels put their figures into this process's output, and the
    // unlimited wait keeps the two runs from overlapping.
    for (const char *budget : { "", "64" }) {
        QProcess child;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("GLYPHWICK_FONT_MEMORY_MIB"), QString::fromLatin1(budget));
        child.setProcessEnvironment(env);
        child.setProcessChannelMode(QProcess::ForwardedChannels);
        child.start(QCoreApplication::applicationFilePath(), { QStringLiteral("scroll") });
        child.waitForFinished(-1);
    }
    return rc;
}

#else
#include <cstdio>
// Keeps the target building without the test library; the exit code of 1 tells a script that
// nothing was measured.
int main()
{
    std::fprintf(stderr, "bench_fonts needs the test support library (the local HTTP server)\n");
    return 1;
}
#endif
