#pragma once

#include <QString>

// The Flutter google_fonts method name of a family: "Open Sans" -> "openSans",
// "PT Sans" -> "ptSans", "M PLUS 1p" -> "mPlus1p". Empty words (leading, trailing or
// doubled blanks) are skipped.
QString familyToMethodName(const QString &family);
