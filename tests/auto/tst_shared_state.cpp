/*
 * Checks what the shared state objects read from the store when they are built, what they write
 * back when changed, and which signals they send. Tests arrange a start by writing through
 * Settings::instance(), then look at the result through the object's getters or, with onDisk(), in
 * the file itself. FreshStore::restart() between two instances separates what was stored from what
 * only lived in memory. init() gives each test a new store, and cleanup() clears the static start
 * brightness of ThemeSwitch, which would otherwise reach the next test.
 */
#include "fresh_store.h"
#include "model/base_font.h"
#include "model/favorites.h"
#include "model/font_properties.h"
#include "model/settings.h"
#include "model/theme_switch.h"

#include <QMetaProperty>
#include <QSignalSpy>
#include <QtTest>

#include <optional>

// FontProperties, Favorites and BaseFont over a real store in a temporary folder.
// Fresh instances stand for a new start of the program.
class TestSharedState : public QObject
{
    Q_OBJECT

    std::optional<FreshStore> m_store;

    // The file's value as text; "<no file>" tells a missing file from an empty value.
    static QString onDisk(const QString &key)
    {
        // Read as text, a boolean key can be compared with QVariant(bool).toString(), as the
        // brightness test does.
        return FreshStore::onDisk(key, QStringLiteral("<no file>")).toString();
    }
    // The list in its stored, comma-joined form: the entries "" and "lora" are ",lora", and a list
    // holding just one empty entry is the empty text.
    static QString storedFavorites() { return onDisk(QStringLiteral("favorites")); }

    // Looks the property up by name at run time, so that a data row can choose it. An unknown name
    // gives index -1 and an invalid property; fontProperties() compares the value first and so
    // stops before it gets here with such a name.
    static QMetaProperty metaProperty(const QObject &o, const QByteArray &name)
    {
        return o.metaObject()->property(o.metaObject()->indexOfProperty(name.constData()));
    }

private Q_SLOTS:
    // Qt Test calls this before every test function and again before every data row, so rows do
    // not see each other's writes either.
    void init()
    {
        // The old store is destroyed before the new one is built, so two FreshStore objects never
        // exist at once.
        m_store.reset();
        m_store.emplace();
        // A failure here makes Qt Test skip the test that was about to run.
        QVERIFY(m_store->isValid());
    }
    // init() only replaces earlier stores; the last one would stay until the test object itself is
    // destroyed.
    void cleanupTestCase() { m_store.reset(); }
    // Runs after a failed test too. A failed QCOMPARE leaves the test function at once, before the
    // test's own reset of the start brightness.
    void cleanup() { ThemeSwitch::setStartBrightness(std::nullopt); }

    // Each row names a property, the value it must have over an empty store, and another value to
    // write. QVariant lets texts, doubles, integers and booleans share one test body.
    void fontProperties_data()
    {
        QTest::addColumn<QByteArray>("property");
        QTest::addColumn<QVariant>("initial");
        QTest::addColumn<QVariant>("changed");
        QTest::newRow("exampleText") << QByteArray("exampleText")
                                     << QVariant("The quick brown fox jumps over the lazy dog.")
                                     << QVariant("x");
        // The changed value is the empty text: it must be kept as empty and not replaced by the
        // initial sentence.
        QTest::newRow("pairingTitleText")
            << QByteArray("pairingTitleText") << QVariant("The spectacle before us was indeed sublime.")
            << QVariant("");
        QTest::newRow("fontSize") << QByteArray("fontSize") << QVariant(20.0) << QVariant(33.5);
        QTest::newRow("ratio") << QByteArray("ratio") << QVariant(1.618) << QVariant(2.0);
        QTest::newRow("letterSpacing") << QByteArray("letterSpacing") << QVariant(0.0) << QVariant(-1.5);
        QTest::newRow("lineSpacing") << QByteArray("lineSpacing") << QVariant(0.5) << QVariant(1.2);
        QTest::newRow("letterSpacing2") << QByteArray("letterSpacing2") << QVariant(0.0) << QVariant(3.0);
        QTest::newRow("lineSpacing2") << QByteArray("lineSpacing2") << QVariant(0.5) << QVariant(2.0);
        QTest::newRow("fontWeight") << QByteArray("fontWeight") << QVariant(400) << QVariant(700);
        QTest::newRow("italic") << QByteArray("italic") << QVariant(false) << QVariant(true);
        QTest::newRow("fontWeight2") << QByteArray("fontWeight2") << QVariant(400) << QVariant(100);
        QTest::newRow("italic2") << QByteArray("italic2") << QVariant(false) << QVariant(true);
        QTest::newRow("showComparison") << QByteArray("showComparison") << QVariant(false) << QVariant(true);
        // Out of range on purpose: writes never clamp.
        QTest::newRow("no clamping") << QByteArray("fontSize") << QVariant(20.0) << QVariant(-5.0);
    }
    // Goes through the meta-object, as a binding by name would, so it covers the property
    // declarations along with the setters behind them.
    void fontProperties()
    {
        QFETCH(QByteArray, property);
        QFETCH(QVariant, initial);
        QFETCH(QVariant, changed);
        FontProperties p(nullptr);
        QCOMPARE(p.property(property.constData()), initial);
        // The signal comes from the property's NOTIFY declaration. A property without one would
        // leave the spy invalid and its count at 0, which fails the next comparison.
        QSignalSpy spy(&p, metaProperty(p, property).notifySignal());
        QVERIFY(p.setProperty(property.constData(), initial)); // unchanged still notifies
        QCOMPARE(spy.count(), 1);
        QVERIFY(p.setProperty(property.constData(), changed));
        // The count is cumulative: one signal for the unchanged write and one for this write, so
        // neither write may notify twice.
        QCOMPARE(spy.count(), 2);
        QCOMPARE(p.property(property.constData()), changed);
        // Nothing of it is stored: the next start has the initial value again.
        FreshStore::restart();
        QCOMPARE(FontProperties(nullptr).property(property.constData()), initial);
    }

    // Two texts are stored before the start and one is left alone, so stored values and an initial
    // value are checked side by side in the same object.
    void fontPropertiesTakeStoredTexts()
    {
        // The comma and the line break must come through the file unchanged.
        Settings::instance().setExampleText(QStringLiteral("Stored, with\ncomma"));
        // An empty text counts as a stored choice and must be read back as empty. QCOMPARE treats
        // a null and an empty QString as equal.
        Settings::instance().setPairingExampleSubText(QString());
        FreshStore::restart();
        FontProperties p(nullptr);
        QCOMPARE(p.exampleText(), QStringLiteral("Stored, with\ncomma"));
        QCOMPARE(p.pairingSubText(), QString());
        QCOMPARE(p.pairingTitleText(), QStringLiteral("The spectacle before us was indeed sublime."));
    }

    // A stored text of any length: the shared state holds only what the pages draw, cut on
    // a character, and the store keeps what it has until the editor saves.
    void fontPropertiesCutHugeTexts()
    {
        const QString huge(500 * 1000, QLatin1Char('w'));
        // U+1F600 as a surrogate pair across the cut.
        const QString emoji = QString(FontProperties::maxPairingSubTextLength - 1, QLatin1Char('a'))
            + QString::fromUcs4(U"\U0001F600") + QStringLiteral("tail");
        Settings::instance().setExampleText(huge);
        // A million characters, twice the first text; since all are the same letter, the expected
        // cut can still be written as huge.left().
        Settings::instance().setPairingExampleTitleText(huge + huge);
        Settings::instance().setPairingExampleSubText(emoji);
        FreshStore::restart();
        FontProperties p(nullptr);
        QCOMPARE(p.exampleText(), huge.left(FontProperties::maxExampleTextLength));
        QCOMPARE(p.pairingTitleText(), huge.left(FontProperties::maxExampleTextLength));
        // The surrogate pair takes the positions max - 1 and max. A cut at max would keep its
        // first half alone, so the whole character goes and max - 1 letters remain.
        QCOMPARE(p.pairingSubText(), emoji.left(FontProperties::maxPairingSubTextLength - 1));
        QCOMPARE(Settings::instance().exampleText().size(), huge.size());
        // At the limit nothing is cut.
        const QString exact(FontProperties::maxExampleTextLength, QLatin1Char('x'));
        QCOMPARE(FontProperties::cutTo(exact, FontProperties::maxExampleTextLength), exact);
    }

    // The reset covers the ratio and both pairs of spacings; weights, italics and the font size
    // must stay. Each value is first moved off its initial one, so both a missed reset and an
    // unwanted one show.
    void resetDetailValuesKeepsWeights()
    {
        FontProperties p(nullptr);
        p.setRatio(3.0);
        p.setLetterSpacing(1.0);
        p.setLineSpacing(2.0);
        p.setLetterSpacing2(1.0);
        p.setLineSpacing2(2.0);
        p.setFontWeight(700);
        p.setItalic(true);
        p.setFontWeight2(900);
        p.setItalic2(true);
        p.setFontSize(30.0);
        // The spies are made after the setters have run, so they count the signals of the reset
        // alone.
        QSignalSpy ratioSpy(&p, &FontProperties::ratioChanged);
        QSignalSpy lineSpy(&p, &FontProperties::lineSpacing2Changed);
        p.resetDetailValues();
        QCOMPARE(p.ratio(), 1.618);
        QCOMPARE(p.letterSpacing(), 0.0);
        QCOMPARE(p.lineSpacing(), 0.5);
        QCOMPARE(p.letterSpacing2(), 0.0);
        QCOMPARE(p.lineSpacing2(), 0.5);
        QCOMPARE(ratioSpy.count(), 1);
        QCOMPARE(lineSpy.count(), 1);
        QCOMPARE(p.fontWeight(), 700);
        QCOMPARE(p.italic(), true);
        QCOMPARE(p.fontWeight2(), 900);
        QCOMPARE(p.italic2(), true);
        QCOMPARE(p.fontSize(), 30.0);
    }

    void favoritesFromEmptyStore()
    {
        // Has to be set before the constructor, which logs the line. Qt Test fails the test if the
        // announced message never comes, so this also checks what was loaded.
        QTest::ignoreMessage(QtDebugMsg, "favorites loaded: ");
        Favorites f(nullptr);
        // One empty entry, not an empty list: splitting an empty text at commas gives this in Qt.
        // The entry stays in front when others are added, hence the leading comma in the stored
        // text below.
        QCOMPARE(f.entries(), QStringList { QString() });
        QVERIFY(!f.isFavorite(QStringLiteral("lora")));
        QSignalSpy spy(&f, &Favorites::entriesChanged);
        f.add(QStringLiteral("lora"));
        QCOMPARE(spy.count(), 1);
        QCOMPARE(f.entries(), QStringList({ "", "lora" }));
        QCOMPARE(storedFavorites(), QStringLiteral(",lora"));
        QVERIFY(f.isFavorite(QStringLiteral("lora")));
    }

    // add() does not look for an entry already there, and remove() takes out one occurrence at a
    // time, so a family added twice has to be removed twice.
    void favoritesDuplicates()
    {
        QTest::ignoreMessage(QtDebugMsg, "favorites loaded: ");
        Favorites f(nullptr);
        f.add(QStringLiteral("lora"));
        f.add(QStringLiteral("lora"));
        QCOMPARE(f.entries(), QStringList({ "", "lora", "lora" }));
        f.remove(QStringLiteral("lora"));
        QVERIFY(f.isFavorite(QStringLiteral("lora")));
        QCOMPARE(storedFavorites(), QStringLiteral(",lora"));
        f.remove(QStringLiteral("lora"));
        QVERIFY(!f.isFavorite(QStringLiteral("lora")));
        // The empty first entry is still in the list, so the key holds an empty text.
        QCOMPARE(storedFavorites(), QString());
    }

    // From a,b,a the result must be b,a; removing the last match would leave a,b, and removing all
    // matches just b.
    void favoritesRemoveFirstOnly()
    {
        // Saved before the object is built, because Favorites takes its list from the store in the
        // constructor.
        Settings::instance().saveFavorites({ QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("a") });
        QTest::ignoreMessage(QtDebugMsg, "favorites loaded: a,b,a");
        Favorites f(nullptr);
        f.remove(QStringLiteral("a"));
        QCOMPARE(f.entries(), QStringList({ "b", "a" }));
    }

    void favoritesRemoveAbsentStillSavesAndNotifies()
    {
        Settings::instance().saveFavorites({ QStringLiteral("roboto") });
        QTest::ignoreMessage(QtDebugMsg, "favorites loaded: roboto");
        Favorites f(nullptr);
        // Someone else's write; the remove below must store the object's own list over it.
        Settings::instance().saveFavorites({ QStringLiteral("other") });
        QSignalSpy spy(&f, &Favorites::entriesChanged);
        f.remove(QStringLiteral("lora"));
        QCOMPARE(spy.count(), 1);
        QCOMPARE(f.entries(), QStringList { "roboto" });
        QCOMPARE(storedFavorites(), QStringLiteral("roboto"));
    }

    // The order of adding is kept: sorted, the families would come back as abel, lora, oswald.
    void favoritesOrderSurvivesRestart()
    {
        {
            QTest::ignoreMessage(QtDebugMsg, "favorites loaded: ");
            Favorites f(nullptr);
            for (const char *m : { "oswald", "abel", "lora" })
                f.add(QLatin1String(m));
        }
        FreshStore::restart();
        QTest::ignoreMessage(QtDebugMsg, "favorites loaded: ,oswald,abel,lora");
        Favorites again(nullptr);
        QCOMPARE(again.entries(), QStringList({ "", "oswald", "abel", "lora" }));
    }

    void baseFont()
    {
        BaseFont b(nullptr);
        QCOMPARE(b.fontName(), QStringLiteral("Roboto"));
        QSignalSpy spy(&b, &BaseFont::fontNameChanged);
        b.setFontName(QStringLiteral("Lora"));
        QCOMPARE(spy.count(), 1);
        // The setter writes through at once; no separate save is called.
        QCOMPARE(Settings::instance().baseFontName(), QStringLiteral("Lora"));
        // The same name again still stores (over another write) and notifies.
        Settings::instance().setBaseFontName(QStringLiteral("Other"));
        b.setFontName(QStringLiteral("Lora"));
        QCOMPARE(spy.count(), 2);
        // Read from the file itself, so the renewed write is seen there and not only in what
        // Settings answers.
        QCOMPARE(onDisk(QStringLiteral("baseFontName")), QStringLiteral("Lora"));
        FreshStore::restart();
        QCOMPARE(BaseFont(nullptr).fontName(), QStringLiteral("Lora"));
    }

    // --theme: the brightness of the first frame, not a lock. A change afterwards is stored
    // as in any run, and the next run without the option starts with it.
    void startBrightnessIsOnlyAStartValue_data()
    {
        QTest::addColumn<ThemeSwitch::Brightness>("start");
        QTest::addColumn<ThemeSwitch::Brightness>("changeTo");
        QTest::newRow("dark start, turned off") << ThemeSwitch::Dark << ThemeSwitch::Light;
        QTest::newRow("light start, turned on") << ThemeSwitch::Light << ThemeSwitch::Dark;
        QTest::newRow("dark start over a stored light, set dark") << ThemeSwitch::Dark << ThemeSwitch::Dark;
        QTest::newRow("light start over a stored dark, set light")
            << ThemeSwitch::Light << ThemeSwitch::Light;
    }
    // In the row "dark start, turned off" the file first says dark, the start is dark, the change
    // writes "false" to isDark, and the next run comes up light.
    void startBrightnessIsOnlyAStartValue()
    {
        QFETCH(ThemeSwitch::Brightness, start);
        QFETCH(ThemeSwitch::Brightness, changeTo);
        // The other choice on disk than the change will write: only a write can make it right.
        const QString before = QVariant(changeTo == ThemeSwitch::Light).toString();
        // changeTo Light stores true here while the change must write false, and the other way
        // round for Dark. This matters for the rows whose start equals changeTo: the brightness
        // does not differ, yet the file must still be written.
        Settings::instance().setIsDark(changeTo == ThemeSwitch::Light);
        ThemeSwitch::setStartBrightness(start);

        ThemeSwitch themeSwitch(nullptr);
        QCOMPARE(themeSwitch.brightness(), start); // in force before any event is handled
        QCOMPARE(themeSwitch.theme().pageBackground, ThemeSwitch::getTheme(start).pageBackground);
        QCoreApplication::processEvents(); // where the stored choice would be read
        QCOMPARE(themeSwitch.brightness(), start);
        QCOMPARE(onDisk(QStringLiteral("isDark")), before); // a start value is not stored

        themeSwitch.changeBrightness(changeTo);
        QCOMPARE(themeSwitch.brightness(), changeTo);
        QCOMPARE(onDisk(QStringLiteral("isDark")), QVariant(changeTo == ThemeSwitch::Dark).toString());

        // The next run, without the option.
        ThemeSwitch::setStartBrightness(std::nullopt);
        FreshStore::restart();
        ThemeSwitch nextRun(nullptr);
        // The stored choice is read once events are handled, not in the constructor, so a spy
        // attached here is early enough to catch the signal.
        QSignalSpy read(&nextRun, &ThemeSwitch::brightnessChanged);
        // QTRY_COMPARE runs the event loop while it waits, which lets the delayed read happen. One
        // signal is expected whether the stored choice is light or dark.
        QTRY_COMPARE(read.count(), 1);
        QCOMPARE(nextRun.brightness(), changeTo);
    }
};

// A QCoreApplication is enough: the tests need an event loop for the delayed read of the
// brightness, but no display.
QTEST_GUILESS_MAIN(TestSharedState)
#include "tst_shared_state.moc"
