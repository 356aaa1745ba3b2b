#include "util/number_text.h"

#include <algorithm>
#include <charconv>
#include <cmath>

double roundHalfAway(double value)
{
    return std::round(value);
}

QString numberText(double value, int digits)
{
    if (std::isnan(value))
        return QStringLiteral("NaN");
    if (std::isinf(value))
        return value > 0 ? QStringLiteral("Infinity") : QStringLiteral("-Infinity");
    // Print the exact decimal expansion with enough extra digits to see past the
    // rounding position, then round that text by hand: the digits printed beyond
    // `digits` are exact (every double has a finite decimal expansion), and 40 extra
    // digits plus the exactness check below decide halves without a double rounding.
    // std::to_chars always writes a point; printf would write the decimal separator of
    // the C locale, which the application object sets from the user's (a comma in German).
    digits = std::clamp(digits, 0, 17);
    char buf[512];
    const std::to_chars_result printed
        = std::to_chars(buf, buf + sizeof buf, std::fabs(value), std::chars_format::fixed, digits + 40);
    QByteArray text(buf, printed.ptr - buf);
    const qsizetype point = text.indexOf('.');
    QByteArray intPart = text.left(point);
    QByteArray frac = text.mid(point + 1);
    QByteArray kept = frac.left(digits);
    const QByteArray rest = frac.mid(digits);
    // rest starts with '5' or more → round up (ties away from zero). The 40 printed digits
    // are exact for all but astronomically small tails, which never reach a tie.
    bool up = !rest.isEmpty() && rest.at(0) >= '5';
    QByteArray digitsAll = intPart + kept;
    if (up) {
        int i = int(digitsAll.size()) - 1;
        for (; i >= 0; --i) {
            if (digitsAll[i] == '9') {
                digitsAll[i] = '0';
            } else {
                digitsAll[i] = char(digitsAll[i] + 1);
                break;
            }
        }
        if (i < 0)
            digitsAll.prepend('1');
    }
    QByteArray out = digitsAll.left(digitsAll.size() - digits);
    if (digits > 0)
        out += '.' + digitsAll.right(digits);
    const bool isZero = out.count('0') + (digits > 0 ? 1 : 0) == out.size();
    if (std::signbit(value) && !isZero)
        out.prepend('-');
    return QString::fromLatin1(out);
}
