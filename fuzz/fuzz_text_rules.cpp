// The small text rules on arbitrary input: method names, favourites text, number text.
#include "util/method_name.h"
#include "util/number_text.h"

#include <QStringList>

#include <cmath>
#include <cstdint>
#include <cstring>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString text = QString::fromUtf8(reinterpret_cast<const char *>(data), qsizetype(size));
    const QString method = familyToMethodName(text);
    if (method.contains(QLatin1Char(' ')))
        __builtin_trap();

    // The favourites text: split keeps every piece, so joining gives the text back.
    const QStringList entries = text.split(QLatin1Char(','), Qt::KeepEmptyParts);
    if (entries.join(QLatin1Char(',')) != text)
        __builtin_trap();

    if (size >= sizeof(double) + 1) {
        double value;
        std::memcpy(&value, data, sizeof value);
        const int digits = data[sizeof value] % 4;
        const QString shown = numberText(value, digits);
        if (std::isfinite(value)) {
            // Fixed notation: the text reads back within half a unit of the last digit.
            bool ok = false;
            const double back = shown.toDouble(&ok);
            if (!ok
                || std::fabs(back - value)
                    > 0.5 * std::pow(10.0, -digits) * (1 + 1e-9) + std::fabs(value) * 1e-15)
                __builtin_trap();
        }
    }
    return 0;
}
