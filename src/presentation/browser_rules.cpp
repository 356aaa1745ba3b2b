#include "presentation/browser_rules.h"

#include "model/vocabularies.h"
#include "presentation/detail_bar_rules.h"
#include "util/number_text.h"

#include <cmath>

double BrowserRules::sliderFontSize(double value, bool intFontSize)
{
    return DetailBarRules::snapFontSize(value, intFontSize);
}

double BrowserRules::steppedFontSize(double current, int steps)
{
    return DetailBarRules::stepFontSize(current, steps);
}

QString BrowserRules::sizeLabel(double fontSize)
{
    return numberText(fontSize, 1);
}

QString BrowserRules::designerLine(const FontInfo &fontInfo)
{
    const QStringList names = fontInfo.designersOrEmpty();
    if (names.isEmpty())
        return {};
    return (names.size() < 2 ? QStringLiteral("Designer: ") : QStringLiteral("Designers: "))
        + names.join(QStringLiteral(", "));
}

bool BrowserRules::designerLinked(const FontInfo &fontInfo)
{
    const QStringList names = fontInfo.designersOrEmpty();
    return !names.isEmpty() && isListedDesigner(names.constFirst());
}

double BrowserRules::sampleLineHeightFactor(double fontSize)
{
    return (fontSize + 10.0) / fontSize;
}

BrowserRules &BrowserRules::instance()
{
    static BrowserRules r;
    return r;
}

BrowserRules *BrowserRules::create(QQmlEngine *, QJSEngine *)
{
    QJSEngine::setObjectOwnership(&instance(), QJSEngine::CppOwnership);
    return &instance();
}

int BrowserRules::cardColumns(double width)
{
    constexpr double narrowestCard = 360;
    return std::max(1, static_cast<int>(width / narrowestCard));
}

int BrowserRules::firstScreenCards(QSizeF window)
{
    // The app bar above the list and the size bar below it; a card with a one-line sample,
    // with the divider under it. A row counts when at least half of it shows: a sliver at
    // the bottom shows no letter of the font, and its file would share the link with those
    // the screen waits for.
    constexpr double pageChrome = 113;
    constexpr double oneLineRow = 85;
    const double list = std::max(0.0, window.height() - pageChrome);
    return cardColumns(window.width()) * std::max(1, static_cast<int>(std::lround(list / oneLineRow)));
}
