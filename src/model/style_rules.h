#pragma once

#include <QList>
#include <QString>

class FontInfo;
struct FamilyFact;

// The orders a main page's list can take. Catalogue order is the file's own (most popular
// first, as the catalogue generator writes it).
enum class ListSort
{
    Catalogue,
    Popular,
    Trending,
    Newest,
    Name
};

namespace StyleRules {

// "catalogue", "popular", "trending", "newest", "name"; anything else is catalogue order.
ListSort sortFromKey(const QString &key);
QString sortKey(ListSort sort);

// Strictly before in `sort`; ties (and what the data does not know, which goes last) are
// left to the caller, which keeps catalogue order for them.
bool sortsBefore(
    ListSort sort, const FontInfo &a, const FamilyFact *factA, const FontInfo &b, const FamilyFact *factB);

// What the style filters ask of a family.
struct Criteria
{
    int minStyles = 0; // 0: any number
    bool variableOnly = false;
    bool italicsOnly = false;
    QString coverText; // empty: no coverage asked
    QList<char32_t> coverCharacters; // what of coverText is asked about; set with setCoverText()

    void setCoverText(const QString &text);
    bool active() const { return minStyles > 0 || variableOnly || italicsOnly || !coverText.isEmpty(); }
    // A family the facts do not know passes only what its entry shows (styles, italics).
    bool passesStyles(const FontInfo &info, const FamilyFact *fact) const;
    bool passesCoverage(const FamilyFact *fact) const;
};

// The line above a sorted or style-filtered list: "12 of 40 families · 8+ styles, variable ·
// sorted: trending · 3 hidden for missing characters". `base`: what the page shows unfiltered.
QString summary(int shown, int base, int hiddenByCoverage, const Criteria &criteria, ListSort sort);
QString sortLabel(ListSort sort);

// The filters as the user chose them; "covers my text" becomes `Criteria::coverText` with
// whatever the example text is at the time.
struct Choice
{
    int minStyles = 0;
    bool variableOnly = false;
    bool italicsOnly = false;
    bool coversText = false;
};

// "styles:any|4+|8+|12+", "variable", "italics", "covers": sets that filter in `choice`;
// false (and `choice` untouched) for any other text.
bool applyFilterKey(const QString &key, Choice *choice);

} // namespace StyleRules
