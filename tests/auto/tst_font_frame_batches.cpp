/*
 * Checks how queued font loads are handed out in batches. Each load carries the frame count at
 * which it was asked for, and takeDue() removes those below a bound, which normally arrives as the
 * argument of batchDue. Two tests drive the queue with a shown window, one runs without a window,
 * and the last calls takeDue() directly.
 */
#include "platform/font_frame_batches.h"

#include <QQuickWindow>
#include <QSignalSpy>
#include <QtTest>

// The loads are handed out as the frames of a real window begin: a load asked for in one frame
// goes in the batch of the frame after, never two batches in one frame.
class TestFontFrameBatches : public QObject
{
    Q_OBJECT

    static bool shownAndWatched(QQuickWindow &window, FontFrameBatches &batches)
    {
        window.resize(200, 100);
        batches.watchWindow(&window);
        window.show();
        return QTest::qWaitForWindowExposed(&window);
    }

private Q_SLOTS:
    void withoutWindowTheTimerServes();
    void batchInTheFrameAfterTheRequest();
    void steadyRequestsOneBatchPerFrame();
    void takeDueLeavesLaterLoads();
};

void TestFontFrameBatches::withoutWindowTheTimerServes()
{
    FontFrameBatches batches;
    QSignalSpy due(&batches, &FontFrameBatches::batchDue);
    batches.add({ "a", {}, false, batches.frames() });
    batches.add({ "b", {}, false, batches.frames() });
    QCOMPARE(batches.pendingCount(), 2);
    // No window is watched, so the signal has to come without a frame beginning.
    QVERIFY(due.wait(1000));
    QCOMPARE(due.size(), 1); // one batch for both
    QCOMPARE(batches.takeDue(due.at(0).at(0).toULongLong()).size(), 2);
    QCOMPARE(batches.pendingCount(), 0);
}

void TestFontFrameBatches::batchInTheFrameAfterTheRequest()
{
    QQuickWindow window;
    FontFrameBatches batches;
    QVERIFY(shownAndWatched(window, batches));
    // Waits until a frame has been counted, so that the stamp below comes from a window already
    // drawing.
    QTRY_VERIFY(batches.frames() > 0);
    quint64 framesAtBatch = 0;
    connect(&batches, &FontFrameBatches::batchDue, this, [&](quint64 askedBefore) {
        framesAtBatch = batches.frames();
        batches.takeDue(askedBefore);
    });
    const quint64 asked = batches.frames();
    batches.add({ "a", {}, false, asked });
    QTRY_COMPARE(batches.pendingCount(), 0);
    // With asked at 5, the batch has to come at a count of 7 or more; one at 6 fails.
    QVERIFY2(framesAtBatch >= asked + 2, qPrintable(QStringLiteral("%1 %2").arg(framesAtBatch).arg(asked)));
}

void TestFontFrameBatches::steadyRequestsOneBatchPerFrame()
{
    QQuickWindow window;
    FontFrameBatches batches;
    QVERIFY(shownAndWatched(window, batches));
    QList<quint64> batchFrames;
    connect(&batches, &FontFrameBatches::batchDue, this, [&](quint64 askedBefore) {
        batchFrames.append(batches.frames());
        batches.takeDue(askedBefore);
    });
    // A request in every frame, as a scroll brings a card in each.
    int asked = 0;
    connect(
        &window, &QQuickWindow::beforeRendering, this,
        [&] {
            // Stops after keys 0 to 5, so that the queue can run empty.
            if (asked < 6)
                batches.add({ QString::number(asked++), {}, false, batches.frames() });
        },
        Qt::DirectConnection);
    window.update();
    // An empty queue alone proves nothing, as it is also empty before the first request.
    QTRY_VERIFY(asked == 6 && batches.pendingCount() == 0);
    for (qsizetype i = 1; i < batchFrames.size(); ++i)
        QVERIFY2(batchFrames.at(i) > batchFrames.at(i - 1), "two batches in one frame");
}

void TestFontFrameBatches::takeDueLeavesLaterLoads()
{
    FontFrameBatches batches;
    batches.add({ "early", {}, false, 3 });
    batches.add({ "late", {}, false, 7 });
    // The bound 5 lies between the stamps: 3 is taken, 7 stays queued.
    const QList<FontFrameBatches::Load> due = batches.takeDue(5);
    QCOMPARE(due.size(), 1);
    QCOMPARE(due.constFirst().key, QStringLiteral("early"));
    QCOMPARE(batches.pendingCount(), 1);
    batches.clear();
    QCOMPARE(batches.pendingCount(), 0);
}

QTEST_MAIN(TestFontFrameBatches)

#include "tst_font_frame_batches.moc"
