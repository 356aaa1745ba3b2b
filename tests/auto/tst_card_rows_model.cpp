#include "model/card_rows_model.h"

#include <QAbstractItemModelTester>
#include <QSignalSpy>
#include <QSortFilterProxyModel>
#include <QStringListModel>
#include <QtTest>

// The rows of cards a multi-column list lays out, over a plain list of names: after every
// change of the list, the rows must read as the list cut afresh into rows.
class TestCardRowsModel : public QObject
{
    Q_OBJECT

    // One row's cards, as "a,b,c".
    static QString cardsOf(const CardRowsModel &model, int row)
    {
        QStringList cards;
        for (const QVariant &card : model.index(row).data(CardRowsModel::CardsRole).toList())
            cards.append(card.toString());
        return cards.join(',');
    }

    static QStringList rows(const CardRowsModel &model)
    {
        QStringList out;
        for (int row = 0; row < model.rowCount(); ++row)
            out.append(cardsOf(model, row));
        return out;
    }

    static QStringList cutInRows(const QStringList &names, int columns)
    {
        QStringList out;
        // mid() stops at the end of the list, so the last row may be short: seven names in three
        // columns give `a,b,c`, `d,e,f` and `g`.
        for (int i = 0; i < names.size(); i += columns)
            out.append(names.mid(i, columns).join(','));
        return out;
    }

private Q_SLOTS:
    void followsTheList_data()
    {
        QTest::addColumn<int>("columns");
        QTest::addColumn<QString>("change"); // "+AT:N" inserts N names at AT, "-AT:N" removes
        QTest::newRow("one column, insert in the middle") << 1 << "+2:1";
        QTest::newRow("fills the last row") << 3 << "+7:2";
        QTest::newRow("starts a new row") << 3 << "+7:3";
        QTest::newRow("insert at the top shifts every row") << 3 << "+0:1";
        QTest::newRow("insert many") << 2 << "+3:9";
        // Index 6 is `g`, alone in the third row, so the row itself has to go and not just a card
        // in it.
        QTest::newRow("remove ends a row") << 3 << "-6:1";
        QTest::newRow("remove from the first row") << 3 << "-0:2";
        QTest::newRow("remove all") << 4 << "-0:7";
        QTest::newRow("wider than the list") << 9 << "+1:1";
    }

    void followsTheList()
    {
        QFETCH(int, columns);
        QFETCH(QString, change);
        QStringListModel names({ "a", "b", "c", "d", "e", "f", "g" });
        CardRowsModel model;
        // Checks the model's signals and indexes at every change and reports a breach as a test
        // failure. It and the model are declared after the source, so they are destroyed before
        // it.
        QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
        model.setCardRole("display");
        model.setColumns(columns);
        model.setSourceModel(&names);
        QCOMPARE(rows(model), cutInRows(names.stringList(), columns));

        // Attached after the set-up, so a reset caused by setting the source is not counted.
        QSignalSpy resets(&model, &QAbstractItemModel::modelReset);
        // For `+7:2` this reads 7 from the text after the sign, and the next line reads 2 from
        // behind the colon.
        const int at = change.mid(1).section(':', 0, 0).toInt();
        const int n = change.section(':', 1).toInt();
        if (change.startsWith('+')) {
            names.insertRows(at, n);
            // insertRows adds empty strings and setData then fills them, so the rows must follow
            // data changes as well as insertions.
            for (int i = 0; i < n; ++i)
                names.setData(names.index(at + i), QStringLiteral("new%1").arg(i));
        } else {
            names.removeRows(at, n);
        }
        QCOMPARE(rows(model), cutInRows(names.stringList(), columns));
        QCOMPARE(model.cardCount(), names.rowCount());
        // A view over the rows keeps its place: nothing was reset.
        QCOMPARE(resets.count(), 0);
    }

    // A view knows the rows only from the model's notices. A filter reports each run of rows it
    // hides or shows on its own; after them the view must hold the rows cut afresh.
    void aViewFollowsAFilterRun()
    {
        QStringList all;
        for (int i = 0; i < 40; ++i)
            all.append(QStringLiteral("%1%2").arg(i % 3 == 0 ? "x" : "y").arg(i));
        QStringListModel names(all);
        QSortFilterProxyModel filter;
        filter.setSourceModel(&names);
        CardRowsModel model;
        QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
        model.setCardRole("display");
        model.setColumns(3);
        model.setSourceModel(&filter);

        QStringList view = rows(model);
        connect(
            &model, &QAbstractItemModel::rowsInserted, this, [&](const QModelIndex &, int first, int last) {
                for (int row = first; row <= last; ++row)
                    view.insert(row, cardsOf(model, row));
            });
        connect(&model, &QAbstractItemModel::rowsRemoved, this,
            [&](const QModelIndex &, int first, int last) { view.remove(first, last - first + 1); });
        connect(&model, &QAbstractItemModel::dataChanged, this,
            [&](const QModelIndex &tl, const QModelIndex &br) {
                for (int row = tl.row(); row <= br.row(); ++row)
                    view[row] = cardsOf(model, row);
            });
        auto shown = [&filter] {
            QStringList out;
            for (int row = 0; row < filter.rowCount(); ++row)
                out.append(filter.index(row, 0).data().toString());
            return out;
        };

        // Every third name stays: a removal for each run of the others.
        QSignalSpy removals(&filter, &QAbstractItemModel::rowsRemoved);
        filter.setFilterFixedString(QStringLiteral("x"));
        QVERIFY(removals.count() > 5);
        QCOMPARE(view, cutInRows(shown(), 3)); // at once: what reads the list next sees it

        // And back: an insertion for each run.
        QSignalSpy insertions(&filter, &QAbstractItemModel::rowsInserted);
        filter.setFilterFixedString(QString());
        QVERIFY(insertions.count() > 5);
        QCOMPARE(view, cutInRows(all, 3));
    }

    void columnsAndResetsRecut()
    {
        QStringListModel names({ "a", "b", "c", "d", "e" });
        CardRowsModel model;
        QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
        model.setCardRole("display");
        model.setSourceModel(&names);
        model.setColumns(2);
        QCOMPARE(rows(model), QStringList({ "a,b", "c,d", "e" }));
        // Cards count from zero: card 3 is `d`, and 3 / 2 puts it in row 1.
        QCOMPARE(model.rowOf(3), 1);
        model.setColumns(0); // at least one
        QCOMPARE(model.columns(), 1);
        model.setColumns(4);
        // setStringList resets the source, so five names become two at once and the rows must be
        // cut again from nothing.
        names.setStringList({ "x", "y" });
        QCOMPARE(rows(model), QStringList({ "x,y" }));
        QCOMPARE(model.cardAt(1).toString(), "y");
        QVERIFY(!model.cardAt(2).isValid());
        model.setSourceModel(nullptr);
        QCOMPARE(model.rowCount(), 0);
    }
};

QTEST_GUILESS_MAIN(TestCardRowsModel)
#include "tst_card_rows_model.moc"
