/*
 * Checks the small display rules and the link opener against fixed inputs and expected results.
 * Most slots come in pairs: a _data function fills a table, and Qt Test runs the slot of the same
 * name once for each row. The designer cases share a helper that builds a minimal font entry, and
 * the link cases replace the real opener with one that only records what it is handed.
 */
#include "model/vocabularies.h"
#include "platform/url_launcher.h"
#include "presentation/browser_rules.h"

#include <QtTest>

// What the size bar and the information sheet compute before drawing, and the link
// opener's refusal of anything but web and mail links.
class TestBrowserRules : public QObject
{
    Q_OBJECT

    static FontInfo withDesigners(const std::optional<QStringList> &designers)
    {
        // The optional goes in unchanged, so a test can tell an absent list (nullopt) from an
        // empty one.
        FontInfo info;
        info.name = QStringLiteral("Any");
        info.designers = designers;
        return info;
    }

private Q_SLOTS:
    void sliderFontSize_data()
    {
        QTest::addColumn<double>("moved");
        QTest::addColumn<bool>("intFontSize");
        QTest::addColumn<double>("stored");
        QTest::newRow("fractional kept") << 23.4 << false << 23.4;
        QTest::newRow("half kept without the preference") << 23.5 << false << 23.5;
        // Rounding halves to even would give 24 here too; the 10.5 row is the one that separates
        // the two rules, since it would give 10.
        QTest::newRow("half up") << 23.5 << true << 24.0;
        QTest::newRow("just below half down") << 23.49 << true << 23.0;
        QTest::newRow("10.5 up, not to even") << 10.5 << true << 11.0;
        QTest::newRow("ends stay") << 50.0 << true << 50.0;
    }
    void sliderFontSize()
    {
        QFETCH(double, moved);
        QFETCH(bool, intFontSize);
        QFETCH(double, stored);
        QCOMPARE(BrowserRules::sliderFontSize(moved, intFontSize), stored);
    }

    void sizeLabel_data()
    {
        QTest::addColumn<double>("size");
        QTest::addColumn<QString>("label");
        QTest::newRow("default") << 20.0 << "20.0";
        QTest::newRow("low end") << 10.0 << "10.0";
        QTest::newRow("high end") << 50.0 << "50.0";
        QTest::newRow("one decimal") << 23.44 << "23.4";
        // 10.25 has an exact binary form, so this is a true tie; rounding it to even would print
        // 10.2.
        QTest::newRow("exact half away from zero") << 10.25 << "10.3";
        // The carry runs through the point, and the zero decimal is still printed.
        QTest::newRow("near 24") << 23.96 << "24.0";
    }
    void sizeLabel()
    {
        QFETCH(double, size);
        QFETCH(QString, label);
        QCOMPARE(BrowserRules::sizeLabel(size), label);
    }

    void designerLine_data()
    {
        QTest::addColumn<QStringList>("designers");
        QTest::addColumn<QString>("line");
        QTest::newRow("one") << QStringList { "Ann Able" } << "Designer: Ann Able";
        QTest::newRow("two") << QStringList { "Ann Able", "Bo Bell" } << "Designers: Ann Able, Bo Bell";
        QTest::newRow("three") << QStringList { "A", "B", "C" } << "Designers: A, B, C";
        // An empty list gives an empty line, not a bare "Designer: ".
        QTest::newRow("none") << QStringList {} << "";
    }
    void designerLine()
    {
        QFETCH(QStringList, designers);
        QFETCH(QString, line);
        QCOMPARE(BrowserRules::designerLine(withDesigners(designers)), line);
    }

    void designerLinkOnlyForFirst()
    {
        const QString unlisted = QStringLiteral("Nobody Listed At All");
        // The cases below rest on this name being absent from the generated list.
        QVERIFY(!isListedDesigner(unlisted));
        QVERIFY(!BrowserRules::designerLinked(withDesigners(std::nullopt)));
        QVERIFY(!BrowserRules::designerLinked(withDesigners(QStringList { unlisted })));
        // The checks that need a listed name stop here; those above have already run.
        if (designerList().isEmpty())
            QSKIP("the generated designer list is empty in this build");
        const QString listed = designerList().constFirst();
        QVERIFY(BrowserRules::designerLinked(withDesigners(QStringList { listed })));
        QVERIFY(BrowserRules::designerLinked(withDesigners(QStringList { listed, unlisted })));
        // The same two names in the other order: a listed designer in second place earns no link.
        QVERIFY(!BrowserRules::designerLinked(withDesigners(QStringList { unlisted, listed })));
    }

    void sampleLineHeight_data()
    {
        QTest::addColumn<double>("size");
        QTest::addColumn<double>("factor");
        // The rows fit 1 + 10 / size: 1 + 10 / 20 is 1.5, and 1 + 10 / 50 is 1.2.
        QTest::newRow("20") << 20.0 << 1.5;
        QTest::newRow("10") << 10.0 << 2.0;
        QTest::newRow("50") << 50.0 << 1.2;
    }
    void sampleLineHeight()
    {
        QFETCH(double, size);
        QFETCH(double, factor);
        QCOMPARE(BrowserRules::sampleLineHeightFactor(size), factor);
    }

    void launchOnlyWebAndMail_data()
    {
        QTest::addColumn<QString>("link");
        QTest::addColumn<bool>("opened");
        QTest::newRow("https") << "https://fonts.google.com/specimen/Roboto" << true;
        QTest::newRow("http") << "http://example.com/" << true;
        QTest::newRow("mailto") << "mailto:someone@example.com" << true;
        QTest::newRow("file") << "file:///etc/passwd" << false;
        QTest::newRow("FILE upper case") << "FILE:///etc/passwd" << false;
        QTest::newRow("bare path") << "/etc/passwd" << false;
        QTest::newRow("javascript") << "javascript:alert(1)" << false;
        QTest::newRow("custom scheme") << "steam://run/1" << false;
        // The scheme alone is not enough; a web link must also name a host.
        QTest::newRow("http without host") << "http:///x" << false;
        QTest::newRow("not a link") << "not a link at all" << false;
        QTest::newRow("empty") << "" << false;
    }
    void launchOnlyWebAndMail()
    {
        QFETCH(QString, link);
        QFETCH(bool, opened);
        // The opener refers to this local list, so the launcher must not keep it beyond the row.
        QList<QUrl> handed;
        UrlLauncher::instance().setOpener([&handed](const QUrl &url) {
            handed.append(url);
            return true;
        });
        // The pattern matches any warning with text in it, so a link has to be refused silently.
        QTest::failOnWarning(QRegularExpression(QStringLiteral(".")));
        QCOMPARE(UrlLauncher::instance().launchUrlStr(link), opened);
        // A false result is not enough: a refused link must not have reached the opener.
        QCOMPARE(handed.size(), opened ? 1 : 0);
        UrlLauncher::instance().setOpener({});
    }
};

QTEST_GUILESS_MAIN(TestBrowserRules)
#include "tst_browser_rules.moc"
