#include "platform/font_variant_match.h"

#include <QList>

#include <algorithm>

bool parseFontVariant(const QString &variant, int *weight, bool *italic)
{
    if (variant == QLatin1String("regular")) {
        *weight = 400;
        *italic = false;
        return true;
    }
    if (variant == QLatin1String("italic")) {
        *weight = 400;
        *italic = true;
        return true;
    }
    const bool isItalic = variant.endsWith(QLatin1String("italic"));
    bool ok = false;
    const int w = (isItalic ? variant.chopped(6) : variant).toInt(&ok);
    if (!ok || w < 1 || w > 1000)
        return false;
    *weight = w;
    *italic = isItalic;
    return true;
}

// CSS Fonts 4, font-style then font-weight: the wanted style if the family has it, else the
// other; within it the exact weight, then for 400-500 the weights up to 500, then lighter,
// then heavier; below 400 lighter first; above 500 heavier first.
QString matchFontVariant(const QStringList &available, int weight, bool italic)
{
    struct Face
    {
        int weight;
        QString variant;
    };
    QList<Face> wanted, other;
    for (const QString &v : available) {
        int w = 0;
        bool i = false;
        if (parseFontVariant(v, &w, &i))
            (i == italic ? wanted : other).append({ w, v });
    }
    const QList<Face> &faces = wanted.isEmpty() ? other : wanted;
    if (faces.isEmpty())
        return {};

    auto rank = [weight](int w) {
        // Smaller is better: (group, distance within the group).
        const int d = std::abs(w - weight);
        if (w == weight)
            return std::pair { 0, 0 };
        if (weight >= 400 && weight <= 500) {
            if (w > weight && w <= 500)
                return std::pair { 1, d };
            if (w < weight)
                return std::pair { 2, d };
            return std::pair { 3, d };
        }
        if (weight < 400)
            return w < weight ? std::pair { 1, d } : std::pair { 2, d };
        return w > weight ? std::pair { 1, d } : std::pair { 2, d };
    };
    const auto best = std::min_element(faces.cbegin(), faces.cend(),
        [&](const Face &a, const Face &b) { return rank(a.weight) < rank(b.weight); });
    return best->variant;
}
