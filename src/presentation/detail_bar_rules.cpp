#include "presentation/detail_bar_rules.h"

#include "util/number_text.h"

#include <cmath>

namespace DetailBar {

double snapRatio(double value)
{
    // Tried in this order, so a value near two steps takes the lower one.
    for (const double step : { ratioStep1, ratioStep2, ratioStep3 }) {
        if (std::fabs(value - step) < 0.05)
            return step;
    }
    return value;
}

bool isRatioStep(double ratio)
{
    return ratio == ratioStep1 || ratio == ratioStep2 || ratio == ratioStep3;
}

int snapWeight(double value)
{
    return int(roundHalfAway(value / 100.0)) * 100;
}

double snapLetterSpacing(double value)
{
    return std::floor(value * 10.0) / 10.0;
}

double snapLineSpacing(double value)
{
    return value <= 0.5 ? 0.5 : value;
}

double snapFontSize(double value, bool wholeSizes)
{
    return wholeSizes ? roundHalfAway(value) : value;
}

QString sizeText(double fontSize)
{
    return numberText(fontSize, 1);
}

QString weightText(int weight)
{
    return QLatin1Char('w') + numberText(weight, 0);
}

QString letterSpacingText(double letterSpacing)
{
    return numberText(letterSpacing, 1);
}

QString lineHeightText(double lineSpacing, double fontSize)
{
    return lineSpacing == 0.5 ? QStringLiteral("null") : numberText(lineSpacing * fontSize, 1);
}

QString titleLineHeightText(double lineSpacing2, double fontSize, double ratio)
{
    return lineSpacing2 == 0.5 ? QStringLiteral("null") : numberText(lineSpacing2 * fontSize * ratio, 1);
}

QString ratioText(double ratio)
{
    return numberText(ratio, 3);
}

QColor emphasisColor(bool dark)
{
    return dark ? QColor(Qt::white) : QColor(Qt::black);
}

QColor dimColor(const QColor &bodyMedium)
{
    QColor c = bodyMedium;
    c.setAlphaF(0.4f);
    return c;
}

} // namespace DetailBar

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
