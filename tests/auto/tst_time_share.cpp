#include "util/time_share.h"

#include <QtTest>

// Work spent against a share of the time: a first burst at once, then no more than the share,
// whatever the size of each piece.
class TestTimeShare : public QObject
{
    Q_OBJECT

    static constexpr qint64 ms = 1'000'000;

private Q_SLOTS:
    void waits_data()
    {
        QTest::addColumn<QList<qint64>>("spent"); // ms of work, each done as soon as allowed
        QTest::addColumn<QList<qint64>>("waits"); // ms waited before each piece

        // A 5 % share with a 60 ms burst.
        QTest::newRow("within the burst") << QList<qint64> { 20, 20, 19 } << QList<qint64> { 0, 0, 0 };
        QTest::newRow("overdrawn by the last piece")
            << QList<qint64> { 50, 30, 10 } << QList<qint64> { 0, 0, 370 }; // 18.5 ms over, / 0.05
        QTest::newRow("a steady stream")
            << QList<qint64> { 60, 10, 10, 10 } << QList<qint64> { 0, 0, 190, 190 };
        QTest::newRow("nothing spent") << QList<qint64> { 0, 0 } << QList<qint64> { 0, 0 };
    }

    void waits()
    {
        QFETCH(QList<qint64>, spent);
        QFETCH(QList<qint64>, waits);
        TimeShare share(0.05, 60 * ms);
        qint64 now = 1000 * ms;
        for (qsizetype i = 0; i < spent.size(); ++i) {
            const qint64 wait = share.waitFrom(now);
            QCOMPARE(wait / ms, waits.at(i));
            now += wait;
            now += spent.at(i) * ms;
            share.spend(spent.at(i) * ms, now);
        }
    }

    // Over a long run the work takes its share of the time and no more.
    void longRunKeepsTheShare()
    {
        TimeShare share(0.05, 60 * ms);
        qint64 now = 0;
        qint64 worked = 0;
        for (int i = 0; i < 1000; ++i) {
            now += share.waitFrom(now);
            const qint64 piece = (3 + i % 17) * ms;
            now += piece;
            worked += piece;
            share.spend(piece, now);
        }
        const double taken = double(worked) / double(now);
        QVERIFY2(taken > 0.045 && taken < 0.055, qPrintable(QString::number(taken)));
    }

    // Idle time refills the burst, never beyond it.
    void idleRefillsUpToTheBurst()
    {
        TimeShare share(0.05, 60 * ms);
        share.spend(100 * ms, 0); // 40 ms overdrawn
        QCOMPARE(share.waitFrom(0), 800 * ms);
        QCOMPARE(share.waitFrom(800 * ms), 0);
        share.spend(60 * ms, 100'000 * ms); // a long pause gave back 60 ms, not more
        QCOMPARE(share.waitFrom(100'000 * ms), 0);
        share.spend(1 * ms, 100'000 * ms);
        QCOMPARE(share.waitFrom(100'000 * ms), 20 * ms);
    }
};

QTEST_MAIN(TestTimeShare)

#include "tst_time_share.moc"
