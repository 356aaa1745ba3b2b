#include "fresh_store.h"
#include "model/settings.h"
#include "page_walk.h"

#include <QAccessible>
#include <QQmlApplicationEngine>
#include <QQmlExtensionPlugin>
#include <QQuickItem>
#include <QQuickStyle>
#include <QQuickWindow>
#include <QTemporaryDir>
#include <QtTest>

Q_IMPORT_QML_PLUGIN(GlyphwickPlugin)

namespace {
// Icon fonts draw their glyphs from the Private Use Areas; a screen reader reads them out
// as code points.
bool hasIconGlyph(const QString &text)
{
    for (auto it = text.cbegin(); it != text.cend(); ++it) {
        const char32_t c = it->isHighSurrogate() && it + 1 != text.cend()
            ? QChar::surrogateToUcs4(*it, *(it + 1))
            : it->unicode();
        if ((c >= 0xe000 && c <= 0xf8ff) || c >= 0xf0000)
            return true;
    }
    return false;
}

QString describe(QQuickItem *item)
{
    QString path;
    for (QQuickItem *i = item; i; i = i->parentItem()) {
        if (!i->objectName().isEmpty()) {
            path = i->objectName() + (path.isEmpty() ? QString() : QStringLiteral("/") + path);
            if (path.count(QLatin1Char('/')) >= 2)
                break;
        }
    }
    if (path.isEmpty()) {
        for (QQuickItem *i = item->parentItem(); i && path.count(QLatin1Char('<')) < 4; i = i->parentItem())
            path += QStringLiteral("<") + QString::fromLatin1(i->metaObject()->className());
    }
    return QString::fromLatin1(item->metaObject()->className()) + QStringLiteral(" in ") + path;
}

bool shown(QQuickItem *item)
{
    for (QQuickItem *i = item; i; i = i->parentItem()) {
        if (!i->isVisible() || i->opacity() == 0)
            return false;
    }
    return item->width() > 0 && item->height() > 0;
}

// Qt's own folder chooser (its non-native one) is Qt's to name.
bool insideDialog(QQuickItem *item)
{
    for (QQuickItem *i = item; i; i = i->parentItem()) {
        // A popup's item is the popup's child.
        const QObject *owner = i->parent() ? i->parent() : i;
        if (QByteArray(i->metaObject()->className()).contains("FolderDialog")
            || QByteArray(owner->metaObject()->className()).contains("FolderDialog"))
            return true;
    }
    return false;
}

// Every control the keyboard reaches has a name a screen reader can say, and a role.
void collectItems(QQuickItem *item, QList<QQuickItem *> &items)
{
    items << item;
    for (QQuickItem *child : item->childItems())
        collectItems(child, items);
}

void checkFocusable(QQuickItem *root, const QString &page, QStringList &problems)
{
    QList<QQuickItem *> items;
    collectItems(root, items);
    for (QQuickItem *item : std::as_const(items)) {
        if (!item->activeFocusOnTab() || !item->isEnabled() || !shown(item))
            continue;
        if (insideDialog(item))
            continue;
        QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(item);
        QString name = iface ? iface->text(QAccessible::Name).trimmed() : QString();
        // A button's or box's own text is its name once a screen reader runs (the controls
        // set it only then, and the offscreen platform has none).
        if (name.isEmpty() && item->inherits("QQuickAbstractButton"))
            name = item->property("text").toString().trimmed();
        if (name.isEmpty() || hasIconGlyph(name))
            problems << page + QStringLiteral(": no name: ") + describe(item);
        else if (iface->role() == QAccessible::NoRole || iface->role() == QAccessible::Client)
            problems << page + QStringLiteral(": no role: ") + describe(item) + QStringLiteral(" \"") + name
                    + QLatin1Char('"');
    }
}

// What a screen reader walks: no node says an icon glyph.
void checkTree(QAccessibleInterface *iface, const QString &page, QStringList &problems, int depth = 0)
{
    if (!iface || depth > 64)
        return;
    for (const QAccessible::Text t : { QAccessible::Name, QAccessible::Description, QAccessible::Value }) {
        if (hasIconGlyph(iface->text(t))) {
            auto *item = qobject_cast<QQuickItem *>(iface->object());
            problems << page + QStringLiteral(": icon glyph read out: ")
                    + (item ? describe(item) : QStringLiteral("?"));
            break;
        }
    }
    for (int i = 0; i < iface->childCount(); ++i)
        checkTree(iface->child(i), page, problems, depth + 1);
}
} // namespace

class TestAccessibleNames : public QObject
{
    Q_OBJECT

    QTemporaryDir m_cache;

private slots:
    void initTestCase()
    {
        QVERIFY(m_cache.isValid());
        PageWalk::keepOffTheNetwork(m_cache.path());
        QQuickStyle::setStyle(QStringLiteral("Material"));
    }

    // Every page of the window as the program shows it, both widths of its layouts.
    void everyControlIsNamed_data()
    {
        QTest::addColumn<QSize>("size");
        QTest::newRow("narrow") << QSize(420, 800);
        QTest::newRow("wide") << QSize(1280, 1000);
    }
    void everyControlIsNamed()
    {
        QFETCH(QSize, size);
        FreshStore store;
        // A remembered project: the bundle page shows its variants at once and does not open
        // Qt's own folder chooser, whose non-native implementation Qt never frees (LeakSanitizer
        // would report it) and whose names are Qt's.
        QTemporaryDir project;
        Settings::instance().setBundleProjectFolder(project.path());
        QQmlApplicationEngine engine;
        QQuickWindow *window = PageWalk::loadWindow(engine);
        QVERIFY(window);
        window->resize(size);
        QStringList problems;
        QStringList visited;
        PageWalk::walk(window, [&](const QString &page) {
            visited << page;
            // As when a screen reader starts: controls give their text as their name only then.
            // The offscreen platform has no accessibility of its own, so every control made since
            // the last page is told again.
            QAccessible::setActive(true);
            // From the root: popups (the sheet, the drawer, menus) sit in the window's overlay.
            QQuickItem *root = window->contentItem()->parentItem() ? window->contentItem()->parentItem()
                                                                   : window->contentItem();
            checkFocusable(root, page, problems);
            checkTree(QAccessible::queryAccessibleInterface(window), page, problems);
        });
        QVERIFY(visited.size() >= 12);
        problems.removeDuplicates();
        for (const QString &problem : std::as_const(problems))
            qWarning().noquote() << problem;
        QCOMPARE(problems.size(), 0);
    }
};

int main(int argc, char *argv[])
{
    qputenv("QSG_RENDER_LOOP", "basic");
    qputenv("QT_ACCESSIBILITY", "1");
    QGuiApplication app(argc, argv);
    TestAccessibleNames test;
    return QTest::qExec(&test, argc, argv);
}
#include "tst_accessible_names.moc"
