#pragma once

#include <QList>
#include <QObject>
#include <QString>

#include <functional>

class QQmlApplicationEngine;
class QQuickWindow;

// The program's window as main() makes it, walked through every page it can show: each
// start page, the drawer, the information sheet, the detail page with its style bar open,
// the help page, the bundle page with its folder chooser. `visit` is called with the window on each page
// once it has settled.
namespace PageWalk {

// Fonts, images and the maker's service go to a closed loopback port; caches under `cacheDir`.
void keepOffTheNetwork(const QString &cacheDir);

QQuickWindow *loadWindow(QQmlApplicationEngine &engine);
void walk(QQuickWindow *window, const std::function<void(const QString &page)> &visit);
// Every QML file of the program's own module, compiled: their imports resolve even where a
// page is not reached.
void compileEveryFile(QQmlApplicationEngine &engine);

} // namespace PageWalk
