/*
 * Remembers a window's normal geometry and maximised state between runs in an INI file. Both
 * readers pass the stored rectangle through fitted(), which checks it against the screens present
 * now and gives an empty one when it cannot be used. keep() tracks the normal geometry while the
 * program runs and hands it to save() on quitting.
 */
#include "app/window_placement.h"

#include "model/settings.h"

#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QScreen>
#include <QSettings>
#include <QWindow>

#include <algorithm>
#include <memory>

namespace {
// Smaller than this the pages cannot show a card; a stored size below it is a broken file.
constexpr QSize smallest { 320, 400 };
// At least this much of the title bar's width must be on a screen to count as shown there.
constexpr int shownPart = 100;
} // namespace

WindowPlacement::WindowPlacement(QString path)
    : m_path(std::move(path))
{ }

QString WindowPlacement::besideStore()
{
    return QFileInfo(Settings::storePath()).dir().filePath(QStringLiteral("window.ini"));
}

QRect WindowPlacement::fitted(const QRect &stored, const QList<QRect> &screens)
{
    // A missing key reads as a null rectangle, which is not valid and so ends here too.
    if (!stored.isValid() || stored.width() < smallest.width() || stored.height() < smallest.height())
        return {};
    QRect best;
    int bestArea = 0;
    for (const QRect &screen : screens) {
        const QRect common = screen.intersected(stored);
        const int area = common.width() * common.height();
        // On a screen spanning x 0 to 1919, a window starting at x 1850 shows only 70 pixels and
        // does not count. With equal areas the earlier screen stays chosen.
        if (common.width() >= std::min(shownPart, stored.width()) && area > bestArea) {
            best = screen;
            bestArea = area;
        }
    }
    if (best.isNull())
        return {};
    QRect out = stored;
    // Shrinking comes before moving: std::clamp needs its lower bound no greater than its upper,
    // which holds only once the size fits the screen.
    out.setSize(stored.size().boundedTo(best.size()));
    // QRect's right() is left + width - 1, hence the + 1. On a screen 1920 wide from x 0, an 800
    // wide window stored at 1500 moves to 1920 - 800 = 1120.
    out.moveLeft(std::clamp(out.left(), best.left(), best.right() + 1 - out.width()));
    out.moveTop(std::clamp(out.top(), best.top(), best.bottom() + 1 - out.height()));
    return out;
}

namespace {
QList<QRect> availableAreas()
{
    QList<QRect> screens;
    for (const QScreen *screen : QGuiApplication::screens())
        screens.append(screen->availableGeometry());
    return screens;
}
} // namespace

bool WindowPlacement::restore(QWindow *window) const
{
    const QSettings file(m_path, QSettings::IniFormat);
    const QRect place = fitted(file.value(QStringLiteral("geometry")).toRect(), availableAreas());
    if (place.isEmpty())
        return false;
    window->setGeometry(place);
    if (file.value(QStringLiteral("maximized")).toBool())
        window->setWindowStates(Qt::WindowMaximized);
    return true;
}

QSize WindowPlacement::restoredSize() const
{
    const QSettings file(m_path, QSettings::IniFormat);
    const QList<QRect> screens = availableAreas();
    const QRect place = fitted(file.value(QStringLiteral("geometry")).toRect(), screens);
    if (place.isEmpty() || !file.value(QStringLiteral("maximized")).toBool())
        return place.size();
    // fitted() left the place wholly inside one available area, so its centre tells which screen
    // that was.
    const auto screen = std::find_if(
        screens.cbegin(), screens.cend(), [&place](const QRect &s) { return s.contains(place.center()); });
    return screen == screens.cend() ? place.size() : screen->size();
}

void WindowPlacement::keep(QWindow *window)
{
    // The normal geometry is the last one seen while the window was neither maximised nor
    // full screen: a maximised window's own geometry is the screen's.
    auto normal = std::make_shared<QRect>(window->geometry());
    // Shares one rectangle with the quit handler below through the shared pointer.
    const auto follow = [window, normal] {
        if (window->windowStates() == Qt::WindowNoState && window->isVisible())
            *normal = window->geometry();
    };
    QObject::connect(window, &QWindow::xChanged, window, follow);
    QObject::connect(window, &QWindow::yChanged, window, follow);
    QObject::connect(window, &QWindow::widthChanged, window, follow);
    QObject::connect(window, &QWindow::heightChanged, window, follow);
    // Holds a copy of this object, which may therefore be gone by then. The window is the
    // connection's context: if it is destroyed before the application quits, nothing is written.
    QObject::connect(qApp, &QCoreApplication::aboutToQuit, window, [this_ = *this, window, normal] {
        this_.save(*normal, window->windowStates() & Qt::WindowMaximized);
    });
}

void WindowPlacement::save(const QRect &normalGeometry, bool maximized) const
{
    QSettings file(m_path, QSettings::IniFormat);
    file.setValue(QStringLiteral("geometry"), normalGeometry);
    file.setValue(QStringLiteral("maximized"), maximized);
    file.sync();
}
