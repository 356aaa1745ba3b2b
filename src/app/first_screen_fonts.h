#pragma once

#include <QString>
#include <QStringList>

#include <functional>

class WebFontLoader;

// What start-up has the font loader do before the first cards ask: the files of the first
// screen read from the disk cache, and those not cached fetched, while the window is built.
namespace FirstScreenFonts {

// Starts reading, on another thread, the cached files of the first screen: the regular style
// of each family that `firstFamilies` names (it is called on that thread). The first cards'
// fonts are then ready when they ask.
void readCacheAhead(WebFontLoader &loader, std::function<QStringList()> firstFamilies);
// Starts downloading the first screen's files before its cards exist: those of the first
// `cards` entries of the list at `listPath` (the regular style of the shipped catalogue's
// first families, with the shipped manifest's paths) that are neither shipped nor cached.
void fetchAhead(
    WebFontLoader &loader, int cards, const QString &listPath = QStringLiteral(":/assets/firstfiles.json"));

} // namespace FirstScreenFonts
