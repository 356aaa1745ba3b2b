#pragma once

#include <QColor>
#include <QObject>
#include <QQmlEngine>

// The colours and text sizes of one of the program's two looks. Pages read them from
// ThemeSwitch.theme; no page spells a theme colour itself.
class ThemeData
{
    Q_GADGET
    QML_VALUE_TYPE(themeData)
    Q_PROPERTY(bool dark MEMBER dark CONSTANT)
    Q_PROPERTY(QColor primary MEMBER primary CONSTANT)
    Q_PROPERTY(QColor secondary MEMBER secondary CONSTANT)
    Q_PROPERTY(QColor pageBackground MEMBER pageBackground CONSTANT)
    Q_PROPERTY(QColor appBarBackground MEMBER appBarBackground CONSTANT)
    Q_PROPERTY(QColor appBarForeground MEMBER appBarForeground CONSTANT)
    Q_PROPERTY(QColor bottomAppBarColor MEMBER bottomAppBarColor CONSTANT)
    Q_PROPERTY(QColor bodyLargeColor MEMBER bodyLargeColor CONSTANT)
    Q_PROPERTY(QColor bodyMediumColor MEMBER bodyMediumColor CONSTANT)
    Q_PROPERTY(QColor faintIconColor MEMBER faintIconColor CONSTANT)
    Q_PROPERTY(QColor titleMediumColor MEMBER titleMediumColor CONSTANT)
    Q_PROPERTY(int bodyLargeSize MEMBER bodyLargeSize CONSTANT)
    Q_PROPERTY(int bodyMediumSize MEMBER bodyMediumSize CONSTANT)
    Q_PROPERTY(int titleMediumSize MEMBER titleMediumSize CONSTANT)
    Q_PROPERTY(QColor buttonColor MEMBER buttonColor CONSTANT)
    Q_PROPERTY(QColor highlightColor MEMBER highlightColor CONSTANT)
    Q_PROPERTY(QColor switchThumb MEMBER switchThumb CONSTANT)
    Q_PROPERTY(QColor switchTrack MEMBER switchTrack CONSTANT)
    Q_PROPERTY(QColor sliderActive MEMBER sliderActive CONSTANT)
    Q_PROPERTY(QColor sliderInactive MEMBER sliderInactive CONSTANT)
    Q_PROPERTY(QColor scrimColor MEMBER scrimColor CONSTANT)
    Q_PROPERTY(QColor textColor MEMBER textColor CONSTANT)
    Q_PROPERTY(QColor dividerColor MEMBER dividerColor CONSTANT)
    Q_PROPERTY(QColor chipColor MEMBER chipColor CONSTANT)
    Q_PROPERTY(QColor flutterColor MEMBER flutterColor CONSTANT)
    Q_PROPERTY(QColor focusColor MEMBER focusColor CONSTANT)

public:
    bool dark = false;
    QColor primary;
    QColor secondary;
    QColor pageBackground;
    QColor appBarBackground;
    QColor appBarForeground;
    QColor bottomAppBarColor;
    QColor bodyLargeColor;
    QColor bodyMediumColor;
    // Icon buttons at rest: the copy buttons and an unmarked heart.
    QColor faintIconColor;
    QColor titleMediumColor;
    int bodyLargeSize = 14;
    int bodyMediumSize = 14;
    int titleMediumSize = 14;
    QColor buttonColor;
    QColor highlightColor;
    // Invalid colours mean "the style's default" (the dark theme's switches, the light theme's sliders).
    QColor switchThumb;
    QColor switchTrack;
    QColor sliderActive;
    QColor sliderInactive;
    // Behind modal sheets, menus and the drawer. Darkens the page in both looks: the style's
    // own dark-theme dim colour is a light grey, which lightens it.
    QColor scrimColor;
    // The default text colour of the look (what texts without a role colour use).
    QColor textColor;
    // The thin lines between list items.
    QColor dividerColor;
    // A chip without a colour of its own (the dark theme's script chips).
    QColor chipColor;
    // The ring around the control with keyboard focus: apart from every blue the looks use,
    // the app bar's included.
    QColor focusColor;
    // Marks store icons of apps made with Flutter; the same in both looks.
    QColor flutterColor { 65, 208, 253 };

    bool operator==(const ThemeData &o) const { return dark == o.dark; }
    bool operator!=(const ThemeData &o) const { return !(*this == o); }
};

ThemeData lightThemeWithSize();
ThemeData darkThemeWithSize();
