#include "presentation/font_sample.h"

#include <QFontDatabase>
#include <QtTest>

// Families x example texts -> what the preview shows, with fixture fonts whose character maps
// are known: Glyphtest One (printable ASCII only), Glyphtest Arabic (Arabic letters only) and
// Glyphtest Digits (digits only); "" stands for a font not loaded yet.
class TestFontSample : public QObject
{
    Q_OBJECT

    QHash<QString, QString> m_families; // fixture file -> the family Qt knows it by

private Q_SLOTS:
    void initTestCase()
    {
        for (const char *file :
            { "GlyphtestOne-Regular.ttf", "GlyphtestArabic-Regular.ttf", "GlyphtestDigits-Regular.ttf" }) {
            const int id = QFontDatabase::addApplicationFont(
                QStringLiteral(GLYPHWICK_TEST_DATA "/fonts/") + QLatin1String(file));
            QVERIFY2(id >= 0, file);
            m_families.insert(QLatin1String(file), QFontDatabase::applicationFontFamilies(id).constFirst());
        }
    }

    void choose_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QStringList>("coverage");
        QTest::addColumn<QString>("filter");
        QTest::addColumn<QString>("example");
        QTest::addColumn<QString>("shown"); // "=" for the example text
        QTest::addColumn<QString>("script");
        QTest::addColumn<bool>("noGlyphs");

        const QString latin = QStringLiteral("The quick brown fox");
        const QString cyrillic = QStringLiteral("Съешь же ещё этих булок");
        const QString arabic = QStringLiteral("مرحبا بالعالم");
        const QString one = QStringLiteral("GlyphtestOne-Regular.ttf");
        const QString ar = QStringLiteral("GlyphtestArabic-Regular.ttf");
        const QString digits = QStringLiteral("GlyphtestDigits-Regular.ttf");
        const QStringList latinCov { QStringLiteral("latin") };
        const QStringList arabicCov { QStringLiteral("arabic"), QStringLiteral("latin") };

        // Loaded: the character map decides, whatever the catalogue says.
        QTest::newRow("latin font, latin text") << one << latinCov << "" << latin << "="
                                                << "" << false;
        QTest::newRow("latin font, cyrillic text") << one << latinCov << "" << cyrillic << "="
                                                   << "" << true;
        QTest::newRow("arabic font, latin text")
            << ar << arabicCov << "" << latin << arabic << "Arabic" << false;
        QTest::newRow("arabic font, arabic text") << ar << arabicCov << "" << arabic << "="
                                                  << "" << false;
        QTest::newRow("arabic font, arabic page")
            << ar << arabicCov << "arabic" << latin << arabic << "Arabic" << false;
        QTest::newRow("latin font on arabic page") << one << arabicCov << "arabic" << latin << "="
                                                   << "" << false;
        QTest::newRow("digits font") << digits << arabicCov << "" << latin << "="
                                     << "" << true;
        QTest::newRow("digits font, digits text")
            << digits << latinCov << "" << QStringLiteral("1 2 3") << "="
            << "" << false;
        // Before the file is there: the catalogue's scripts.
        QTest::newRow("waiting, covers the text") << "" << arabicCov << "" << latin << "="
                                                  << "" << false;
        QTest::newRow("waiting, arabic only")
            << "" << QStringList { QStringLiteral("arabic") } << "" << latin << arabic << "Arabic" << false;
        QTest::newRow("waiting, latin-ext covers latin")
            << "" << QStringList { QStringLiteral("cherokee"), QStringLiteral("latin-ext") } << "" << latin
            << "="
            << "" << false;
        QTest::newRow("waiting, no scripts listed") << "" << QStringList() << "" << latin << "="
                                                    << "" << false;
        QTest::newRow("waiting, arabic page")
            << "" << latinCov << "arabic" << latin << arabic << "Arabic" << false;
        QTest::newRow("waiting, latin-ext page") << "" << latinCov << "latin-ext" << cyrillic << "="
                                                 << "" << false;
        QTest::newRow("waiting, japanese for cyrillic")
            << "" << QStringList { QStringLiteral("japanese") } << "" << cyrillic
            << QStringLiteral("いろはにほへと ちりぬるを") << "Japanese" << false;
    }
    // Through the object QML uses, with the fixture registered as the loader registers a file.
    void choose()
    {
        QFETCH(QString, file);
        QFETCH(QStringList, coverage);
        QFETCH(QString, filter);
        QFETCH(QString, example);
        QFETCH(QString, shown);
        QFETCH(QString, script);
        QFETCH(bool, noGlyphs);

        FontSample sample;
        sample.setExampleText(example);
        sample.setCoverage(coverage);
        sample.setScriptFilter(filter);
        if (!file.isEmpty()) {
            QFont font;
            font.setFamilies({ m_families.value(file) });
            font.setPixelSize(20);
            sample.setFont(font);
            sample.setFontReady(true);
        }
        const QString expected = shown == QLatin1String("=") ? example : shown;
        if (file.isEmpty() && !script.isEmpty()) {
            // Chosen from the catalogue, but not drawn in a face that is not the family's.
            QCOMPARE(FontSample::choose(example, coverage, filter, true, {}).text, expected);
            QCOMPARE(sample.text(), QString());
            sample.setFontMissing(true); // and when it cannot be had, the user's text
            QCOMPARE(sample.text(), example);
            QCOMPARE(sample.scriptName(), QString());
            sample.setFontMissing(false);
        } else {
            QCOMPARE(sample.text(), expected);
        }
        QCOMPARE(sample.scriptName(), script);
        QCOMPARE(sample.noGlyphs(), noGlyphs);
        // With no glyphs, the text is drawn in the fallback face instead of boxes.
        if (noGlyphs)
            QVERIFY(!sample.drawFont().families().contains(m_families.value(file)));
    }

    // Titles and pairings keep the user's text even where a sample would draw.
    void userTextOnly()
    {
        FontSample sample;
        sample.setScriptSamples(false);
        sample.setExampleText(QStringLiteral("Title"));
        sample.setCoverage({ QStringLiteral("arabic") });
        QCOMPARE(sample.text(), QStringLiteral("Title"));
        QFont font;
        font.setFamilies({ m_families.value(QStringLiteral("GlyphtestArabic-Regular.ttf")) });
        sample.setFont(font);
        sample.setFontReady(true);
        QCOMPARE(sample.text(), QStringLiteral("Title"));
        QVERIFY(sample.noGlyphs());
    }
};

QTEST_MAIN(TestFontSample)
#include "tst_font_sample.moc"
