/*
 * Turns a sort rule into a cached table giving each row's place, so repeated sorts compare numbers
 * instead of families.
 */
#include "model/sort_ranks.h"

#include <algorithm>
#include <numeric>

QList<int> SortRanks::of(ListSort sort, int rows, const std::function<QList<int>()> &compute)
{
    QList<int> &ranks = m_ranks.at(std::size_t(sort));
    // An empty cache counts as unknown; a change that keeps the row count goes unnoticed without
    // clear().
    if (ranks.size() != rows || rows == 0)
        ranks = compute();
    return ranks;
}

void SortRanks::clear()
{
    for (QList<int> &ranks : m_ranks)
        ranks.clear();
}

QList<int> SortRanks::places(
    ListSort sort, const std::vector<const FontInfo *> &infos, const QList<const FamilyFact *> &facts)
{
    const int rows = int(infos.size());
    const auto factAt = [&](int row) { return row < facts.size() ? facts.at(row) : nullptr; };
    std::vector<int> order(rows);
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
        return StyleRules::sortsBefore(sort, *infos[a], factAt(a), *infos[b], factAt(b));
    });
    QList<int> ranks(rows);
    // Inverts the order: rows sorted as 2, 0, 1 give ranks 1, 2, 0.
    for (int place = 0; place < rows; ++place)
        ranks[order[place]] = place;
    return ranks;
}
