#pragma once

#include "model/font_properties.h"

#include <QColor>
#include <QObject>
#include <QQmlEngine>

// What the detail style bar stores for a slider position and what its value cells read.
namespace DetailBar {
inline constexpr double ratioStep1 = 1.618;
inline constexpr double ratioStep2 = ratioStep1 * ratioStep1;
inline constexpr double ratioStep3 = ratioStep2 * ratioStep1;

// The ends of the sliders: no value the window can set lies outside them.
inline constexpr double minFontSize = 10.0;
inline constexpr double maxFontSize = 50.0;
inline constexpr int minWeight = 100;
inline constexpr int maxWeight = 900;
inline constexpr double minLetterSpacing = -3.0;
inline constexpr double maxLetterSpacing = 10.0;
inline constexpr double minLineSpacing = 0.5;
inline constexpr double maxLineSpacing = 3.0;
inline constexpr double minRatio = 1.0;
inline constexpr double maxRatio = ratioStep3;

double snapRatio(double value);
bool isRatioStep(double ratio);
int snapWeight(double value);
double snapLetterSpacing(double value);
double snapLineSpacing(double value);
double snapFontSize(double value, bool wholeSizes);

// A keyboard or wheel step: `steps` whole steps up (or down when negative) from `current`,
// landing on the step grid and kept in the slider's range. Off-grid values first move to the
// grid line in that direction, so 23.4 goes up to 24 and down to 23.
double stepFontSize(double current, int steps);
int stepWeight(double current, int steps);
double stepLetterSpacing(double current, int steps);
double stepLineSpacing(double current, int steps);
// The stops are the left end and the three ratio steps.
double stepRatio(double current, int steps);

QString sizeText(double fontSize);
QString weightText(int weight);
QString letterSpacingText(double letterSpacing);
QString lineHeightText(double lineSpacing, double fontSize);
QString titleLineHeightText(double lineSpacing2, double fontSize, double ratio);
QString ratioText(double ratio);

QColor emphasisColor(bool dark);
QColor dimColor(const QColor &bodyMedium);
} // namespace DetailBar

// The same rules for the bar's QML.
class DetailBarRules : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(double ratioStep1 READ ratioStep1 CONSTANT)
    Q_PROPERTY(double ratioStep2 READ ratioStep2 CONSTANT)
    Q_PROPERTY(double ratioStep3 READ ratioStep3 CONSTANT)

public:
    static DetailBarRules &instance();
    static DetailBarRules *create(QQmlEngine *, QJSEngine *);

    double ratioStep1() const { return DetailBar::ratioStep1; }
    double ratioStep2() const { return DetailBar::ratioStep2; }
    double ratioStep3() const { return DetailBar::ratioStep3; }

    Q_INVOKABLE double snapRatio(double v) const { return DetailBar::snapRatio(v); }
    Q_INVOKABLE bool isRatioStep(double r) const { return DetailBar::isRatioStep(r); }
    Q_INVOKABLE int snapWeight(double v) const { return DetailBar::snapWeight(v); }
    Q_INVOKABLE double snapLetterSpacing(double v) const { return DetailBar::snapLetterSpacing(v); }
    Q_INVOKABLE double snapLineSpacing(double v) const { return DetailBar::snapLineSpacing(v); }
    Q_INVOKABLE double snapFontSize(double v, bool wholeSizes) const
    {
        return DetailBar::snapFontSize(v, wholeSizes);
    }
    Q_INVOKABLE double stepFontSize(double v, int steps) const { return DetailBar::stepFontSize(v, steps); }
    Q_INVOKABLE int stepWeight(double v, int steps) const { return DetailBar::stepWeight(v, steps); }
    Q_INVOKABLE double stepLetterSpacing(double v, int steps) const
    {
        return DetailBar::stepLetterSpacing(v, steps);
    }
    Q_INVOKABLE double stepLineSpacing(double v, int steps) const { return DetailBar::stepLineSpacing(v, steps); }
    Q_INVOKABLE double stepRatio(double v, int steps) const { return DetailBar::stepRatio(v, steps); }
    Q_INVOKABLE bool isNeutralLetterSpacing(double v) const { return v == 0.0; }
    Q_INVOKABLE bool isNeutralLineSpacing(double v) const { return v == FontProperties::neutralLineSpacing; }

    Q_INVOKABLE QString sizeText(double s) const { return DetailBar::sizeText(s); }
    Q_INVOKABLE QString weightText(int w) const { return DetailBar::weightText(w); }
    Q_INVOKABLE QString letterSpacingText(double v) const { return DetailBar::letterSpacingText(v); }
    Q_INVOKABLE QString lineHeightText(double v, double s) const { return DetailBar::lineHeightText(v, s); }
    Q_INVOKABLE QString titleLineHeightText(double v, double s, double r) const
    {
        return DetailBar::titleLineHeightText(v, s, r);
    }
    Q_INVOKABLE QString ratioText(double r) const { return DetailBar::ratioText(r); }

    Q_INVOKABLE QColor emphasisColor(bool dark) const { return DetailBar::emphasisColor(dark); }
    Q_INVOKABLE QColor dimColor(const QColor &bodyMedium) const { return DetailBar::dimColor(bodyMedium); }

private:
    DetailBarRules() = default;
};
