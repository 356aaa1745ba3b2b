#include "presentation/detail_bar_rules.h"

#include "model/font_properties.h"
#include "util/number_text.h"

#include <algorithm>
#include <array>
#include <cmath>

using namespace DetailBar;

double DetailBarRules::snapRatio(double value)
{
    // Tried in this order, so a value near two steps takes the lower one.
    for (const double step : { DetailBar::ratioStep1, DetailBar::ratioStep2, DetailBar::ratioStep3 }) {
        if (std::fabs(value - step) < 0.05)
            return step;
    }
    return value;
}

bool DetailBarRules::isRatioStep(double ratio)
{
    return ratio == DetailBar::ratioStep1 || ratio == DetailBar::ratioStep2 || ratio == DetailBar::ratioStep3;
}

int DetailBarRules::snapWeight(double value)
{
    return int(roundHalfAway(value / 100.0)) * 100;
}

double DetailBarRules::snapLetterSpacing(double value)
{
    return std::floor(value * 10.0) / 10.0;
}

double DetailBarRules::snapLineSpacing(double value)
{
    return value <= minLineSpacing ? minLineSpacing : value;
}

double DetailBarRules::snapFontSize(double value, bool wholeSizes)
{
    return wholeSizes ? roundHalfAway(value) : value;
}

namespace {

// Steps on a grid of `unit / perUnit` in whole grid units: the result is `k / perUnit` for a
// whole k, the nearest double to the decimal, and never k times 0.1, which lands off it
// (3 * 0.1 is 0.30000000000000004, which the letter-spacing round-down would take to 0.2).
double stepOnGrid(double current, int steps, double unit, double perUnit, double lo, double hi)
{
    // Tolerates a value a rounding error off its grid line, such as -0.3 * 10.
    constexpr double slack = 1e-6;
    const double onGrid = current * perUnit / unit;
    const double from = steps > 0 ? std::floor(onGrid + slack) : std::ceil(onGrid - slack);
    const double k = std::clamp(
        from + steps, std::ceil(lo * perUnit / unit - slack), std::floor(hi * perUnit / unit + slack));
    return k * unit / perUnit;
}

} // namespace

double DetailBarRules::stepFontSize(double current, int steps)
{
    return stepOnGrid(current, steps, 1, 1, minFontSize, maxFontSize);
}

int DetailBarRules::stepWeight(double current, int steps)
{
    return int(stepOnGrid(current, steps, 100, 1, minWeight, maxWeight));
}

double DetailBarRules::stepLetterSpacing(double current, int steps)
{
    return stepOnGrid(current, steps, 1, 10, minLetterSpacing, maxLetterSpacing);
}

double DetailBarRules::stepLineSpacing(double current, int steps)
{
    return snapLineSpacing(stepOnGrid(current, steps, 1, 10, minLineSpacing, maxLineSpacing));
}

double DetailBarRules::stepRatio(double current, int steps)
{
    static constexpr std::array<double, 4> stops { minRatio, DetailBar::ratioStep1, DetailBar::ratioStep2,
        DetailBar::ratioStep3 };
    constexpr double slack = 1e-9;
    const int last = int(stops.size()) - 1;
    if (steps > 0) {
        // The first stop above the value is one step; each further step is the next stop.
        int j = 0;
        while (j <= last && stops[j] <= current + slack)
            ++j;
        return j > last ? stops[last] : stops[std::min(j + steps - 1, last)];
    }
    if (steps < 0) {
        int j = last;
        while (j >= 0 && stops[j] >= current - slack)
            --j;
        return j < 0 ? stops[0] : stops[std::max(j + steps + 1, 0)];
    }
    return current;
}

QString DetailBarRules::sizeText(double fontSize)
{
    return numberText(fontSize, 1);
}

QString DetailBarRules::weightText(int weight)
{
    return QLatin1Char('w') + numberText(weight, 0);
}

QString DetailBarRules::letterSpacingText(double letterSpacing)
{
    return numberText(letterSpacing, 1);
}

QString DetailBarRules::lineHeightText(double lineSpacing, double fontSize)
{
    return lineSpacing == FontProperties::neutralLineSpacing ? QStringLiteral("null")
                                                             : numberText(lineSpacing * fontSize, 1);
}

QString DetailBarRules::titleLineHeightText(double lineSpacing2, double fontSize, double ratio)
{
    return lineSpacing2 == FontProperties::neutralLineSpacing
        ? QStringLiteral("null")
        : numberText(lineSpacing2 * fontSize * ratio, 1);
}

QString DetailBarRules::ratioText(double ratio)
{
    return numberText(ratio, 3);
}

QColor DetailBarRules::emphasisColor(bool dark)
{
    return dark ? QColor(Qt::white) : QColor(Qt::black);
}

QColor DetailBarRules::dimColor(const QColor &bodyMedium)
{
    QColor c = bodyMedium;
    c.setAlphaF(0.4f);
    return c;
}

DetailBarRules &DetailBarRules::instance()
{
    static DetailBarRules r;
    return r;
}

DetailBarRules *DetailBarRules::create(QQmlEngine *, QJSEngine *)
{
    QJSEngine::setObjectOwnership(&instance(), QJSEngine::CppOwnership);
    return &instance();
}
