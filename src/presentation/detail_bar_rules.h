#pragma once

#include "model/font_properties.h"

#include <QColor>
#include <QObject>
#include <QQmlEngine>

// The detail style bar's steps and the ends of its sliders.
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

} // namespace DetailBar

// The bar's rules, for C++ and the bar's QML alike.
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

    Q_INVOKABLE static double snapRatio(double value);
    Q_INVOKABLE static bool isRatioStep(double ratio);
    Q_INVOKABLE static int snapWeight(double value);
    Q_INVOKABLE static double snapLetterSpacing(double value);
    Q_INVOKABLE static double snapLineSpacing(double value);
    Q_INVOKABLE static double snapFontSize(double value, bool wholeSizes);

    // A keyboard or wheel step: `steps` whole steps up (or down when negative) from `current`,
    // landing on the step grid and kept in the slider's range. Off-grid values first move to the
    // grid line in that direction, so 23.4 goes up to 24 and down to 23.
    Q_INVOKABLE static double stepFontSize(double current, int steps);
    Q_INVOKABLE static int stepWeight(double current, int steps);
    Q_INVOKABLE static double stepLetterSpacing(double current, int steps);
    Q_INVOKABLE static double stepLineSpacing(double current, int steps);
    // The stops are the left end and the three ratio steps.
    Q_INVOKABLE static double stepRatio(double current, int steps);

    Q_INVOKABLE static QString sizeText(double fontSize);
    Q_INVOKABLE static QString weightText(int weight);
    Q_INVOKABLE static QString letterSpacingText(double letterSpacing);
    Q_INVOKABLE static QString lineHeightText(double lineSpacing, double fontSize);
    Q_INVOKABLE static QString titleLineHeightText(double lineSpacing2, double fontSize, double ratio);
    Q_INVOKABLE static QString ratioText(double ratio);

    Q_INVOKABLE static QColor emphasisColor(bool dark);
    Q_INVOKABLE static QColor dimColor(const QColor &bodyMedium);
    Q_INVOKABLE static bool isNeutralLetterSpacing(double v) { return v == 0.0; }
    Q_INVOKABLE static bool isNeutralLineSpacing(double v) { return v == FontProperties::neutralLineSpacing; }

private:
    DetailBarRules() = default;
};
