/*
 * Decides how font families are ordered and filtered, and words the result for display. Text keys
 * become typed values first, through sortFromKey() for the order and applyFilterKey() for a filter
 * choice. sortsBefore() then compares two families, and Criteria tests one, each drawing on the
 * catalogue entry and on a fact record that may be null. summary() counts nothing itself: it
 * formats the numbers its caller passes in.
 */
#include "model/style_rules.h"

#include "model/family_facts.h"
#include "model/font_info.h"

#include <QCoreApplication>
#include <QRegularExpression>
#include <QStringList>

namespace {

struct SortName
{
    ListSort sort;
    const char *key;
};
constexpr SortName sortNames[] = { { ListSort::Catalogue, "catalogue" }, { ListSort::Popular, "popular" },
    { ListSort::Trending, "trending" }, { ListSort::Newest, "newest" }, { ListSort::Name, "name" } };

// Known values before unknown ones; false for two unknowns (a tie).
template <typename T> bool knownBefore(bool knownA, const T &a, bool knownB, const T &b, bool ascending)
{
    // Decided before the direction is looked at, so unknown values go last in descending orders
    // too.
    if (knownA != knownB)
        return knownA;
    if (!knownA)
        return false;
    // Descending swaps the operands instead of negating the result: equal values must give false
    // both ways, as std::stable_sort requires of its comparison.
    return ascending ? a < b : b < a;
}

bool hasItalics(const FontInfo &info)
{
    // An entry without a variant list counts as having no italics. The match is on part of the
    // name, so "700italic" is found as well as "italic".
    for (const QString &variant : info.variants.value_or(QStringList())) {
        if (variant.contains(QLatin1String("italic")))
            return true;
    }
    return false;
}

} // namespace

namespace StyleRules {

ListSort sortFromKey(const QString &key)
{
    for (const SortName &name : sortNames) {
        if (key == QLatin1String(name.key))
            return name.sort;
    }
    return ListSort::Catalogue;
}

QString sortKey(ListSort sort)
{
    for (const SortName &name : sortNames) {
        if (name.sort == sort)
            return QLatin1String(name.key);
    }
    return QStringLiteral("catalogue");
}

bool sortsBefore(
    ListSort sort, const FontInfo &a, const FamilyFact *factA, const FontInfo &b, const FamilyFact *factB)
{
    switch (sort) {
    case ListSort::Catalogue:
        // No family comes before another here, so a stable sort leaves the rows as they were.
        return false;
    case ListSort::Popular:
        // The rank: 1 is the most popular.
        return knownBefore(a.popularity.has_value(), a.popularity.value_or(0), b.popularity.has_value(),
            b.popularity.value_or(0), true);
    case ListSort::Trending:
        // A missing fact and a value of zero or less both count as unknown. Smaller values go
        // first: 3, then 8, then 0.
        return knownBefore(factA && factA->trending > 0, factA ? factA->trending : 0,
            factB && factB->trending > 0, factB ? factB->trending : 0, true);
    case ListSort::Newest:
        return knownBefore(factA && factA->dateAdded.isValid(), factA ? factA->dateAdded : QDate(),
            factB && factB->dateAdded.isValid(), factB ? factB->dateAdded : QDate(), false);
    case ListSort::Name: {
        // Letter case aside, then by code unit: the same order on every machine and locale.
        const int folded = QString::compare(a.nameOrEmpty(), b.nameOrEmpty(), Qt::CaseInsensitive);
        // "abel" and "Abel" tie when case is ignored; the second comparison puts "Abel" first,
        // since capital A has the lower code unit.
        return folded != 0 ? folded < 0 : QString::compare(a.nameOrEmpty(), b.nameOrEmpty()) < 0;
    }
    }
    return false;
}

QString sortLabel(ListSort sort)
{
    switch (sort) {
    case ListSort::Catalogue:
        return QCoreApplication::translate("BrowseOptions", "Catalogue order");
    case ListSort::Popular:
        return QCoreApplication::translate("BrowseOptions", "Most popular");
    case ListSort::Trending:
        return QCoreApplication::translate("BrowseOptions", "Trending");
    case ListSort::Newest:
        return QCoreApplication::translate("BrowseOptions", "Newest");
    case ListSort::Name:
        return QCoreApplication::translate("BrowseOptions", "Name");
    }
    return {};
}

QString summary(int shown, int base, int hiddenByCoverage, const Criteria &criteria, ListSort sort)
{
    const auto tr = [](const char *text) { return QCoreApplication::translate("BrowseOptions", text); };
    QStringList parts { tr("%1 of %2 families").arg(shown).arg(base) };
    QStringList filters;
    if (criteria.minStyles > 0)
        filters.append(tr("%1+ styles").arg(criteria.minStyles));
    if (criteria.variableOnly)
        filters.append(tr("variable"));
    if (criteria.italicsOnly)
        filters.append(tr("with italics"));
    if (!criteria.coverText.isEmpty())
        filters.append(tr("covers the example text"));
    if (!filters.isEmpty())
        parts.append(filters.join(QLatin1String(", ")));
    if (sort != ListSort::Catalogue)
        parts.append(tr("sorted: %1").arg(sortLabel(sort).toLower()));
    // The hidden count is given only while coverage is being asked for, and left out when nothing
    // was hidden.
    if (!criteria.coverText.isEmpty() && hiddenByCoverage > 0)
        parts.append(tr("%1 hidden for missing characters").arg(hiddenByCoverage));
    return parts.join(QStringLiteral(" · "));
}

bool Criteria::passesStyles(const FontInfo &info, const FamilyFact *fact) const
{
    // The fact's style count wins over the entry's when both exist. With neither a fact nor a
    // variant list the count is 0, which fails any minimum above zero.
    if (minStyles > 0
        && (fact ? fact->styles : int(info.variants.value_or(QStringList()).size())) < minStyles)
        return false;
    // Only a fact can show that a family is variable, so one without a fact is rejected here.
    if (variableOnly && !(fact && fact->isVariable()))
        return false;
    return !italicsOnly || hasItalics(info);
}

void Criteria::setCoverText(const QString &text)
{
    coverText = text;
    // Once per text, not once per family and filter pass.
    coverCharacters = FamilyFact::askedCharacters(text);
}

bool Criteria::passesCoverage(const FamilyFact *fact) const
{
    // A family without known ranges cannot show that it covers anything.
    return coverText.isEmpty() || (fact && fact->coversAll(coverCharacters));
}

// The keys "variable", "italics" and "covers" only switch a filter on; turning one off takes a
// fresh Choice. "styles:any" does reset the minimum to 0.
bool applyFilterKey(const QString &key, Choice *choice)
{
    static const QRegularExpression styles(QStringLiteral("^styles:(any|4\\+|8\\+|12\\+)$"));
    if (const QRegularExpressionMatch match = styles.match(key); match.hasMatch()) {
        const QString count = match.captured(1);
        // For "styles:8+" the captured text is "8+"; dropping its last character leaves 8.
        choice->minStyles = count == QLatin1String("any") ? 0 : count.chopped(1).toInt();
        return true;
    }
    if (key == QLatin1String("variable"))
        choice->variableOnly = true;
    else if (key == QLatin1String("italics"))
        choice->italicsOnly = true;
    else if (key == QLatin1String("covers"))
        choice->coversText = true;
    else
        return false;
    return true;
}

} // namespace StyleRules
