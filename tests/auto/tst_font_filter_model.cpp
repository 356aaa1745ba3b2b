/*
 * Checks the proxy that sorts, filters and searches the font list, and the favourites list
 * resolved against the same catalogue. Each test builds its own model over list models that are
 * shared or filled on the spot, changes the settings or the source, and compares the names read
 * row by row. Several tests set filters or a sort before the source has entries, since the page
 * may be set up while the catalogue still loads. Favourites live in a singleton backed by the
 * settings, so they are emptied before each run.
 */
#include "catalogue_fixture.h"
#include "debug_capture.h"
#include "fresh_store.h"
#include "model/catalogue.h"
#include "model/family_facts.h"
#include "model/favorites.h"
#include "model/favorites_model.h"
#include "model/font_filter_model.h"
#include "model/settings.h"

#include <QAbstractItemModelTester>
#include <QSignalSpy>
#include <QStandardItemModel>
#include <QtTest>

#include <algorithm>

// The main page's filters and name search, and the favourites page's fixed list, over a
// small catalogue whose entries differ in exactly the ways the rules care about.
class TestFontFilterModel : public QObject
{
    Q_OBJECT

    FreshStore m_store;
    // Seven entries for filters, search and favourites. The tests share it and do not change it,
    // so their order does not matter.
    FontListModel m_fonts;
    // Five entries for the sort orders, among them "Alpha" and "alpha", which differ in case
    // alone.
    FontListModel m_sortFonts;

    // Reads through the model's own rows, so it gives the order and selection a view would show.
    // It works on a proxy and on a source list alike.
    static QStringList names(const QAbstractItemModel &model)
    {
        QStringList out;
        for (int row = 0; row < model.rowCount(); ++row)
            out.append(model.index(row, 0).data(FontListModel::NameRole).toString());
        return out;
    }

private Q_SLOTS:
    // Runs once, before the first test. The facts path is static, so it holds for every model made
    // later.
    void initTestCase()
    {
        QVERIFY(m_store.isValid());
        m_fonts.setList(fixtureFonts(QStringLiteral("browser/fontlist.json")));
        m_sortFonts.setList(fixtureFonts(QStringLiteral("facts/fontlist.json")));
        FamilyFacts::setSourcePath(QStringLiteral(GLYPHWICK_TEST_DATA "/facts/fontfacts.json"));
    }

    // Unknown values (no rank, no date) go last; ties keep the catalogue's order.
    void sortOrders_data()
    {
        QTest::addColumn<QString>("sort");
        QTest::addColumn<QString>("search");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("catalogue") << "catalogue"
                                   << "" << QStringList { "Kappa", "alpha", "Beta", "Alpha", "Omega" };
        QTest::newRow("unknown key: catalogue")
            << "random"
            << "" << QStringList { "Kappa", "alpha", "Beta", "Alpha", "Omega" };
        QTest::newRow("popular: rank 1 first, unranked last")
            << "popular"
            << "" << QStringList { "Alpha", "alpha", "Omega", "Kappa", "Beta" };
        QTest::newRow("trending: rank 1 first, unranked last")
            << "trending"
            << "" << QStringList { "Beta", "Alpha", "Kappa", "Omega", "alpha" };
        QTest::newRow("newest: same day in catalogue order, undated last")
            << "newest"
            << "" << QStringList { "alpha", "Alpha", "Kappa", "Omega", "Beta" };
        // "Alpha" comes before "alpha" although the catalogue has them the other way round: a tie
        // in the folded names is settled by case, not by catalogue order.
        QTest::newRow("name: case aside, then upper case first")
            << "name"
            << "" << QStringList { "Alpha", "alpha", "Beta", "Kappa", "Omega" };
        // All five names contain an "a" once case is folded, so the search hides nothing and the
        // order alone is tested.
        QTest::newRow("search keeps the order")
            << "trending"
            << "A" << QStringList { "Beta", "Alpha", "Kappa", "Omega", "alpha" };
        QTest::newRow("search narrows in order") << "popular"
                                                 << "alpha" << QStringList { "Alpha", "alpha" };
    }
    void sortOrders()
    {
        QFETCH(QString, sort);
        QFETCH(QString, search);
        QFETCH(QStringList, expected);
        FontFilterModel model;
        // Watches the model's signals from here on and fails the test when they contradict its
        // rows. It is attached before the source so that the reset is watched too.
        QAbstractItemModelTester tester(&model);
        model.setSourceModel(&m_sortFonts);
        // Search first and sort second here; the other way round further down. Both have to end in
        // the same rows.
        model.setSearchText(search);
        model.setSortOrder(sort);
        QCOMPARE(names(model), expected);
        // Back to the catalogue's order, and a search started under a sort keeps it.
        model.setSortOrder(QStringLiteral("catalogue"));
        // Clearing the search must bring back the full catalogue order, with no trace of the sort
        // that was active.
        model.setSearchText({});
        QCOMPARE(names(model), (QStringList { "Kappa", "alpha", "Beta", "Alpha", "Omega" }));
        model.setSortOrder(sort);
        model.setSearchText(search);
        QCOMPARE(names(model), expected);
        // Straight from one sort to another, not through the catalogue's order.
        model.setSortOrder(
            sort == QLatin1String("name") ? QStringLiteral("trending") : QStringLiteral("name"));
        // The detour is "name", or "trending" when "name" itself is under test, so this is a real
        // change of order in every row.
        model.setSortOrder(sort);
        QCOMPARE(names(model), expected);
    }

    // The orders a model keeps from one choice of sort to the next follow its rows: a new
    // catalogue of as many entries in another order, and an entry renamed in a plain source.
    void keptOrdersFollowTheRows()
    {
        const QStringList sorts { "popular", "trending", "newest", "name" };
        // The yardstick: a model with no earlier sort to remember, sorted once over the source as
        // it is now.
        const auto freshOrder = [](QAbstractItemModel *source, const QString &sort) {
            FontFilterModel fresh;
            fresh.setSourceModel(source);
            fresh.setSortOrder(sort);
            return names(fresh);
        };
        // A copy of the entries, which can be reordered and edited here without touching the list
        // the fixture returned.
        QList<FontInfo> entries = *fixtureFonts(QStringLiteral("facts/fontlist.json"));
        FontListModel fonts;
        fonts.setList(std::make_shared<const QList<FontInfo>>(entries));
        FontFilterModel model;
        model.setSourceModel(&fonts);
        // Visits each sort once, so the model has had the chance to keep an order for all of them
        // before the source changes.
        for (const QString &sort : sorts)
            model.setSortOrder(sort);
        // The count stays at five, so an order kept by length alone would go unnoticed as stale.
        // Entries that tie must now come out the other way round as well.
        std::reverse(entries.begin(), entries.end());
        fonts.setList(std::make_shared<const QList<FontInfo>>(entries));
        for (const QString &sort : sorts) {
            // Passing through the catalogue's order makes the next call a real change even if that
            // sort was the active one. The loop above left "name" active.
            model.setSortOrder(QStringLiteral("catalogue"));
            model.setSortOrder(sort);
            QCOMPARE(names(model), freshOrder(&fonts, sort));
        }

        QStandardItemModel plain;
        // A standard item model can be edited a row at a time. Each row carries the whole entry
        // for sorting and the name on its own for names(). The model takes ownership of the items.
        for (const FontInfo &info : std::as_const(entries)) {
            auto *item = new QStandardItem(info.nameOrEmpty());
            item->setData(QVariant::fromValue(info), FontListModel::FontInfoRole);
            item->setData(info.nameOrEmpty(), FontListModel::NameRole);
            plain.appendRow(item);
        }
        FontFilterModel byName;
        byName.setSourceModel(&plain);
        byName.setSortOrder(QStringLiteral("name"));
        // The first by name goes last: one change of its entry and of the role the proxy sorts again on.
        const int row = byName.mapToSource(byName.index(0, 0)).row();
        // Rows were appended in the order of the list, so a source row is also an index into it.
        // The reversed list is Omega, Alpha, Beta, alpha, Kappa, which puts "Alpha", first by
        // name, at row 1.
        FontInfo renamed = entries.at(row);
        renamed.name = QStringLiteral("Zeta");
        QVERIFY(plain.setItemData(plain.index(row, 0),
            { { Qt::DisplayRole, QStringLiteral("Zeta") },
                { FontListModel::NameRole, QStringLiteral("Zeta") },
                { FontListModel::FontInfoRole, QVariant::fromValue(renamed) } }));
        // The expected result is alpha, Beta, Kappa, Omega, Zeta. An order kept from before the
        // change would still put the renamed row first.
        QCOMPARE(names(byName).constLast(), QStringLiteral("Zeta"));
        QCOMPARE(names(byName), freshOrder(&plain, QStringLiteral("name")));
    }

    // A sort chosen before the page's list exists applies when the catalogue arrives.
    void sortBeforeTheCatalogue()
    {
        // Has no entries yet, so the sort below is set on a model with no rows to order.
        FontListModel fonts;
        FontFilterModel model;
        model.setSourceModel(&fonts);
        model.setSortOrder(QStringLiteral("name"));
        fonts.setList(fixtureFonts(QStringLiteral("facts/fontlist.json")));
        QCOMPARE(names(model), (QStringList { "Alpha", "alpha", "Beta", "Kappa", "Omega" }));
    }

    // Switches each filter on and off again in one model, so a setting that lingered would show in
    // the next step's rows.
    void styleFiltersCombine()
    {
        FontFilterModel model;
        model.setSourceModel(&m_fonts);
        model.setItalicsOnly(true);
        QCOMPARE(names(model), (QStringList { "Alpha Sans", "Gamma Robo Serif" }));
        // The search narrows within the italic entries: "Robo Grotesk" matches the text but stays
        // hidden.
        model.setSearchText(QStringLiteral("robo"));
        QCOMPARE(names(model), (QStringList { "Gamma Robo Serif" }));
        model.setSearchText({});
        // The fixture's facts know none of these names: styles come from the entry's
        // variants, and nobody is known to be variable or to cover a text.
        model.setItalicsOnly(false);
        model.setMinStyles(4);
        QCOMPARE(names(model), (QStringList { "Alpha Sans" }));
        // Zero sets no lower limit, so the filter is off again.
        model.setMinStyles(0);
        model.setVariableOnly(true);
        QCOMPARE(model.count(), 0);
        model.setVariableOnly(false);
        // An entry whose coverage is unknown is hidden, not shown, so all seven go.
        model.setCoverText(QStringLiteral("abc"));
        QCOMPARE(model.count(), 0);
        QCOMPARE(model.hiddenByCoverage(), 7);
        model.setCategoryFilter(QStringLiteral("Serif"));
        // Counts just the entries that would show if the text were covered. With the category set,
        // those are the two serif entries; the other five are hidden by category and do not count.
        QCOMPARE(model.hiddenByCoverage(), 2);
    }

    // The empty list has to be saved before load(), which then replaces whatever the singleton
    // still held from the run before.
    void init()
    {
        Settings::instance().saveFavorites({});
        Favorites::instance().load();
    }

    void filterAndSearch_data()
    {
        QTest::addColumn<QString>("category");
        QTest::addColumn<QString>("coverage");
        QTest::addColumn<QString>("designer");
        QTest::addColumn<QString>("search");
        QTest::addColumn<QStringList>("expected");
        // The whole catalogue in its own order. "<b>Zeta</b> Hand" is in it to show that a name
        // with markup is treated as plain text.
        const QStringList all { "Alpha Sans", "Robo Grotesk", "Beta Serif", "Gamma Robo Serif",
            "Delta Display", "Epsilon Mono", "<b>Zeta</b> Hand" };
        QTest::newRow("nothing set: every entry in order") << ""
                                                           << ""
                                                           << ""
                                                           << "" << all;
        QTest::newRow("category exact, not 'serif'")
            << "Serif"
            << ""
            << ""
            << "" << QStringList { "Beta Serif", "Gamma Robo Serif" };
        // One entry has its category in lower case. It shows that this filter compares exactly,
        // unlike the script filter, which folds its text first.
        QTest::newRow("category of another case matches only that case")
            << "serif"
            << ""
            << ""
            << "" << QStringList { "Delta Display" };
        QTest::newRow("category is no substring") << "Sans"
                                                  << ""
                                                  << ""
                                                  << "" << QStringList {};
        QTest::newRow("script element, not 'latin' nor 'Latin-Ext'")
            << ""
            << "latin-ext"
            << ""
            << "" << QStringList { "Alpha Sans", "Beta Serif", "<b>Zeta</b> Hand" };
        QTest::newRow("script filter is lower-cased first")
            << ""
            << "Latin-Ext"
            << ""
            << "" << QStringList { "Alpha Sans", "Beta Serif", "<b>Zeta</b> Hand" };
        QTest::newRow("script is no substring") << ""
                                                << "latin-e"
                                                << ""
                                                << "" << QStringList {};
        QTest::newRow("designer anywhere in the list")
            << ""
            << ""
            << "Christian Robertson"
            << "" << QStringList { "Robo Grotesk", "Gamma Robo Serif" };
        QTest::newRow("designer case-sensitive") << ""
                                                 << ""
                                                 << "ann able"
                                                 << "" << QStringList {};
        QTest::newRow("filters combine") << "Sans Serif"
                                         << "latin-ext"
                                         << "Ann Able"
                                         << "" << QStringList { "Alpha Sans" };
        QTest::newRow("search trimmed and case-folded")
            << ""
            << ""
            << ""
            << "  ROBO \t" << QStringList { "Robo Grotesk", "Gamma Robo Serif" };
        QTest::newRow("blank search is no search") << ""
                                                   << ""
                                                   << ""
                                                   << "   " << all;
        // The blank inside the text counts: "a s" is found across the words of "Alpha Sans" and
        // "Beta Serif". Trimming affects the ends alone.
        QTest::newRow("search matches inside the name")
            << ""
            << ""
            << ""
            << "a s" << QStringList { "Alpha Sans", "Beta Serif" };
        QTest::newRow("search within a filtered page") << "Serif"
                                                       << ""
                                                       << ""
                                                       << "robo" << QStringList { "Gamma Robo Serif" };
        QTest::newRow("search matching nothing") << ""
                                                 << ""
                                                 << ""
                                                 << "qqq" << QStringList {};
        QTest::newRow("markup is searched as text") << ""
                                                    << ""
                                                    << ""
                                                    << "<b>" << QStringList { "<b>Zeta</b> Hand" };
    }
    void filterAndSearch()
    {
        QFETCH(QString, category);
        QFETCH(QString, coverage);
        QFETCH(QString, designer);
        QFETCH(QString, search);
        QFETCH(QStringList, expected);
        FontFilterModel model;
        QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
        // The filters are set before the source, so all of them have to take effect together when
        // the rows arrive.
        model.setCategoryFilter(category);
        model.setCoverageFilter(coverage);
        model.setDesignerFilter(designer);
        model.setSearchText(search);
        model.setSourceModel(&m_fonts);
        QCOMPARE(names(model), expected);
        // The count property is told to the page separately from the rows, so it is checked
        // against them.
        QCOMPARE(model.count(), int(expected.size()));
        QCOMPARE(model.searchText(), search); // kept untrimmed, as typed
    }

    // Types and deletes a text in one model. "gax" leaves no rows, and going back to "g" must find
    // two again, which a search within the last result could not do.
    void searchStartsFromTheUnsearchedList()
    {
        FontFilterModel model;
        QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
        model.setSourceModel(&m_fonts);
        const QList<std::pair<QString, QStringList>> steps {
            { "g", { "Robo Grotesk", "Gamma Robo Serif" } },
            { "ga", { "Gamma Robo Serif" } },
            { "gax", {} },
            { "g", { "Robo Grotesk", "Gamma Robo Serif" } }, // deleting widens again
            { "", names(m_fonts) },
        };
        // The filter reports each run of rows it hides or shows; the count is told once a keystroke.
        QSignalSpy counts(&model, &FontFilterModel::countChanged);
        for (const auto &[text, expected] : steps) {
            // Read before the keystroke, because a signal is expected just when the number of rows
            // changes. Here the counts run 7, 2, 1, 0, 2, 7, so each step is due exactly one,
            // however many runs of rows move.
            const int before = model.count();
            counts.clear();
            model.setSearchText(text);
            QCOMPARE(names(model), expected);
            QCOMPARE(model.count(), int(expected.size()));
            QCOMPARE(model.searchActive(), !text.isEmpty());
            QCOMPARE(counts.count(), before == model.count() ? 0 : 1);
        }
    }

    void progressLines_data()
    {
        QTest::addColumn<QString>("category");
        QTest::addColumn<QStringList>("lines");
        QTest::newRow("no filter") << "" << QStringList { "applyFilter !" };
        // With a filter set, a second line follows, and then the number of rows left: two entries
        // have the category "Serif".
        QTest::newRow("with filter") << "Serif" << QStringList { "applyFilter !", "applyFilter2 !", "2" };
    }
    void progressLines()
    {
        QFETCH(QString, category);
        QFETCH(QStringList, lines);
        FontFilterModel model;
        model.setCategoryFilter(category);
        // The expected messages have to be registered before the source is set. One that does not
        // come fails the test.
        for (const QString &line : lines)
            QTest::ignoreMessage(QtDebugMsg, qPrintable(line));
        model.setSourceModel(&m_fonts); // the catalogue arriving
        // From here on a warning with any text in it fails the test.
        QTest::failOnWarning(QRegularExpression(QStringLiteral(".")));
        // Calling it again by hand returns the number of rows that pass: all seven without a
        // category, two with "Serif".
        QCOMPARE(model.applyFilter(), category.isEmpty() ? 7 : 2);
    }

    void emptySourceFiltersWhenItArrives()
    {
        FontListModel later;
        FontFilterModel model;
        QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
        model.setSearchText(QStringLiteral("SERIF"));
        model.setSourceModel(&later);
        QCOMPARE(model.rowCount(), 0);
        // Registered just before the list arrives.
        QTest::ignoreMessage(QtDebugMsg, "applyFilter !");
        // Hands over the same list that the shared model holds. The search set earlier applies to
        // it without being set again.
        later.setList(m_fonts.list());
        QCOMPARE(names(model), (QStringList { "Beta Serif", "Gamma Robo Serif" }));
    }

    // A catalogue with no entries is still a catalogue that arrived: the page filters it.
    void emptyCatalogueStillFilters_data()
    {
        QTest::addColumn<QString>("category");
        QTest::addColumn<QStringList>("lines");
        QTest::newRow("no filter") << "" << QStringList { "applyFilter !" };
        // The last line is the row count, written even when it is zero.
        QTest::newRow("with filter") << "Serif" << QStringList { "applyFilter !", "applyFilter2 !", "0" };
    }
    void emptyCatalogueStillFilters()
    {
        QFETCH(QString, category);
        QFETCH(QStringList, lines);
        FontListModel later;
        FontFilterModel model;
        model.setCategoryFilter(category);
        model.setSourceModel(&later); // still loading: nothing is written yet
        QTest::failOnWarning(QRegularExpression(QStringLiteral(".")));
        // Starts after the source is set, so it holds what the arrival of the list writes.
        // Comparing all its lines also catches an extra one, which ignoreMessage() would let
        // through.
        DebugCapture debug;
        later.setList(fixtureFonts(QStringLiteral("catalogue/empty_items.json")));
        QCOMPARE(debug.lines(), lines);
        QCOMPARE(model.rowCount(), 0);
    }

    void favoritesInStoredOrder_data()
    {
        QTest::addColumn<QStringList>("entries");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("none") << QStringList {} << QStringList {};
        QTest::newRow("added order, not catalogue order") << QStringList { "gammaRoboSerif", "alphaSans",
            "betaSerif" } << QStringList { "Gamma Robo Serif", "Alpha Sans", "Beta Serif" };
        // Entries are matched by method, such as "alphaSans". The display name "Alpha Sans"
        // therefore finds nothing and is skipped like an unknown one.
        QTest::newRow("unknown and empty skipped")
            << QStringList { "", "gone", "betaSerif", "Alpha Sans" } << QStringList { "Beta Serif" };
        QTest::newRow("method, not name, case-sensitive")
            << QStringList { "alphasans", "alphaSans" } << QStringList { "Alpha Sans" };
        // Neither the store nor the model drops the second entry.
        QTest::newRow("a duplicate shows twice")
            << QStringList { "alphaSans", "alphaSans" } << QStringList { "Alpha Sans", "Alpha Sans" };
    }
    void favoritesInStoredOrder()
    {
        QFETCH(QStringList, entries);
        QFETCH(QStringList, expected);
        // Added one at a time through the singleton, which init() has emptied, so the stored order
        // is the order of the row.
        for (const QString &e : entries)
            Favorites::instance().add(e);
        FavoritesModel model;
        QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
        // The catalogue is already filled, so getFavorites() can resolve the entries at once.
        model.setFonts(&m_fonts);
        model.getFavorites();
        QVERIFY(model.resolved());
        QCOMPARE(names(model), expected);
    }

    void favoritesListIsFixed()
    {
        Favorites::instance().add(QStringLiteral("betaSerif"));
        // Stands for a catalogue still loading: it has no list until setList() below.
        FontListModel later;
        FavoritesModel model;
        QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
        model.setFonts(&later);
        // Takes the stored entries now, at this moment just "betaSerif", and keeps them until
        // there is a catalogue to look them up in.
        model.getFavorites();
        QVERIFY(!model.resolved()); // waits for the catalogue
        // Taken when the page started: changes made while the catalogue loads do not count.
        Favorites::instance().remove(QStringLiteral("betaSerif"));
        Favorites::instance().add(QStringLiteral("alphaSans"));
        // The arrival of the list alone resolves the entries; getFavorites() is not called again.
        later.setList(m_fonts.list());
        QVERIFY(model.resolved());
        QCOMPARE(names(model), QStringList { "Beta Serif" });
        // After resolving, too, a change in the store does not reach the rows of this model.
        Favorites::instance().remove(QStringLiteral("alphaSans"));
        QCOMPARE(names(model), QStringList { "Beta Serif" });
        // The rows also give the method, the key that favourites are stored under, and not just
        // the display name.
        QCOMPARE(model.index(0, 0).data(FontListModel::MethodRole).toString(), QStringLiteral("betaSerif"));
    }
};

// Needs no display: the models are read directly and no view is made.
QTEST_GUILESS_MAIN(TestFontFilterModel)
#include "tst_font_filter_model.moc"
