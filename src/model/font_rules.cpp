/*
 * Turns variant strings such as "700italic" into weights and styles, and picks variants from a
 * family by them. The weight functions go through numericWeight, which separates a real weight
 * from everything else; getVariantFontWeight then falls back to 400, while
 * getVariantFontWeightString stays empty. weightsOf, hasStyle and packageClosestVariant build on
 * that fallback, so "regular" and "italic" count as 400 in all three.
 */
#include "model/font_rules.h"

#include <algorithm>

#include "model/vocabularies.h"

#include <cstdlib>

namespace {
// What is left of a variant string once every "italic" is gone, read as a weight of
// 100..900; nullopt for "regular", other text, or any other number.
std::optional<int> numericWeight(const QString &variant, bool *isRegular)
{
    QString rest = variant;
    // "700italic" leaves "700" and gives 700; plain "italic" leaves an empty text, which toInt
    // rejects, so the caller decides what it means.
    rest.remove(QLatin1String("italic"));
    *isRegular = rest.contains(QLatin1String("regular"));
    if (*isRegular)
        return std::nullopt;
    bool ok = false;
    const int n = rest.toInt(&ok, 10);
    if (ok && n >= 100 && n <= 900 && n % 100 == 0)
        return n;
    return std::nullopt;
}
} // namespace

int getVariantFontWeight(const QString &variant)
{
    bool regular = false;
    return numericWeight(variant, &regular).value_or(400);
}

std::optional<QString> getVariantFontWeightString(const QString &variant)
{
    bool regular = false;
    const auto w = numericWeight(variant, &regular);
    if (!w)
        return std::nullopt;
    return QStringLiteral("FontWeight.w%1").arg(*w);
}

QString licenseString(const std::optional<QString> &license)
{
    if (!license)
        return QStringLiteral("Unknown");
    if (*license == QLatin1String("ofl"))
        return QStringLiteral("Open Font License");
    if (*license == QLatin1String("apache2"))
        return QStringLiteral("Apache 2");
    if (*license == QLatin1String("ufl"))
        return QStringLiteral("Ubuntu Font License");
    return *license;
}

QString FontInfo::licenseString() const
{
    return ::licenseString(license);
}

QStringList getBestVariants(const FontInfo &fontInfo)
{
    // An absent list gets these three defaults, whereas a list that is present but empty yields an
    // empty result.
    if (!fontInfo.variants)
        return { QStringLiteral("regular"), QStringLiteral("700"), QStringLiteral("italic") };
    QStringList best;
    // The result follows the order of variantsList(), not the family's own, and stops at three.
    for (const QString &v : variantsList()) {
        if (fontInfo.variants->contains(v))
            best.append(v);
        if (best.size() == 3)
            break;
    }
    return best;
}

QStringList FontRules::categories() const
{
    return categoryList();
}
QStringList FontRules::coverages() const
{
    return coverageList();
}
bool FontRules::isListedDesigner(const QString &name) const
{
    return ::isListedDesigner(name);
}

QString FontRules::capitalizeFirst(const QString &text)
{
    if (text.isEmpty())
        return text;
    return text.left(1).toUpper() + text.mid(1);
}

FontRules &FontRules::instance()
{
    static FontRules r;
    return r;
}

FontRules *FontRules::create(QQmlEngine *, QJSEngine *)
{
    QJSEngine::setObjectOwnership(&instance(), QJSEngine::CppOwnership);
    return &instance();
}

QList<int> FontRules::weightsOf(const FontInfo &fontInfo) const
{
    QList<int> out;
    for (const QString &variant : fontInfo.variantsOrEmpty()) {
        // An upright and an italic of one weight collapse into one entry: "regular", "italic",
        // "700" give 400 and 700.
        if (const int weight = getVariantFontWeight(variant); !out.contains(weight))
            out.append(weight);
    }
    std::sort(out.begin(), out.end());
    return out;
}

bool FontRules::hasStyle(const FontInfo &fontInfo, int weight, bool italic) const
{
    const QStringList variants = fontInfo.variantsOrEmpty();
    return std::any_of(variants.cbegin(), variants.cend(), [&](const QString &variant) {
        return getVariantFontWeight(variant) == weight && isItalicVariant(variant) == italic;
    });
}

QString packageClosestVariant(const QStringList &variants, int weight, bool italic)
{
    QString best;
    int bestScore = 0;
    int bestOrder = 0;
    for (const QString &v : variants) {
        const int w = getVariantFontWeight(v);
        const bool i = isItalicVariant(v);
        // For weight 700 upright, "regular" scores 3 and "700italic" scores 2, so the italic wins
        // here.
        const int score = std::abs(w - weight) / 100 + (i != italic ? 2 : 0);
        // Weights stay at or below 900, so adding 1000 puts each italic after all uprights. For
        // 500 upright, "600" and "regular" both score 1, and order 400 beats 600.
        const int order = (i ? 1000 : 0) + w; // the package lists upright faces first, each by weight
        if (best.isEmpty() || score < bestScore || (score == bestScore && order < bestOrder)) {
            best = v;
            bestScore = score;
            bestOrder = order;
        }
    }
    return best;
}
