#include "app/frame_pacer.h"

#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QScreen>
#include <QtTest>

#include <memory>

// A window whose content moves all the time, as during a scroll: paced, it draws no more
// frames than its screen shows, and still one for each refresh.
class TestFramePacer : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void noMoreFramesThanTheScreenRefreshes_data();
    void noMoreFramesThanTheScreenRefreshes();
};

void TestFramePacer::noMoreFramesThanTheScreenRefreshes_data()
{
    QTest::addColumn<bool>("paced");
    QTest::newRow("paced") << true;
    QTest::newRow("not paced") << false;
}

void TestFramePacer::noMoreFramesThanTheScreenRefreshes()
{
    QFETCH(bool, paced);
    QQmlEngine engine;
    QQmlComponent component(&engine);
    component.setData("import QtQuick\nWindow { width: 420; height: 800; visible: true\n"
                      "  Rectangle { objectName: 'moving'; width: 100; height: 100; color: 'teal' } }",
        QUrl());
    std::unique_ptr<QQuickWindow> window(qobject_cast<QQuickWindow *>(component.create()));
    QVERIFY2(window, qPrintable(component.errorString()));
    if (paced)
        new FramePacer(window.get());
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    auto *moving = window->findChild<QQuickItem *>("moving");
    QVERIFY(moving);
    int frames = 0;
    // Each frame asks for the next at once, as wheel events and a list's moves do.
    connect(
        window.get(), &QQuickWindow::frameSwapped, this,
        [&] {
            ++frames;
            moving->setX(moving->x() > 300 ? 0 : moving->x() + 3);
        },
        Qt::QueuedConnection);
    moving->setX(1);
    QElapsedTimer clock;
    clock.start();
    QTest::qWait(1000);
    const double perSecond = frames * 1000.0 / clock.elapsed();
    const qreal hz = window->screen()->refreshRate() >= 20 ? window->screen()->refreshRate() : 60;
    if (paced) {
        QVERIFY2(perSecond <= hz * 1.05, qPrintable(QString::number(perSecond)));
        QVERIFY2(perSecond >= hz * 0.5, qPrintable(QString::number(perSecond))); // not starved
    } else if (perSecond <= hz * 1.05) {
        QSKIP("this platform paces the frames itself");
    }
}

QTEST_MAIN(TestFramePacer)

#include "tst_frame_pacer.moc"
