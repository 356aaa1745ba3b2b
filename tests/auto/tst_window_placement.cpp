#include "app/window_placement.h"
#include "fresh_store.h"
#include "model/settings.h"

#include <QFile>
#include <QGuiApplication>
#include <QScreen>
#include <QWindow>
#include <QtTest>

// The window opens where it was closed, as long as a screen still shows that place, and the
// place is kept apart from the preference store.
class TestWindowPlacement : public QObject
{
    Q_OBJECT

    FreshStore m_store;

private Q_SLOTS:
    void fitted_data()
    {
        QTest::addColumn<QRect>("stored");
        QTest::addColumn<QRect>("expected");
        // Two screens side by side, as a laptop with a monitor to its right.
        QTest::newRow("wholly on the first") << QRect(100, 50, 1280, 900) << QRect(100, 50, 1280, 900);
        QTest::newRow("wholly on the second") << QRect(2000, 100, 800, 700) << QRect(2000, 100, 800, 700);
        QTest::newRow("across both: onto the one it touches most")
            << QRect(1700, 100, 800, 700) << QRect(1920, 100, 800, 700);
        QTest::newRow("taller than the screen: shrunk") << QRect(0, 0, 1000, 1500) << QRect(0, 0, 1000, 1080);
        QTest::newRow("the second screen unplugged") << QRect(5000, 100, 800, 700) << QRect();
        QTest::newRow("a sliver left on a screen") << QRect(4400, 100, 800, 700) << QRect();
        QTest::newRow("too small to be a real window") << QRect(10, 10, 50, 40) << QRect();
        QTest::newRow("nothing stored") << QRect() << QRect();
    }
    void fitted()
    {
        QFETCH(QRect, stored);
        QFETCH(QRect, expected);
        const QList<QRect> screens { QRect(0, 0, 1920, 1080), QRect(1920, 0, 2560, 1440) };
        QCOMPARE(WindowPlacement::fitted(stored, screens), expected);
    }

    void roundTripBesideTheStore()
    {
        Settings::instance().setIntFontSize(true);
        const QString path = WindowPlacement::besideStore();
        QVERIFY(path.startsWith(m_store.home()));
        QVERIFY(path != Settings::storePath());

        QWindow first;
        QVERIFY(!WindowPlacement(path).restore(&first)); // nothing stored yet
        QVERIFY(WindowPlacement(path).restoredSize().isEmpty());
        WindowPlacement(path).save(QRect(40, 30, 500, 520), false);
        QCOMPARE(WindowPlacement(path).restoredSize(), QSize(500, 520));
        WindowPlacement(path).save(QRect(40, 30, 500, 520), true);
        // Maximised, it opens as large as its screen allows.
        QCOMPARE(WindowPlacement(path).restoredSize(), QGuiApplication::primaryScreen()->availableSize());

        QWindow window;
        QVERIFY(WindowPlacement(path).restore(&window));
        QCOMPARE(window.geometry(), QRect(40, 30, 500, 520));
        QVERIFY(window.windowStates() & Qt::WindowMaximized);
        // The preference store holds only its own keys.
        FreshStore::restart();
        QVERIFY(
            !QSettings(Settings::storePath(), QSettings::IniFormat).allKeys().join(' ').contains("geometry"));

        // A broken file opens the window at its default place.
        QFile broken(path);
        QVERIFY(broken.open(QIODevice::WriteOnly | QIODevice::Truncate));
        broken.write("[General]\ngeometry=@Rect(0 0 -5 x)\n\x01\x02");
        broken.close();
        QWindow third;
        QVERIFY(!WindowPlacement(path).restore(&third));
        QVERIFY(WindowPlacement(path).restoredSize().isEmpty());
    }
};

QTEST_MAIN(TestWindowPlacement)
#include "tst_window_placement.moc"
