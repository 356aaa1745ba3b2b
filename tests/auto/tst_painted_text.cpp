/*
 * Compares a PaintedText with a Qt Quick Text by drawing both in one window and measuring the dark
 * pixels in a grab of it. The window, its Text and one PaintedText are made once in initTestCase()
 * and reused by later tests, so a test that changes their colour, text or the window's persistence
 * puts it back. A typical check goes through show(), which lays out both items, then grabWindow(),
 * then inkIn(). The sharing and release tests make short-lived items of their own, because there
 * the item's lifetime or settings are what is tested.
 */
#include "presentation/painted_text.h"

#include <QFontDatabase>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

// The painted preview against a Text laid out the same way, in a real window: the same lines,
// the same size, ink in the same place; and, unlike a Text, it lets its face go.
class TestPaintedText : public QObject
{
    Q_OBJECT

    QQmlEngine m_engine;
    // Declared after m_engine, so it is destroyed first: the QML objects in the window must not
    // outlive their engine.
    std::unique_ptr<QQuickWindow> m_window;
    QQuickItem *m_text = nullptr; // a Text with `wrapMode: Text.Wrap`
    PaintedText *m_painted = nullptr;
    // Font file name to the family name it was registered under; rowFont() looks up the row's file
    // here.
    QHash<QString, QString> m_families;

    static QString fixture(const char *file)
    {
        return QStringLiteral(GLYPHWICK_TEST_DATA "/fonts/") + QLatin1String(file);
    }

    // Both at the same place of their own halves of the window, with the same text and font.
    void show(const QString &text, const QFont &font, qreal width)
    {
        // Properties are set by name because the Text's C++ class is not public. A name the item
        // lacks would give no error, merely a dynamic property.
        for (QQuickItem *item : { m_text, static_cast<QQuickItem *>(m_painted) }) {
            item->setProperty("text", text);
            item->setProperty("font", font);
            // The items keep the width of the previous row, so a row without one must reset it to
            // get the natural width back.
            if (width > 0)
                item->setWidth(width);
            else
                item->resetWidth();
            // Comes after the text, font and width, since the implicit height depends on how the
            // lines wrap.
            item->setHeight(item->implicitHeight());
        }
        // Both items sit 10 below the top of their half: in a 480 high window at y 10 and y 250.
        m_text->setY(10);
        m_painted->setY(m_window->height() / 2 + 10);
    }

    // The font of the current row of laysOutAsAText_data().
    QFont rowFont() const
    {
        // QFETCH reads the current row by column name, so only tests whose data has these three
        // columns may call this.
        QFETCH(QString, file);
        QFETCH(int, pixelSize);
        QFETCH(qreal, letterSpacing);
        QFont font(m_families.value(file));
        font.setPixelSize(pixelSize);
        if (letterSpacing != 0)
            font.setLetterSpacing(QFont::AbsoluteSpacing, letterSpacing);
        return font;
    }

    // The ink's box within one half of the window, relative to the item's top left.
    static QRect inkIn(const QImage &image, int top, int height)
    {
        // Starts null, and uniting with a null rectangle gives the other one, so an area without
        // ink returns a null box. x counts from the image's left edge, y from `top`.
        QRect ink;
        for (int y = top; y < top + height && y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) {
                // Leaves out faint antialiased edges: on white, black at 30% coverage gives a grey
                // of about 178 and is skipped, at 40% about 153 and counts.
                if (qGray(image.pixel(x, y)) < 160)
                    ink |= QRect(x, y - top, 1, 1);
            }
        }
        return ink;
    }

private Q_SLOTS:
    void initTestCase()
    {
        for (const char *file : { "GlyphtestOne-Regular.ttf", "GlyphtestArabic-Regular.ttf" }) {
            const int id = QFontDatabase::addApplicationFont(fixture(file));
            QVERIFY2(id >= 0, file);
            m_families.insert(QLatin1String(file), QFontDatabase::applicationFontFamilies(id).constFirst());
        }
        QQmlComponent component(&m_engine);
        component.setData(
            "import QtQuick\nWindow { width: 640; height: 480; visible: true; color: 'white'\n"
            "  Text { objectName: 'text'; x: 10; wrapMode: Text.Wrap; textFormat: Text.PlainText } }",
            QUrl());
        // create() returns null if the QML fails to load, which the next line reports; otherwise
        // the caller owns the window.
        m_window.reset(qobject_cast<QQuickWindow *>(component.create()));
        QVERIFY2(m_window, qPrintable(component.errorString()));
        m_text = m_window->findChild<QQuickItem *>(QStringLiteral("text"));
        m_painted = new PaintedText(m_window->contentItem());
        m_painted->setX(10);
        QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
    }

    // The Text goes with its window, so m_text must not be used after this.
    void cleanupTestCase() { m_window.reset(); }

    void laysOutAsAText_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("text");
        QTest::addColumn<qreal>("width"); // 0: none, the natural width
        QTest::addColumn<int>("pixelSize");
        QTest::addColumn<qreal>("letterSpacing");

        const QString one = QStringLiteral("GlyphtestOne-Regular.ttf");
        const QString arabic = QStringLiteral("GlyphtestArabic-Regular.ttf");
        const QString fox = QStringLiteral("The quick brown fox jumps over the lazy dog.");
        // Widths and spacings are written 0.0, not 0: a value must have exactly its column's type,
        // here qreal.
        QTest::newRow("one line, natural width") << one << fox << 0.0 << 20 << 0.0;
        QTest::newRow("wrapped at words") << one << fox << 150.0 << 20 << 0.0;
        QTest::newRow("letter-spaced") << one << fox << 210.0 << 23 << 1.5;
        // The first word cannot fit in 60 pixels at this size, so the line has to break inside it.
        QTest::newRow("a word longer than the line")
            << one << QStringLiteral("Supercalifragilistic fox") << 60.0 << 20 << 0.0;
        QTest::newRow("newlines") << one << QStringLiteral("First\nSecond line\n\nFourth") << 300.0 << 18
                                  << 0.0;
        QTest::newRow("right to left")
            << arabic << QStringLiteral("مرحبا بالعالم مرحبا بالعالم") << 120.0 << 24 << 0.0;
    }

    void laysOutAsAText()
    {
        QFETCH(QString, text);
        QFETCH(qreal, width);
        const QFont font = rowFont();
        show(text, font, width);

        QCOMPARE(m_painted->lineCount(), m_text->property("lineCount").toInt());
        QVERIFY2(qAbs(m_painted->implicitHeight() - m_text->implicitHeight()) < 0.5,
            qPrintable(
                QStringLiteral("%1 vs %2").arg(m_painted->implicitHeight()).arg(m_text->implicitHeight())));
        if (width == 0)
            QVERIFY(qAbs(m_painted->implicitWidth() - m_text->implicitWidth()) <= 1);

        // Ink where the Text puts it (one is drawn from distance fields, the other by
        // QPainter: edges may differ by a pixel or two).
        QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
        m_window->update();
        const QImage shot = m_window->grabWindow();
        const int half = int(m_window->height() / 2);
        // The two extra rows catch ink that reaches slightly below the item's height.
        const QRect expected = inkIn(shot, 10, int(m_text->height()) + 2);
        const QRect drawn = inkIn(shot, half + 10, int(m_painted->height()) + 2);
        QVERIFY2(!expected.isEmpty(), "the Text drew nothing");
        // Compares all four edges, so a shift and a change of size both show. A blank painted item
        // fails too: a null box has left 0, while the Text's ink begins at about x 10 or further
        // right.
        for (int d : { expected.left() - drawn.left(), expected.right() - drawn.right(),
                 expected.top() - drawn.top(), expected.bottom() - drawn.bottom() }) {
            QVERIFY2(qAbs(d) <= 2,
                qPrintable(QStringLiteral("ink at %1,%2 %3x%4, the Text's at %5,%6 %7x%8")
                               .arg(drawn.x())
                               .arg(drawn.y())
                               .arg(drawn.width())
                               .arg(drawn.height())
                               .arg(expected.x())
                               .arg(expected.y())
                               .arg(expected.width())
                               .arg(expected.height())));
        }
    }

    // Items sharing a layout draw what each would draw alone, also once a registration has
    // emptied the font cache; an item that stops sharing lays out its next font itself.
    void sharedLayoutDrawsTheSame_data() { laysOutAsAText_data(); }
    void sharedLayoutDrawsTheSame()
    {
        QFETCH(QString, text);
        QFETCH(qreal, width);
        QFETCH(int, pixelSize);
        const QFont font = rowFont();
        // Builds an item in the same order each time, with the height taken last from the finished
        // layout. The window's content item is the parent, but the returned pointer owns the item
        // and removes it when the test ends.
        const auto make = [&](bool shared) {
            auto item = std::make_unique<PaintedText>(m_window->contentItem());
            item->setShareLayout(shared);
            if (width > 0)
                item->setWidth(width);
            item->setFont(font);
            item->setText(text);
            if (width <= 0)
                item->setSize(QSizeF(item->implicitWidth(), item->implicitHeight()));
            else
                item->setHeight(item->implicitHeight());
            return item;
        };
        const auto alone = make(false);
        const QImage expected = alone->render(1.0);
        QVERIFY(!expected.isNull());
        const auto first = make(true);
        // Falls between the two sharing items on purpose: `first` is laid out before the font
        // cache is emptied, `second` after it.
        QVERIFY(QFontDatabase::addApplicationFont(fixture("GlyphtestThree-Regular.ttf")) >= 0);
        const auto second = make(true);
        for (const PaintedText *item : { first.get(), second.get() }) {
            QCOMPARE(item->lineCount(), alone->lineCount());
            QCOMPARE(item->implicitWidth(), alone->implicitWidth());
            QCOMPARE(item->implicitHeight(), alone->implicitHeight());
            // An exact image comparison without tolerance, as both sides come from the same
            // render() code.
            QCOMPARE(item->render(1.0), expected);
        }

        QFont other(m_families.value(QStringLiteral("GlyphtestOne-Regular.ttf")));
        // A size 7 larger, say 27 instead of 20, so that keeping the old layout would show.
        other.setPixelSize(pixelSize + 7);
        second->setShareLayout(false);
        QCOMPARE(second->render(1.0), expected); // still right for what it shows
        second->setFont(other);
        alone->setFont(other);
        // The old heights belonged to the old font; both items are resized alike so that their
        // images can be equal.
        second->setHeight(second->implicitHeight());
        alone->setHeight(alone->implicitHeight());
        if (width <= 0) {
            second->setWidth(second->implicitWidth());
            alone->setWidth(alone->implicitWidth());
        }
        QCOMPARE(second->render(1.0), alone->render(1.0));
        // Guards the comparison above, which would also hold if neither item had taken the new
        // font.
        QVERIFY(second->render(1.0) != expected);
    }

    void followsItsColour()
    {
        QFont font(m_families.value(QStringLiteral("GlyphtestOne-Regular.ttf")));
        font.setPixelSize(40);
        show(QStringLiteral("HHHH"), font, 0);
        m_painted->setColor(QColor(200, 0, 0));
        const QImage image = m_painted->render(1.0);
        int red = 0;
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) {
                // fromRgba() keeps the alpha, which the QColor constructor taking a QRgb would
                // ignore; edge pixels are partly transparent and must not count.
                const QColor c = QColor::fromRgba(image.pixel(x, y));
                red += c.alpha() == 255 && c.red() == 200 && c.green() == 0;
            }
        }
        QVERIFY2(red > 100, qPrintable(QString::number(red)));
        m_painted->setColor(Qt::black);
        show(QString(), font, 0);
        QVERIFY(m_painted->render(1.0).isNull());
    }

    // The item lets its image go once the scene graph has it: a window hidden and shown again,
    // without a persistent scene graph, still shows the text.
    void drawnAgainAfterTheSceneGraphWasReleased()
    {
        QFont font(m_families.value(QStringLiteral("GlyphtestOne-Regular.ttf")));
        font.setPixelSize(40);
        show(QStringLiteral("HHHH"), font, 0);
        const int half = m_window->height() / 2;
        // Looks at the lower half only, because the Text shows the same letters in the upper one.
        const auto inked = [&] { return !inkIn(m_window->grabWindow(), half + 10, 60).isEmpty(); };
        QTRY_VERIFY(inked());
        // Both must be off before hide(), or the window may keep its scene graph and nothing would
        // need to be drawn again.
        m_window->setPersistentSceneGraph(false);
        m_window->setPersistentGraphics(false);
        m_window->hide();
        m_window->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
        QTRY_VERIFY(inked());
        m_window->setPersistentSceneGraph(true);
        m_window->setPersistentGraphics(true);
        show(QString(), font, 0);
    }

    // Once the item is gone and the fonts change (as each registration does), nothing keeps
    // the face's file open: Qt maps the files it draws from.
    void letsItsFaceGo()
    {
        QFile maps(QStringLiteral("/proc/self/maps"));
        if (!maps.exists())
            QSKIP("no list of this process's mappings on this system");
        QTemporaryDir dir;
        // A copy under its own path, so that a mapping found by this name can only come from this
        // registration.
        const QString copy = dir.filePath(QStringLiteral("LetGo-Regular.ttf"));
        QVERIFY(QFile::copy(fixture("GlyphtestTwo-Regular.ttf"), copy));
        const int id = QFontDatabase::addApplicationFont(copy);
        QVERIFY(id >= 0);
        // Opens the list anew on each call, since the mappings change between calls.
        const auto mapped = [&] {
            QFile f(QStringLiteral("/proc/self/maps"));
            return f.open(QIODevice::ReadOnly) && f.readAll().contains(QFile::encodeName(copy));
        };
        {
            // Item and QFont both end with this block; a QFont still alive could hold on to the
            // font engine.
            PaintedText item(m_window->contentItem());
            QFont font(QFontDatabase::applicationFontFamilies(id).constFirst());
            font.setPixelSize(30);
            item.setFont(font);
            item.setText(QStringLiteral("Let go of me"));
            m_window->update();
            QVERIFY(QTest::qWaitFor([&] { return !item.render(1.0).isNull(); }));
            m_window->grabWindow();
            // Without a mapping here, the final check would pass without showing anything.
            if (!mapped())
                QSKIP("Qt read this face without mapping its file");
        }
        // Another registration: the font cache is cleared and the unused engines go.
        QVERIFY(QFontDatabase::addApplicationFont(fixture("GlyphtestThree-Regular.ttf")) >= 0);
        // A further frame lets the scene graph drop what it still holds for the destroyed item.
        m_window->update();
        m_window->grabWindow();
        QTRY_VERIFY(!mapped());
        // Unregistered only after the check, so that this call cannot be what released the file.
        QFontDatabase::removeApplicationFont(id);
    }
};

QTEST_MAIN(TestPaintedText)

#include "tst_painted_text.moc"
