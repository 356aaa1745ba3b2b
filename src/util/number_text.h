#pragma once

#include <QString>

// Fixed notation with `digits` digits after the point (none: no point), rounded to the
// nearest from the double's exact value, exact halves away from zero. printf-style
// formatting rounds exact halves to even and is therefore not used.
QString numberText(double value, int digits);
// Whole-number rounding with halves away from zero (what "intFontSize" asks for).
double roundHalfAway(double value);
