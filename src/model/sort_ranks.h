#pragma once

#include <QList>

#include <array>
#include <functional>
#include <vector>

#include "model/style_rules.h"

class FontInfo;
struct FamilyFact;

// Each source row's place under each sort, kept until the rows change: a sort chosen again,
// and every comparison the list's sorting makes, reads two numbers instead of comparing the
// two families' names or facts.
class SortRanks
{
public:
    // The places of `rows` rows under `sort`, from `compute` unless known for that many rows.
    QList<int> of(ListSort sort, int rows, const std::function<QList<int>()> &compute);
    // The rows or what is known of them changed.
    void clear();

    // The place of each row under `sort` (0 first; ties keep the rows' order), from the
    // rows' entries and facts (a fact may be null).
    static QList<int> places(
        ListSort sort, const std::vector<const FontInfo *> &infos, const QList<const FamilyFact *> &facts);

private:
    static_assert(int(ListSort::Name) == 4, "one cached order per sort");
    std::array<QList<int>, 5> m_ranks;
};
