#pragma once

#include "model/font_info.h"

#include <QObject>
#include <QQmlEngine>
#include <QSizeF>

#include <algorithm>

// What the browser's views compute from a value before they draw it: the size bar's
// rounding and label, the information sheet's designer line and sample line height.
class BrowserRules : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    static BrowserRules &instance();
    static BrowserRules *create(QQmlEngine *, QJSEngine *);

    // The size a slider movement to `value` stores: whole with "intFontSize", else as moved.
    Q_INVOKABLE static double sliderFontSize(double value, bool intFontSize);
    // The size a key or wheel step stores: the next whole size in the step's direction, so
    // it holds with or without "intFontSize".
    Q_INVOKABLE static double steppedFontSize(double current, int steps);
    // The size bar's label: one decimal, halves away from zero.
    Q_INVOKABLE static QString sizeLabel(double fontSize);
    // "Designer: A" or "Designers: A, B"; empty when the entry credits nobody.
    Q_INVOKABLE static QString designerLine(const FontInfo &fontInfo);
    // The line links to the first designer's page only when that designer is a listed one.
    Q_INVOKABLE static bool designerLinked(const FontInfo &fontInfo);
    // Line height of the sheet's sample lines: a line box 10 pixels taller than the size.
    Q_INVOKABLE static double sampleLineHeightFactor(double fontSize);
    // Cards side by side in a list `width` wide: as many as fit at 360 pixels or more, which
    // keeps each at most 540 wide from two columns on. One below two cards' width.
    Q_INVOKABLE static int cardColumns(double width);
    // Cards the main page shows at least half of in a window of `size` before any font has
    // arrived, each sample one line of the fallback face at the default size: the families
    // worth asking for before the page exists. Longer samples show fewer; the loader drops
    // what no card asks for.
    Q_INVOKABLE static int firstScreenCards(QSizeF window);
    // The width text blocks, sheets and bars keep in a wider window, centred: a line of text
    // stays readable and a control's ends stay within one glance.
    Q_INVOKABLE static double readableWidth(double width) { return std::min(width, 720.0); }

private:
    BrowserRules() = default;
};
