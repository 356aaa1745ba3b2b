/*
 * Builds the light and the dark look as complete ThemeData values from shared palette colours.
 * Each function starts from a default ThemeData, so what it does not assign keeps the header's
 * initial value: the text sizes and flutterColor stay the same in both looks.
 */
#include "model/theme.h"

namespace {
// Material Design palette values used by the two looks.
const QColor blue100(0xBB, 0xDE, 0xFB);
const QColor blue300(0x64, 0xB5, 0xF6);
const QColor blue500(0x21, 0x96, 0xF3);
const QColor lightBlueA200(0x40, 0xC4, 0xFF);
const QColor grey300(0xE0, 0xE0, 0xE0);
const QColor grey600(0x75, 0x75, 0x75);
const QColor grey700(0x61, 0x61, 0x61);
const QColor grey800(0x42, 0x42, 0x42);

// The Material style's dim colour of its light theme; the dark look takes it too.
const QColor scrim = QColor::fromRgba(0x99303030);

// Takes its colour by value, so the shared constants stay unchanged. Alpha runs from 0, fully
// transparent, to 255, opaque; 120 is about 47 %.
QColor withAlpha(QColor c, int alpha)
{
    c.setAlpha(alpha);
    return c;
}
} // namespace

ThemeData lightThemeWithSize()
{
    ThemeData t;
    t.dark = false;
    t.primary = blue500;
    t.secondary = lightBlueA200;
    t.pageBackground = Qt::white;
    t.appBarBackground = blue500;
    t.appBarForeground = Qt::white;
    t.bottomAppBarColor = Qt::white;
    t.bodyLargeColor = withAlpha(Qt::black, 120);
    t.faintIconColor = withAlpha(Qt::black, 50);
    t.bodyMediumColor = Qt::black;
    t.titleMediumColor = Qt::black;
    t.buttonColor = grey300;
    t.highlightColor = blue300;
    t.switchThumb = grey600;
    t.switchTrack = blue100;
    t.scrimColor = scrim;
    t.textColor = QColor(0, 0, 0, 0xDD);
    // 0x1F is 31 of 255, a black of about 12 % that tints whatever background lies beneath.
    t.dividerColor = withAlpha(Qt::black, 0x1F);
    t.chipColor = withAlpha(Qt::black, 0x1F);
    t.focusColor = QColor(0xE6, 0x51, 0x00); // orange 900
    return t;
}

ThemeData darkThemeWithSize()
{
    ThemeData t;
    // ThemeData's equality compares this flag alone, so it must differ between the two looks for
    // them to count as different.
    t.dark = true;
    t.primary = QColor(0x21, 0x21, 0x21); // grey 900, the standard dark theme's primary
    t.secondary = QColor(0x64, 0xFF, 0xDA); // the dark default accent (teal A200)
    t.pageBackground = grey800;
    t.appBarBackground = grey700;
    t.appBarForeground = Qt::white;
    t.bottomAppBarColor = grey800;
    t.bodyLargeColor = withAlpha(Qt::white, 120);
    t.faintIconColor = withAlpha(Qt::white, 50);
    t.bodyMediumColor = Qt::white;
    t.titleMediumColor = Qt::white;
    t.buttonColor = grey800;
    t.highlightColor = blue500;
    t.sliderActive = blue500;
    t.sliderInactive = withAlpha(blue500, 100);
    t.scrimColor = scrim;
    t.textColor = Qt::white;
    t.dividerColor = withAlpha(Qt::white, 0x1F);
    t.chipColor = withAlpha(Qt::white, 0x1F);
    t.focusColor = QColor(0xFF, 0xD5, 0x4F); // amber 300
    return t;
}
