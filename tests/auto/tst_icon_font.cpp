#include "platform/icon_font.h"

#include <QFile>
#include <QFont>
#include <QPainterPath>
#include <QRawFont>
#include <QtTest>

// The community icon font that ships inside the program: the glyphs the pages draw are in
// the file, and its family name finds this file even where an older copy is installed.
class TestIconFont : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void glyphs_data();
    void glyphs();
};

void TestIconFont::glyphs_data()
{
    QTest::addColumn<uint>("codePoint");
    // The code points of the names in the font's own list (css/materialdesignicons.css).
    QTest::newRow("arrow-expand-horizontal") << 0xF084Eu;
    QTest::newRow("arrow-expand-vertical") << 0xF084Fu;
    QTest::newRow("arrow-right-box") << 0xF06C2u;
    QTest::newRow("home-circle") << 0xF07D2u;
    QTest::newRow("clipboard-check") << 0xF014Eu;
    QTest::newRow("apple") << 0xF0035u;
}

void TestIconFont::glyphs()
{
    QFETCH(uint, codePoint);
    QFile file(IconFont::communityPath());
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QRawFont shipped(file.readAll(), 24);
    QVERIFY(shipped.isValid());
    QVERIFY(shipped.supportsCharacter(codePoint));

    // What a Text with this family draws with.
    const QString family = IconFont::instance().community();
    QCOMPARE(family, QStringLiteral("Material Design Icons"));
    QFont font(family);
    font.setPixelSize(24);
    const QRawFont drawn = QRawFont::fromFont(font);
    QCOMPARE(drawn.familyName(), family);
    QVERIFY(drawn.supportsCharacter(codePoint));
    const char32_t ucs4 = codePoint;
    const QList<quint32> glyphs = drawn.glyphIndexesForString(QString::fromUcs4(&ucs4, 1));
    QCOMPARE(glyphs.size(), 1);
    QVERIFY(glyphs.constFirst() != 0);
    QVERIFY(!drawn.pathForGlyph(glyphs.constFirst()).isEmpty());
}

QTEST_MAIN(TestIconFont)
#include "tst_icon_font.moc"
