// The sort, the style filters and the comparison board, as the user feels them: the
// program's own Main.qml window on the offscreen platform over the shipped catalogue, with
// preferences in a temporary folder and no font host (a closed loopback port), so that every
// figure measures the lists and pages themselves. Each figure compares two measurements of
// the same run, taken in turn:
//   filter   a style filter or sort change on the whole catalogue -> next frame, beside a
//            keystroke in the search field -> next frame (medians)
//   board    push -> first frame of the comparison board with four families, beside the
//            favourites page with the same four
#if __has_include("fresh_store.h")

#include "bench_results.h"
#include "event_wait.h"
#include "fresh_store.h"
#include "model/browse_options.h"
#include "model/catalogue.h"
#include "model/comparison_board.h"
#include "model/favorites.h"
#include "platform/web_font_loader.h"
#include "services/service_config.h"

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QQmlApplicationEngine>
#include <QQmlContext>
#include <QQmlExpression>
#include <QQmlExtensionPlugin>
#include <QQuickItem>
#include <QQuickStyle>
#include <QQuickWindow>
#include <QTest>
#include <QTimer>

#include <functional>

Q_IMPORT_QML_PLUGIN(GlyphwickPlugin)

namespace {

struct Window
{
    QQmlApplicationEngine engine;
    QQuickWindow *window = nullptr;
    QQuickItem *list = nullptr;
    QElapsedTimer clock;
    bool armed = false;
    qint64 swapNs = 0;
    double lastSyncMs = 0; // the action's own time, before the frame

    bool open()
    {
        engine.addImportPath(QStringLiteral("qrc:/qt/qml"));
        engine.load(QUrl(QStringLiteral("qrc:/qt/qml/Glyphwick/ui/Main.qml")));
        window = engine.rootObjects().isEmpty()
            ? nullptr
            : qobject_cast<QQuickWindow *>(engine.rootObjects().constFirst());
        if (!window)
            return false;
        clock.start();
        QObject::connect(window, &QQuickWindow::frameSwapped, window, [this] {
            if (armed) {
                armed = false;
                swapNs = clock.nsecsElapsed();
            }
        });
        window->resize(420, 800);
        window->show();
        list = window->findChild<QQuickItem *>(QStringLiteral("fontList"));
        return list && waitUntil([this] { return Catalogue::instance().isLoaded() && rows() > 0; });
    }
    int rows() const { return list->property("count").toInt(); }

    // Milliseconds from `action` to the next swapped frame; negative when none came.
    double timeToFrame(const std::function<void()> &action)
    {
        const qint64 start = clock.nsecsElapsed();
        armed = true;
        action();
        lastSyncMs = (clock.nsecsElapsed() - start) / 1e6;
        if (!waitUntil([this] { return !armed; }, 10000)) {
            armed = false;
            return -1;
        }
        return (swapNs - start) / 1e6;
    }
    void idle()
    {
        timeToFrame([this] { window->update(); });
        QTest::qWait(30);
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
};

// One change and its undoing, each timed; the first round warms up.
std::vector<double> timeChanges(
    Window &w, const std::function<void()> &change, const std::function<void()> &undo)
{
    std::vector<double> out;
    std::vector<double> own;
    for (int round = 0; round < 11; ++round) {
        for (const auto &step : { change, undo }) {
            const double ms = w.timeToFrame(step);
            if (round > 0) {
                out.push_back(ms);
                own.push_back(w.lastSyncMs);
            }
            w.idle();
        }
    }
    std::printf("# of which the change itself: %.2f ms\n", median(own));
    return out;
}

bool valid(const std::vector<double> &v)
{
    return !v.empty() && std::none_of(v.begin(), v.end(), [](double ms) { return ms < 0; });
}

} // namespace

int main(int argc, char **argv)
{
    QGuiApplication app(argc, argv);
    FreshStore store(QStringLiteral("config"));
    FreshStore::isolateUserFolders(store.home());
    ServiceConfig::instance().setServiceBase(QUrl(QStringLiteral("http://127.0.0.1:9")));
    WebFontLoader &loader = WebFontLoader::instance();
    loader.setFontBase(QUrl(QStringLiteral("http://127.0.0.1:9")));
    loader.registerShippedFonts();
    QQuickStyle::setStyle(QStringLiteral("Material"));

    Window w;
    if (!w.open()) {
        std::fprintf(stderr, "the home list did not fill\n");
        return 1;
    }
    const int all = w.rows();
    w.idle();

    // A keystroke and its deletion in the search field, as the user types them.
    QTest::keyClick(w.window, Qt::Key_F, Qt::ControlModifier);
    w.idle();
    std::vector<double> keystrokes;
    for (const char key : { 'o', 'a', 's', 'r', 'e' }) {
        for (int round = 0; round < 3; ++round) {
            for (const int k : { int(key), int(Qt::Key_Backspace) }) {
                const double ms = w.timeToFrame([&] {
                    if (k == Qt::Key_Backspace)
                        QTest::keyClick(w.window, Qt::Key_Backspace);
                    else
                        QTest::keyClick(w.window, char(k));
                });
                if (round > 0)
                    keystrokes.push_back(ms);
                w.idle();
            }
        }
    }
    QTest::keyClick(w.window, Qt::Key_Escape);
    w.idle();
    if (!valid(keystrokes) || w.rows() != all) {
        std::fprintf(stderr, "a keystroke gave no frame, or the search did not close\n");
        return 1;
    }

    BrowseOptions &options = BrowseOptions::instance();
    struct Change
    {
        const char *name;
        std::function<void()> change, undo;
    };
    const std::vector<Change> changes {
        { "styles_8", [&] { options.setMinStyles(8); }, [&] { options.setMinStyles(0); } },
        { "variable", [&] { options.setVariableOnly(true); }, [&] { options.setVariableOnly(false); } },
        { "covers", [&] { options.setCoversText(true); }, [&] { options.setCoversText(false); } },
        { "sort_name", [&] { options.setSortOrder(QStringLiteral("name")); },
            [&] { options.setSortOrder(QStringLiteral("catalogue")); } },
        { "sort_trending", [&] { options.setSortOrder(QStringLiteral("trending")); },
            [&] { options.setSortOrder(QStringLiteral("catalogue")); } },
    };
    const double keystroke = median(keystrokes);
    reportFigure("options_search_keystroke_ms", keystroke, "-", "INFO");
    double worst = 0;
    for (const Change &c : changes) {
        const std::vector<double> ms = timeChanges(w, c.change, c.undo);
        if (!valid(ms) || w.rows() != all) {
            std::fprintf(stderr, "%s gave no frame, or did not come back to the whole list\n", c.name);
            return 1;
        }
        const QByteArray name = QByteArray("options_") + c.name + "_ms";
        reportFigure(name.constData(), median(ms), "-", "INFO");
        worst = std::max(worst, median(ms));
    }
    const double ratio = worst / std::max(keystroke, 1e-6);
    reportFigure("options_slowest_change_vs_keystroke_ratio", ratio, "<=1.5", ratio <= 1.5 ? "PASS" : "FAIL");

    // The board and the favourites page with the same four families, opened in turn.
    const QStringList four { QStringLiteral("roboto"), QStringLiteral("lato"), QStringLiteral("lora"),
        QStringLiteral("playfairDisplay") };
    ComparisonBoard::instance().clear();
    for (const QString &method : four) {
        ComparisonBoard::instance().add(method);
        Favorites::instance().add(method);
    }
    std::vector<double> boardMs, favoritesMs;
    for (int round = 0; round < 9; ++round) {
        for (const bool board : { true, false }) {
            const double ms = w.timeToFrame([&] {
                w.evaluate(board ? QStringLiteral("pushPage(Qt.resolvedUrl('ComparisonPage.qml'), {})")
                                 : QStringLiteral("pushPage(Qt.resolvedUrl('FavoritesPage.qml'), {})"));
            });
            if (round > 0)
                (board ? boardMs : favoritesMs).push_back(ms);
            QTest::qWait(250); // the push transition
            w.evaluate(QStringLiteral("stack.pop(null, StackView.Immediate)"));
            w.idle();
        }
    }
    if (!valid(boardMs) || !valid(favoritesMs)) {
        std::fprintf(stderr, "a page gave no frame\n");
        return 1;
    }
    reportFigure("options_board_open_ms", median(boardMs), "-", "INFO");
    reportFigure("options_favorites_open_ms", median(favoritesMs), "-", "INFO");
    const double boardRatio = median(boardMs) / std::max(median(favoritesMs), 1e-6);
    reportFigure(
        "options_board_vs_favorites_open_ratio", boardRatio, "<=2", boardRatio <= 2 ? "PASS" : "FAIL");
    return 0;
}

#else
#include <cstdio>
int main()
{
    std::puts("bench_browse_options needs the test support library (a build with tests)");
    return 0;
}
#endif
