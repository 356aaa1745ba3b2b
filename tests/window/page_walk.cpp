/*
 * Drives the program's real QML window from C++: it loads the main file, opens pages by calling
 * QML functions by name, and hands control to the visitor after a fixed wait for each page. Pages
 * share the window's one StackView, which is popped back to its first page between visits, so one
 * page's state does not sit under the next. keepOffTheNetwork() changes process-wide singletons,
 * so call it before loadWindow(), whose pages may send requests as soon as they exist.
 */
#include "page_walk.h"

#include "platform/network_images.h"
#include "platform/web_font_loader.h"
#include "services/service_config.h"

#include <QDirIterator>
#include <QQmlApplicationEngine>
#include <QQmlComponent>
#include <QQmlContext>
#include <QQmlExpression>
#include <QQmlProperty>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>

namespace {
// Found by objectName, and used unchecked by the callers: the QML must keep a "pageStack" object
// inside the window.
QObject *stackOf(QQuickWindow *window)
{
    return window->findChild<QObject *>(QStringLiteral("pageStack"));
}

QQuickItem *currentPage(QQuickWindow *window)
{
    return qvariant_cast<QQuickItem *>(stackOf(window)->property("currentItem"));
}

// Past the 200 ms slide and the loaders that start after the first frame.
void settle()
{
    QTest::qWait(700);
}

void backHome(QQuickWindow *window)
{
    // StackView's pop() takes the JavaScript call's own arguments, which C++ cannot give.
    QObject *stack = stackOf(window);
    // Evaluated with the stack as scope object, so `pop` resolves to the StackView's own method.
    // The null argument unwinds to the bottom page however many were pushed.
    QQmlExpression popAll(qmlContext(stack), stack, QStringLiteral("pop(null)"));
    popAll.evaluate();
    settle();
}

void openStart(QQuickWindow *window, const char *kind, const QString &value = {}, bool expanded = false)
{
    // QML functions with untyped parameters appear to the meta-object system as taking QVariant,
    // so each argument is wrapped; a mismatched signature gives only a runtime warning and opens
    // nothing.
    QMetaObject::invokeMethod(window, "openStartPage", Q_ARG(QVariant, QString::fromLatin1(kind)),
        Q_ARG(QVariant, value), Q_ARG(QVariant, expanded));
    settle();
}
} // namespace

QQuickWindow *PageWalk::loadWindow(QQmlApplicationEngine &engine)
{
    engine.addImportPath(QStringLiteral("qrc:/qt/qml"));
    engine.load(QUrl(QStringLiteral("qrc:/qt/qml/Glyphwick/ui/Main.qml")));
    // load() returns nothing, so a failed load shows only as an empty root list.
    if (engine.rootObjects().isEmpty())
        return nullptr;
    auto *window = qobject_cast<QQuickWindow *>(engine.rootObjects().constFirst());
    if (window && !QTest::qWaitForWindowExposed(window))
        return nullptr;
    settle();
    return window;
}

void PageWalk::walk(QQuickWindow *window, const std::function<void(const QString &page)> &visit)
{
    visit(QStringLiteral("main"));

    QMetaObject::invokeMethod(currentPage(window), "openDrawer");
    settle();
    visit(QStringLiteral("drawer"));
    if (auto *drawer = window->findChild<QObject *>(QStringLiteral("drawer")))
        QMetaObject::invokeMethod(drawer, "close");
    settle();

    // `kind` is both the page to open and the name given to the visitor: the last row calls
    // openStartPage("detail", "roboto", true), then visits "detail".
    const struct
    {
        const char *kind;
        const char *value;
        bool expanded;
    } pages[] = { { "favorites", "", false }, { "comparison", "", false }, { "settings", "", false },
        { "edit-example-text", "", false }, { "search", "ro", false }, { "category", "Serif", false },
        { "script", "latin-ext", false }, { "designer", "Christian Robertson", false },
        { "sheet", "roboto", false }, { "detail", "roboto", true } };
    for (const auto &page : pages) {
        openStart(window, page.kind, QString::fromUtf8(page.value), page.expanded);
        visit(QString::fromLatin1(page.kind));
        backHome(window);
        if (qstrcmp(page.kind, "sheet") == 0 || qstrcmp(page.kind, "search") == 0) {
            // Escape closes the sheet and leaves the search.
            QTest::keyClick(window, Qt::Key_Escape);
            settle();
        }
    }

    // F1's help page.
    QMetaObject::invokeMethod(window, "pushPage",
        Q_ARG(QVariant, QUrl(QStringLiteral("qrc:/qt/qml/Glyphwick/ui/HelpPage.qml"))),
        Q_ARG(QVariant, QVariantMap()));
    settle();
    visit(QStringLiteral("help"));
    backHome(window);

    // The bundle page opens its folder chooser by itself while no project is remembered.
    openStart(window, "detail", QStringLiteral("roboto"));
    QMetaObject::invokeMethod(currentPage(window), "openBundlePage");
    settle();
    QTest::qWait(1000);
    visit(QStringLiteral("bundle"));
    // The chooser's class is private to Qt, so it is matched by class name among all the window's
    // descendants.
    for (QObject *dialog : window->findChildren<QObject *>()) {
        if (QByteArray(dialog->metaObject()->className()) == "QQuickFolderDialog")
            QMetaObject::invokeMethod(dialog, "reject");
    }
    backHome(window);
    // The chooser's icons load on Qt's image reader thread; they land before the window goes.
    QTest::qWait(1500);
}

void PageWalk::compileEveryFile(QQmlApplicationEngine &engine)
{
    QDirIterator files(QStringLiteral(":/qt/qml/Glyphwick/ui"), { QStringLiteral("*.qml") }, QDir::Files,
        QDirIterator::Subdirectories);
    while (files.hasNext()) {
        const QString path = files.next();
        // The iterator gives ":/qt/qml/...", so prefixing "qrc" makes the URL "qrc:/qt/qml/...".
        // The component is compiled but never created; errors become warnings, not a failure.
        QQmlComponent component(&engine, QUrl(QStringLiteral("qrc") + path));
        if (component.isError())
            qWarning().noquote() << path << component.errorString();
    }
}

void PageWalk::keepOffTheNetwork(const QString &cacheDir)
{
    const QUrl closed(QStringLiteral("http://127.0.0.1:9/"));
    WebFontLoader::instance().setCacheDir(cacheDir);
    WebFontLoader::instance().setFontBase(closed);
    NetworkImages::instance().setCacheDirectory(cacheDir + QStringLiteral("/images"));
    ServiceConfig::instance().setServiceBase(closed);
}
