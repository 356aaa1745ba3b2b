// Browsing as the user feels it: the program's own Main.qml window on the offscreen platform,
// with preferences and font cache in temporary folders and every font file served from
// 127.0.0.1 by this harness. Each figure compares two measurements of the same run:
//   search   keystroke in the search field -> next frame with the filtered list laid out,
//            full catalogue beside a 50-family one (median of 20 keystrokes)
//   scroll   the whole home list at a steady fling with a warm disk cache: p99 and max frame
//            against the median frame
//   pages    push -> first frame of the detail page of a family with 18 styles, beside the
//            favourites page with one card
//   memory   peak RSS over a whole scroll, default budget; with a 64 MiB budget against the
//            RSS after the first screen
//   requests one request per font file over a cold scroll; none for cached files later
// Every measurement that depends on per-process state runs in a child process of its own
// (this program again, with a mode argument); the parent serves the fonts and compares.
#if __has_include("test_http_server.h")

#include "bench_results.h"
#include "event_wait.h"
#include "fresh_store.h"
#include "loopback_proxy.h"
#include "model/base_font.h"
#include "model/catalogue.h"
#include "model/favorites.h"
#include "platform/network_images.h"
#include "platform/web_font_loader.h"
#include "services/service_config.h"
#include "test_http_server.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QHostAddress>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QNetworkProxyFactory>
#include <QProcess>
#include <QQmlApplicationEngine>
#include <QQmlComponent>
#include <QQmlContext>
#include <QQmlExpression>
#include <QQmlExtensionPlugin>
#include <QQuickItem>
#include <QQuickStyle>
#include <QQuickWindow>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <atomic>
#include <cmath>
#include <cstdio>
#include <functional>
#include <map>
#include <memory>

#include <sys/resource.h>

Q_IMPORT_QML_PLUGIN(GlyphwickPlugin)

namespace {
// Results travel from a child to the parent as "@key value" lines on standard output.
void emitValue(const char *key, double value)
{
    std::printf("@%s %.6f\n", key, value);
    std::fflush(stdout);
}

double percentile(std::vector<double> v, double p)
{
    if (v.empty())
        return 0;
    std::sort(v.begin(), v.end());
    const size_t i = std::min(v.size() - 1, size_t(std::ceil(p * double(v.size())) - 1));
    return v[i];
}

// ---------------------------------------------------------------------------------------
// The child: one program window, driven by real events.

class Browser
{
public:
    QQmlApplicationEngine engine;
    QQuickWindow *window = nullptr;
    QQuickItem *list = nullptr; // the home page's list
    QElapsedTimer clock;
    std::atomic<int> frames { 0 };
    std::atomic<qint64> lastSwapNs { 0 };
    std::atomic<bool> armed { false }; // the next swap ends a measurement
    std::atomic<qint64> firstSwapNs { 0 };
    std::atomic<qint64> lastSyncStartNs { 0 }; // polish done, the scene graph takes the items
    std::atomic<qint64> lastSyncEndNs { 0 }; // then the frame is drawn

    bool open()
    {
        QElapsedTimer build;
        build.start();
        engine.addImportPath(QStringLiteral("qrc:/qt/qml"));
        engine.load(QUrl(QStringLiteral("qrc:/qt/qml/Glyphwick/ui/Main.qml")));
        if (engine.rootObjects().isEmpty())
            return false;
        window = qobject_cast<QQuickWindow *>(engine.rootObjects().constFirst());
        if (!window)
            return false;
        clock.start();
        QObject::connect(
            window, &QQuickWindow::frameSwapped, window,
            [this] {
                lastSwapNs = clock.nsecsElapsed();
                if (armed.exchange(false))
                    firstSwapNs = qint64(lastSwapNs);
                ++frames;
            },
            Qt::DirectConnection);
        QObject::connect(
            window, &QQuickWindow::beforeSynchronizing, window,
            [this] { lastSyncStartNs = clock.nsecsElapsed(); }, Qt::DirectConnection);
        QObject::connect(
            window, &QQuickWindow::afterSynchronizing, window,
            [this] { lastSyncEndNs = clock.nsecsElapsed(); }, Qt::DirectConnection);
        window->resize(420, 800);
        window->show();
        list = window->findChild<QQuickItem *>(QStringLiteral("fontList"));
        if (!list || !waitUntil([this] { return Catalogue::instance().isLoaded() && count() > 0; })) {
            std::fprintf(stderr, "the home list did not fill\n");
            return false;
        }
        nextFrame();
        emitValue("window_ready_ms", build.nsecsElapsed() / 1e6);
        return true;
    }

    int count() const { return list->property("count").toInt(); }

    // Milliseconds from `action` to the next swapped frame, which may come while the action
    // still runs (QTest delivers events); negative when none came.
    double timeToFrame(const std::function<void()> &action)
    {
        const qint64 start = clock.nsecsElapsed();
        armed = true;
        action();
        if (!waitUntil([&] { return !armed; }, 10000)) {
            armed = false;
            return -1;
        }
        return (firstSwapNs - start) / 1e6;
    }
    void nextFrame()
    {
        timeToFrame([this] { window->update(); });
    }
    // Until the fonts asked for have arrived and their frame is drawn.
    void settle(int timeoutMs = 20000)
    {
        waitUntil([] { return WebFontLoader::instance().pendingCount() == 0; }, timeoutMs);
        nextFrame();
        nextFrame();
    }

    // Family cards that exist under the list, shown or kept for reuse.
    int cardInstances() const
    {
        int n = 0;
        std::function<void(QQuickItem *)> walk = [&](QQuickItem *item) {
            if (QByteArray(item->metaObject()->className()).startsWith("FontCell"))
                ++n;
            for (QQuickItem *child : item->childItems())
                walk(child);
        };
        walk(list);
        return n;
    }

    QVariant evaluate(const QString &js)
    {
        QObject *root = engine.rootObjects().constFirst();
        QQmlExpression expression(qmlContext(root), root, js);
        const QVariant v = expression.evaluate();
        if (expression.hasError())
            std::fprintf(stderr, "%s: %s\n", qPrintable(js), qPrintable(expression.error().toString()));
        return v;
    }

    qreal contentY() const { return list->property("contentY").toReal(); }
    qreal endY() const
    {
        return list->property("originY").toReal() + list->property("contentHeight").toReal() - list->height();
    }
};

int runSearch(Browser &b)
{
    int maxCards = b.cardInstances();
    b.settle();
    QTest::keyClick(b.window, Qt::Key_F, Qt::ControlModifier);
    QQuickItem *field = b.window->findChild<QQuickItem *>(QStringLiteral("searchField"));
    if (!field || !waitUntil([field] { return field->hasActiveFocus(); }, 5000)) {
        std::fprintf(stderr, "Ctrl+F did not open the search field\n");
        return 1;
    }
    b.settle();
    const QList<QPair<char, char>> pairs
        = { { 'o', 'n' }, { 'a', 'l' }, { 's', 'a' }, { 'r', 'o' }, { 'e', 'r' } };
    std::vector<double> costs;
    std::vector<int> shown;
    bool laidOut = true;
    for (int pass = 0; pass < 2; ++pass) { // the first pass fetches the fonts the results show
        for (const auto &p : pairs) {
            for (int key : { int(p.first), int(p.second), int(Qt::Key_Backspace), int(Qt::Key_Backspace) }) {
                const double ms = b.timeToFrame([&] {
                    if (key == Qt::Key_Backspace)
                        QTest::keyClick(b.window, Qt::Key_Backspace);
                    else
                        QTest::keyClick(b.window, char(key));
                });
                // Laid out: the list holds the filtered rows and shows the first of them.
                QObject *model = b.list->property("model").value<QObject *>();
                const int rows = model ? model->property("count").toInt() : -1;
                QQuickItem *first = nullptr;
                QMetaObject::invokeMethod(
                    b.list, "itemAtIndex", Q_RETURN_ARG(QQuickItem *, first), Q_ARG(int, 0));
                laidOut = laidOut && b.count() == rows && (rows == 0 || first);
                if (pass == 1) {
                    costs.push_back(ms);
                    shown.push_back(rows);
                }
                maxCards = std::max(maxCards, b.cardInstances());
                b.settle(3000);
                QTest::qWait(30);
            }
        }
    }
    if (field->property("text").toString() != QString()) {
        std::fprintf(stderr, "the field holds '%s' after the keystrokes\n",
            qPrintable(field->property("text").toString()));
        return 1;
    }
    if (std::any_of(costs.begin(), costs.end(), [](double c) { return c < 0; }) || !laidOut) {
        std::fprintf(stderr, "a keystroke gave no frame or an unfinished list\n");
        return 1;
    }
    emitValue("search_ms", median(costs));
    emitValue("search_max_ms", *std::max_element(costs.begin(), costs.end()));
    emitValue("search_rows_max", *std::max_element(shown.begin(), shown.end()));
    emitValue("cards_max", maxCards);
    emitValue("rows", b.count());
    return 0;
}

// Scrolls from the top to the end of the home list. `step` < 0: a screen a step, each
// screen settled (fonts registered) before the next, sampling the RSS; else `step` pixels a
// frame as fast as frames come, timing each.
int runScroll(Browser &b, double step)
{
    b.settle();
    const double firstScreenRss = currentRssMiB();
    int maxCards = b.cardInstances();
    double peakRss = firstScreenRss;
    std::vector<double> costs;
    QElapsedTimer clock;
    clock.start();
    int steps = 0;
    while (b.contentY() < b.endY() - 0.5) {
        const double dy = step < 0 ? b.list->height() : step;
        const double target = std::min(b.contentY() + dy, b.endY());
        const double ms = b.timeToFrame([&] { b.list->setProperty("contentY", target); });
        if (ms < 0) {
            std::fprintf(stderr, "no frame after a scroll step\n");
            return 1;
        }
        ++steps;
        if (step < 0) {
            b.settle();
            peakRss = std::max(peakRss, currentRssMiB());
        } else {
            costs.push_back(ms);
        }
        if (steps % 25 == 0)
            maxCards = std::max(maxCards, b.cardInstances());
        if (clock.elapsed() > 600000) {
            std::fprintf(stderr, "the scroll took more than 10 minutes\n");
            return 1;
        }
    }
    b.settle();
    peakRss = std::max({ peakRss, currentRssMiB(), double(peakRssMiB()) });
    emitValue("scroll_s", clock.elapsed() / 1000.0);
    emitValue("steps", steps);
    emitValue("content_height", b.list->property("contentHeight").toReal());
    emitValue("first_screen_rss_mib", firstScreenRss);
    emitValue("peak_rss_mib", peakRss);
    emitValue("registered_mib", WebFontLoader::instance().registeredBytes() / 1048576.0);
    emitValue("cards_max", maxCards);
    emitValue("rows", b.count());
    if (!costs.empty()) {
        emitValue("frame_median_ms", median(costs));
        emitValue("frame_p99_ms", percentile(costs, 0.99));
        emitValue("frame_max_ms", *std::max_element(costs.begin(), costs.end()));
    }
    return 0;
}

// Push -> first frame with the page laid out, for the detail page of `method` and the
// favourites page with that one favourite, alternating; each popped before the next.
int runPages(Browser &b, const QString &method)
{
    b.settle();
    Favorites::instance().add(method);
    const QString detail
        = QStringLiteral("pushPage(Qt.resolvedUrl('DetailPage.qml'), { fontInfo: Catalogue.fontInfo('%1') })")
              .arg(method);
    const QString favorites = QStringLiteral("pushPage(Qt.resolvedUrl('FavoritesPage.qml'), {})");
    std::vector<double> detailMs, favoritesMs;
    // The parts of an open: building the page, then in its frame polish, sync, drawing.
    std::vector<double> parts[2][4];
    int detailRows = 0, favoriteRows = 0;
    for (int i = 0; i < 8; ++i) {
        for (int which = 0; which < 2; ++which) {
            QQuickItem *page = nullptr;
            qint64 start = 0, built = 0;
            const double ms = b.timeToFrame([&] {
                start = b.clock.nsecsElapsed();
                page = b.evaluate(which == 0 ? detail : favorites).value<QQuickItem *>();
                built = b.clock.nsecsElapsed();
            });
            QQuickItem *pageList = page ? page->findChild<QQuickItem *>(
                                       which == 0 ? QStringLiteral("detailList") : QStringLiteral("fontList"))
                                        : nullptr;
            QQuickItem *first = nullptr;
            if (pageList)
                QMetaObject::invokeMethod(
                    pageList, "itemAtIndex", Q_RETURN_ARG(QQuickItem *, first), Q_ARG(int, 0));
            if (ms < 0 || !first) {
                std::fprintf(stderr, "page %d was not laid out in its first frame\n", which);
                return 1;
            }
            (which == 0 ? detailRows : favoriteRows) = pageList->property("count").toInt();
            if (i > 0) { // the first round fetches the fonts
                (which == 0 ? detailMs : favoritesMs).push_back(ms);
                parts[which][0].push_back((built - start) / 1e6);
                parts[which][1].push_back((b.lastSyncStartNs - built) / 1e6);
                parts[which][2].push_back((b.lastSyncEndNs - b.lastSyncStartNs) / 1e6);
                parts[which][3].push_back((b.lastSwapNs - b.lastSyncEndNs) / 1e6);
            }
            b.settle(5000);
            QTest::qWait(250); // the push transition
            b.evaluate(QStringLiteral("stack.pop(null, StackView.Immediate)"));
            b.settle(5000);
            QTest::qWait(50);
        }
    }
    Favorites::instance().remove(method);
    // A second list page built after the catalogue has loaded (the drawer's category pages,
    // or the whole list): its open, and the cards it builds.
    const QStringList listPages = { QStringLiteral("{ title: 'Serif', categoryFilter: 'Serif' }"),
        QStringLiteral("{ title: 'All' }") };
    for (int which = 0; which < 2; ++which) {
        QQuickItem *page = nullptr;
        const double ms = b.timeToFrame([&] {
            page = b.evaluate(
                        QStringLiteral("pushPage(Qt.resolvedUrl('MainPage.qml'), %1)").arg(listPages[which]))
                       .value<QQuickItem *>();
        });
        QQuickItem *pageList = page ? page->findChild<QQuickItem *>(QStringLiteral("fontList")) : nullptr;
        if (ms < 0 || !pageList) {
            std::fprintf(stderr, "the list page was not built\n");
            return 1;
        }
        b.settle(5000);
        QTest::qWait(250);
        int cards = 0;
        std::function<void(QQuickItem *)> walk = [&](QQuickItem *item) {
            cards += QByteArray(item->metaObject()->className()).startsWith("FontCell");
            for (QQuickItem *child : item->childItems())
                walk(child);
        };
        walk(pageList);
        emitValue(which == 0 ? "serif_page_ms" : "all_page_ms", ms);
        emitValue(which == 0 ? "serif_page_cards" : "all_page_cards", cards);
        emitValue(which == 0 ? "serif_page_rows" : "all_page_rows", pageList->property("count").toInt());
        b.evaluate(QStringLiteral("stack.pop(null, StackView.Immediate)"));
        b.settle(5000);
    }
    // What building the pieces of the two pages costs, each on its own (median of 7).
    const QStringList pieces = {
        QStringLiteral("BottomDetailPropertiesBar {}"),
        QStringLiteral("BottomPropertiesBar {}"),
        QStringLiteral("AppBar {}"),
        QStringLiteral("VariantCell { width: 420; variant: '700'; fontInfo: Catalogue.fontInfo('%1') }")
            .arg(method),
        QStringLiteral(
            "PairingCell { width: 420; pairingFamily: 'Lato'; fontInfo: Catalogue.fontInfo('%1') }")
            .arg(method),
        QStringLiteral("FontCell { width: 420; fontInfo: Catalogue.fontInfo('%1') }").arg(method),
        QStringLiteral("DetailPage { width: 420; height: 800; fontInfo: Catalogue.fontInfo('%1') }")
            .arg(method),
        QStringLiteral("FavoritesPage { width: 420; height: 800 }"),
    };
    for (const QString &piece : pieces) {
        QQmlComponent component(&b.engine);
        component.setData("import QtQuick\nimport Glyphwick\n" + piece.toUtf8(),
            QUrl(QStringLiteral("qrc:/qt/qml/Glyphwick/ui/BenchPiece.qml")));
        std::vector<double> ms;
        for (int i = 0; i < 8; ++i) {
            QElapsedTimer t;
            t.start();
            std::unique_ptr<QObject> object(
                component.create(qmlContext(b.engine.rootObjects().constFirst())));
            if (auto *item = qobject_cast<QQuickItem *>(object.get()))
                item->setParentItem(b.window->contentItem());
            if (i > 0)
                ms.push_back(t.nsecsElapsed() / 1e6);
            if (!object) {
                std::fprintf(stderr, "%s: %s\n", qPrintable(piece), qPrintable(component.errorString()));
                break;
            }
            object.reset();
            QCoreApplication::processEvents();
        }
        std::printf("# build %s: %.2f ms\n", qPrintable(piece.section(QLatin1Char(' '), 0, 0)), median(ms));
    }
    emitValue("detail_ms", median(detailMs));
    emitValue("favorites_ms", median(favoritesMs));
    const char *partNames[2][4]
        = { { "detail_build_ms", "detail_polish_ms", "detail_sync_ms", "detail_draw_ms" },
              { "favorites_build_ms", "favorites_polish_ms", "favorites_sync_ms", "favorites_draw_ms" } };
    for (int which = 0; which < 2; ++which) {
        for (int part = 0; part < 4; ++part)
            emitValue(partNames[which][part], median(parts[which][part]));
    }
    emitValue("detail_rows", detailRows);
    emitValue("favorite_rows", favoriteRows);
    return 0;
}

int child(const QStringList &args)
{
    // mode fontBase cacheDir [catalogue | step | method]
    const QString mode = args.value(1);
    FreshStore store(QStringLiteral("config"));
    FreshStore::isolateUserFolders(store.home());
    if (mode == QLatin1String("search") && !args.value(4).isEmpty())
        Catalogue::setSourcePath(args.value(4));
    ServiceConfig::instance().setServiceBase(QUrl(QStringLiteral("http://127.0.0.1:9")));
    NetworkImages::instance().setCacheDirectory(store.home() + QStringLiteral("/images"));
    NetworkImages::instance().manager()->setProxyFactory(new LoopbackOnlyProxyFactory);
    WebFontLoader &loader = WebFontLoader::instance();
    loader.setCacheDir(args.value(3));
    loader.setFontBase(QUrl(args.value(2)));
    loader.registerShippedFonts();
    loader.setPinnedFamily(BaseFont::instance().fontName());
    QQuickStyle::setStyle(QStringLiteral("Material"));

    Browser b;
    if (!b.open())
        return 1;
    if (mode == QLatin1String("search"))
        return runSearch(b);
    if (mode == QLatin1String("scroll"))
        return runScroll(b, args.value(4).toDouble());
    if (mode == QLatin1String("pages"))
        return runPages(b, args.value(4));
    std::fprintf(stderr, "unknown mode %s\n", qPrintable(mode));
    return 2;
}

// ---------------------------------------------------------------------------------------
// The parent: serves the fonts, runs the children, compares.

using Values = std::map<QString, double>;

class Parent
{
public:
    TestHttpServer server;
    QTemporaryDir work;

    // Runs this program in `mode`; its "@key value" lines come back, the rest is passed on.
    bool run(const QString &label, const QStringList &args, Values &values, const QString &cacheDir,
        const QByteArray &budgetMiB = {})
    {
        QProcess process;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        // A frame starts as soon as it is asked for: no idle wait inside the measured time.
        env.insert(QStringLiteral("QT_QPA_UPDATE_IDLE_TIME"), QStringLiteral("0"));
        env.insert(QStringLiteral("QT_LOGGING_RULES"),
            QStringLiteral("default.debug=false;glyphwick.*.debug=false"));
        if (budgetMiB.isEmpty())
            env.remove(QStringLiteral("GLYPHWICK_FONT_MEMORY_MIB"));
        else
            env.insert(QStringLiteral("GLYPHWICK_FONT_MEMORY_MIB"), QString::fromLatin1(budgetMiB));
        process.setProcessEnvironment(env);
        process.setProcessChannelMode(QProcess::SeparateChannels);
        process.setReadChannel(QProcess::StandardOutput);
        QByteArray err;
        QObject::connect(&process, &QProcess::readyReadStandardError, [&] {
            err += process.readAllStandardError();
            if (err.size() > 65536)
                err = err.right(65536);
        });
        QObject::connect(&process, &QProcess::readyReadStandardOutput, [&] {
            while (process.canReadLine()) {
                const QByteArray line = process.readLine().trimmed();
                if (line.startsWith('@')) {
                    const QList<QByteArray> parts = line.mid(1).split(' ');
                    values[QString::fromLatin1(parts.value(0))] = parts.value(1).toDouble();
                } else if (!line.isEmpty()) {
                    std::printf("%s\n", line.constData());
                }
            }
        });
        server.clearLog();
        QElapsedTimer clock;
        clock.start();
        process.start(QCoreApplication::applicationFilePath(),
            QStringList { args.value(0), server.baseUrl().toString(), cacheDir } + args.mid(1));
        // The event loop keeps turning: the fonts are served from this process.
        waitUntil([&] { return process.state() == QProcess::NotRunning; }, 15 * 60 * 1000);
        if (process.state() != QProcess::NotRunning) {
            process.kill();
            process.waitForFinished();
        }
        const bool ok = process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
        std::printf("# %s: %.1f s, %d font requests\n", qPrintable(label), clock.elapsed() / 1000.0,
            server.totalRequests());
        std::fflush(stdout);
        if (!ok)
            std::fprintf(stderr, "%s failed (exit %d):\n%s\n", qPrintable(label), process.exitCode(),
                err.right(4000).constData());
        return ok;
    }
};

const char *verdict(bool pass)
{
    return pass ? "PASS" : "FAIL";
}

// The first family with 18 styles and as close to 12 pairings as the catalogue has.
QString detailFamily(const QJsonArray &items, QString *name, int *pairings)
{
    QString best;
    int bestDistance = 1 << 30;
    for (const QJsonValue &v : items) {
        const QJsonObject o = v.toObject();
        if (o.value("variants").toArray().size() != 18)
            continue;
        const int p = int(o.value("pairings").toArray().size());
        if (std::abs(p - 12) < bestDistance) {
            bestDistance = std::abs(p - 12);
            best = o.value("method").toString();
            *name = o.value("name").toString();
            *pairings = p;
        }
    }
    return best;
}

// BENCH_BROWSE_STAGES (comma-separated: search, cold, warm, budget64, pages) picks stages
// for profiling; warm and budget64 need cold.
bool wanted(const char *stage)
{
    const QString stages = qEnvironmentVariable("BENCH_BROWSE_STAGES");
    return stages.isEmpty() || stages.split(QLatin1Char(',')).contains(QLatin1String(stage));
}

int parent()
{
    Parent p;
    if (!p.server.start())
        return 1;
    const ServedFonts served;
    if (served.isEmpty()) {
        std::fprintf(stderr, "no font files to serve (tests/data/fonts/distinct)\n");
        return 1;
    }
    // Every file of the manifest, each family with files of its own.
    {
        QFile f(QStringLiteral(":/assets/fontfiles.json"));
        f.open(QIODevice::ReadOnly);
        const QJsonObject families
            = QJsonDocument::fromJson(f.readAll()).object().value("families").toObject();
        int i = 0;
        for (auto it = families.begin(); it != families.end(); ++it) {
            const QJsonObject variants = it.value().toObject();
            for (auto v = variants.begin(); v != variants.end(); ++v) {
                const QString path = v.value().toString();
                p.server.setRoute(path, TestHttpServer::Response::ok(served.forPath(path, i++), "font/ttf"));
            }
        }
    }
    QFile catalogueFile(QStringLiteral(":/assets/fontlist.json"));
    catalogueFile.open(QIODevice::ReadOnly);
    const QJsonObject catalogue = QJsonDocument::fromJson(catalogueFile.readAll()).object();
    const QJsonArray items = catalogue.value("items").toArray();
    const QString smallPath = p.work.filePath(QStringLiteral("fontlist-50.json"));
    {
        QJsonObject small = catalogue;
        QJsonArray first;
        for (int i = 0; i < 50 && i < items.size(); ++i)
            first.append(items.at(i));
        small.insert("items", first);
        QFile out(smallPath);
        out.open(QIODevice::WriteOnly);
        out.write(QJsonDocument(small).toJson(QJsonDocument::Compact));
    }
    const QString searchCache = p.work.filePath(QStringLiteral("cache-search"));
    const QString warmCache = p.work.filePath(QStringLiteral("cache-scroll"));
    const QString pagesCache = p.work.filePath(QStringLiteral("cache-pages"));
    bool ok = true;

    // 1. Search.
    Values small, full;
    if (wanted("search")) {
        // Three processes each, alternating, so that a burst of load elsewhere on the machine
        // does not fall on one side only; the median of their medians.
        std::vector<double> smallMs, fullMs;
        for (int round = 0; round < 3 && ok; ++round) {
            ok = p.run(QStringLiteral("search, 50 families"), { "search", smallPath }, small, searchCache)
                && ok;
            ok = p.run(QStringLiteral("search, full catalogue"), { "search", QString() }, full, searchCache)
                && ok;
            smallMs.push_back(small["search_ms"]);
            fullMs.push_back(full["search_ms"]);
        }
        if (ok) {
            std::printf("# search: %.0f and %.0f rows listed; at most %.0f and %.0f cards built\n",
                small["rows"], full["rows"], small["cards_max"], full["cards_max"]);
            reportFigure("browse_window_ready_ms", full["window_ready_ms"], "-", "INFO");
            reportFigure("browse_search_keystroke_ms_50", median(smallMs), "-", "INFO");
            reportFigure("browse_search_keystroke_ms_full", median(fullMs), "-", "INFO");
            reportFigure("browse_search_keystroke_max_ms_full", full["search_max_ms"], "-", "INFO");
            const double ratio = median(fullMs) / std::max(median(smallMs), 1e-6);
            reportFigure("browse_search_full_vs_50_ratio", ratio, "<=1.5", verdict(ratio <= 1.5));
        }
    }

    // 5a and 4a. A cold scroll, every screen settled: requests and memory, default budget.
    Values cold;
    const bool coldOk = wanted("cold")
        && p.run(QStringLiteral("cold scroll, default budget"), { "scroll", "-1" }, cold, warmCache);
    ok = (coldOk || !wanted("cold")) && ok;
    QSet<QString> cachedPaths;
    if (coldOk) {
        const QStringList requested = p.server.requestedPaths();
        cachedPaths = QSet<QString>(requested.begin(), requested.end());
        int repeated = 0;
        for (const QString &path : std::as_const(cachedPaths))
            repeated += p.server.requestCount(path) > 1;
        std::printf("# cold scroll: %.0f rows, %.0f px, %.0f steps, %.1f s; at most %.0f cards built\n",
            cold["rows"], cold["content_height"], cold["steps"], cold["scroll_s"], cold["cards_max"]);
        reportFigure("browse_cold_scroll_requests", requested.size(), "-", "INFO");
        reportFigure("browse_cold_scroll_distinct_files", cachedPaths.size(), "-", "INFO");
        reportFigure("browse_cold_scroll_files_requested_twice", repeated, "0", verdict(repeated == 0));
        reportFigure("browse_scroll_peak_rss_mib", cold["peak_rss_mib"], "<=400",
            verdict(cold["peak_rss_mib"] <= 400));
    }

    // 2 and 5b. A steady fling through everything with the cache the cold scroll filled.
    Values warm;
    if (!wanted("warm")) {
    } else if (coldOk && p.run(QStringLiteral("warm fling"), { "scroll", "120" }, warm, warmCache)) {
        int cachedAgain = 0;
        for (const QString &path : p.server.requestedPaths())
            cachedAgain += cachedPaths.contains(path);
        reportFigure("browse_warm_scroll_requests", p.server.totalRequests(), "-", "INFO");
        reportFigure("browse_warm_scroll_requests_for_cached", cachedAgain, "0", verdict(cachedAgain == 0));
        std::printf("# warm fling: %.0f frames of 120 px, %.1f s; at most %.0f cards built\n", warm["steps"],
            warm["scroll_s"], warm["cards_max"]);
        reportFigure(
            "browse_fling_peak_rss_mib", warm["peak_rss_mib"], "<=400", verdict(warm["peak_rss_mib"] <= 400));
        reportFigure("browse_fling_frame_median_ms", warm["frame_median_ms"], "-", "INFO");
        reportFigure("browse_fling_frame_p99_ms", warm["frame_p99_ms"], "-", "INFO");
        reportFigure("browse_fling_frame_max_ms", warm["frame_max_ms"], "-", "INFO");
        const double m = std::max(warm["frame_median_ms"], 1e-6);
        reportFigure("browse_fling_p99_vs_median_ratio", warm["frame_p99_ms"] / m, "<=2",
            verdict(warm["frame_p99_ms"] / m <= 2));
        reportFigure("browse_fling_max_vs_median_ratio", warm["frame_max_ms"] / m, "<=4",
            verdict(warm["frame_max_ms"] / m <= 4));
    } else {
        ok = false;
    }

    // 4b. The same whole scroll in a 64 MiB budget (warm cache).
    Values small64;
    if (!wanted("budget64")) {
    } else if (coldOk
        && p.run(QStringLiteral("scroll, 64 MiB budget"), { "scroll", "-1" }, small64, warmCache, "64")) {
        reportFigure("browse_budget64_first_screen_rss_mib", small64["first_screen_rss_mib"], "-", "INFO");
        reportFigure("browse_budget64_peak_rss_mib", small64["peak_rss_mib"], "-", "INFO");
        const double ratio = small64["peak_rss_mib"] / std::max(small64["first_screen_rss_mib"], 1e-6);
        reportFigure("browse_budget64_peak_vs_first_screen_ratio", ratio, "<=1.5", verdict(ratio <= 1.5));
    } else {
        ok = false;
    }

    // 3. Pages.
    QString name;
    int pairings = 0;
    const QString method = detailFamily(items, &name, &pairings);
    Values pages;
    if (!wanted("pages")) {
    } else if (!method.isEmpty() && p.run(QStringLiteral("pages"), { "pages", method }, pages, pagesCache)) {
        std::printf(
            "# detail page of %s (%s): 18 styles, %d pairings listed, %.0f rows; favourites: %.0f card\n",
            qPrintable(name), qPrintable(method), pairings, pages["detail_rows"], pages["favorite_rows"]);
        std::printf(
            "# a second list page after the catalogue loaded: Serif %.0f rows, %.0f cards built, %.1f ms to "
            "its first frame; whole list %.0f rows, %.0f cards, %.1f ms\n",
            pages["serif_page_rows"], pages["serif_page_cards"], pages["serif_page_ms"],
            pages["all_page_rows"], pages["all_page_cards"], pages["all_page_ms"]);
        reportFigure("browse_detail_open_ms", pages["detail_ms"], "-", "INFO");
        reportFigure("browse_favorites_open_ms", pages["favorites_ms"], "-", "INFO");
        std::printf("# parts (build, polish, sync, draw) ms: detail %.1f %.1f %.1f %.1f, favourites %.1f "
                    "%.1f %.1f %.1f\n",
            pages["detail_build_ms"], pages["detail_polish_ms"], pages["detail_sync_ms"],
            pages["detail_draw_ms"], pages["favorites_build_ms"], pages["favorites_polish_ms"],
            pages["favorites_sync_ms"], pages["favorites_draw_ms"]);
        const double ratio = pages["detail_ms"] / std::max(pages["favorites_ms"], 1e-6);
        reportFigure("browse_detail_vs_favorites_open_ratio", ratio, "<=2", verdict(ratio <= 2));
    } else {
        ok = false;
    }
    return ok ? 0 : 1;
}
} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    if (argc > 1)
        return child(app.arguments());
    return parent();
}

#else
#include <cstdio>
int main()
{
    std::fprintf(stderr, "bench_browse needs the test support library (the local HTTP server)\n");
    return 1;
}
#endif
