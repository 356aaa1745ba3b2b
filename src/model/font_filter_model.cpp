/*
 * Narrows a font catalogue by category, script, designer, name search and style criteria, and puts
 * what is left in the chosen order. Each setter stores its value, brings the caches it needs up to
 * date, refilters or sorts, and only then emits its signals, so listeners read the new rows.
 * Names, facts and sort places are cached by source row, and a cache counts as usable only while
 * its size equals the source's row count. A change in the source therefore clears them, and
 * sourceArrived() rebuilds them in order: names and facts, then the filter, then the sort.
 */
#include "model/font_filter_model.h"

#include "model/catalogue.h"
#include "model/family_facts.h"
#include "model/font_info.h"
#include "model/log.h"

#include <vector>

FontFilterModel::FontFilterModel(QObject *parent)
    : QSortFilterProxyModel(parent)
{
    // The catalogue's own model unless a page or a test hands in another one. The base
    // setter: from QML the filters are not set yet, componentComplete() filters.
    forgetOrdersOnChange(Catalogue::instance().fonts());
    QSortFilterProxyModel::setSourceModel(Catalogue::instance().fonts());
    watchSource();
    connect(this, &QAbstractItemModel::rowsInserted, this, &FontFilterModel::recount);
    connect(this, &QAbstractItemModel::rowsRemoved, this, &FontFilterModel::recount);
    connect(this, &QAbstractItemModel::modelReset, this, &FontFilterModel::recount);
    connect(this, &QAbstractItemModel::layoutChanged, this, &FontFilterModel::recount);
    // The summary is worded from the count, the criteria, the sort and the hidden families, so a
    // change in one of these changes it too.
    for (const auto signal : { &FontFilterModel::countChanged, &FontFilterModel::styleFiltersChanged,
             &FontFilterModel::sortOrderChanged, &FontFilterModel::hiddenByCoverageChanged })
        connect(this, signal, this, &FontFilterModel::summaryChanged);
}

void FontFilterModel::setSourceModel(QAbstractItemModel *source)
{
    // Setting the same source again must stop here, or its signals would be connected a second
    // time.
    if (source == sourceModel())
        return;
    // The base setter knows nothing of the connections made here: left in place, the old source
    // would go on clearing the caches of the new one.
    if (sourceModel())
        disconnect(sourceModel(), nullptr, this, nullptr);
    forgetOrdersOnChange(source);
    QSortFilterProxyModel::setSourceModel(source);
    watchSource();
    // A source that is already loaded sends no reset on being set, so its arrival is handled by
    // hand.
    sourceArrived();
}

void FontFilterModel::forgetOrdersOnChange(QAbstractItemModel *source)
{
    if (!source)
        return;
    // Connected before the proxy's own handlers, which may sort the changed rows at once:
    // they must not read the places of rows as they were.
    const auto stale = [this] { forgetOrders(); };
    connect(source, &QAbstractItemModel::modelReset, this, stale);
    connect(source, &QAbstractItemModel::rowsInserted, this, stale);
    connect(source, &QAbstractItemModel::rowsRemoved, this, stale);
    connect(source, &QAbstractItemModel::rowsMoved, this, stale);
    connect(source, &QAbstractItemModel::layoutChanged, this, stale);
    connect(source, &QAbstractItemModel::dataChanged, this, stale);
}

void FontFilterModel::forgetOrders()
{
    // With m_places empty, lessThan() compares the records themselves until applySort() works out
    // new places.
    m_ranks.clear();
    m_places.clear();
}

void FontFilterModel::watchSource()
{
    QAbstractItemModel *source = sourceModel();
    if (!source)
        return;
    // Connected after the base setter has run, so on a reset the proxy's own handler has dropped
    // the old row mapping before sourceArrived() filters again.
    connect(source, &QAbstractItemModel::modelReset, this, &FontFilterModel::sourceArrived);
    const auto stale = [this] {
        m_lowerNames.clear();
        m_facts.clear();
    };
    connect(source, &QAbstractItemModel::rowsInserted, this, stale);
    connect(source, &QAbstractItemModel::rowsRemoved, this, stale);
    connect(source, &QAbstractItemModel::dataChanged, this, stale);
}

void FontFilterModel::recount()
{
    // refilter() is still hiding and showing rows; it calls here itself once it is done.
    if (m_refiltering)
        return;
    if (const int n = rowCount(); n != m_lastCount) {
        m_lastCount = n;
        Q_EMIT countChanged();
    }
}

void FontFilterModel::refilter()
{
    // The filter reports each run of rows it hides or shows: the count, and the summary and
    // labels bound to it, change once for the whole run.
    m_refiltering = true;
    // Reports its row changes while it runs, and recount() ignores them because of the flag. Three
    // separate runs of hidden rows thus give one countChanged(), not three.
    invalidateFilter();
    m_refiltering = false;
    recount();
    countHidden();
}

void FontFilterModel::setCategoryFilter(const QString &category)
{
    // An empty string lifts the filter, as for coverage and designer.
    if (m_category == category)
        return;
    m_category = category;
    refilter();
    Q_EMIT categoryFilterChanged();
    Q_EMIT filterChanged();
}

void FontFilterModel::setCoverageFilter(const QString &coverage)
{
    if (m_coverage == coverage)
        return;
    m_coverage = coverage;
    refilter();
    Q_EMIT coverageFilterChanged();
    Q_EMIT filterChanged();
}

void FontFilterModel::setDesignerFilter(const QString &designer)
{
    if (m_designer == designer)
        return;
    m_designer = designer;
    refilter();
    Q_EMIT designerFilterChanged();
    Q_EMIT filterChanged();
}

void FontFilterModel::setSortOrder(const QString &key)
{
    const ListSort sort = StyleRules::sortFromKey(key);
    if (sort == m_sort)
        return;
    m_sort = sort;
    // The places belong to the old sort. Before completion only the key is kept, and
    // sourceArrived() sorts later.
    m_places.clear();
    if (m_completed)
        applySort();
    Q_EMIT sortOrderChanged();
    Q_EMIT filterChanged();
}

void FontFilterModel::setMinStyles(int count)
{
    if (m_criteria.minStyles == count)
        return;
    m_criteria.minStyles = count;
    styleFiltersSet();
}

void FontFilterModel::setVariableOnly(bool on)
{
    if (m_criteria.variableOnly == on)
        return;
    m_criteria.variableOnly = on;
    styleFiltersSet();
}

void FontFilterModel::setItalicsOnly(bool on)
{
    if (m_criteria.italicsOnly == on)
        return;
    m_criteria.italicsOnly = on;
    styleFiltersSet();
}

void FontFilterModel::setCoverText(const QString &text)
{
    if (m_criteria.coverText == text)
        return;
    m_criteria.setCoverText(text);
    styleFiltersSet();
}

void FontFilterModel::styleFiltersSet()
{
    // Until componentComplete() the values are only stored, so several properties set from QML
    // cost one filtering. The facts come first because filterAcceptsRow() reads them through
    // factAt().
    if (m_completed) {
        cacheFacts();
        refilter();
    }
    Q_EMIT styleFiltersChanged();
    Q_EMIT filterChanged();
}

bool FontFilterModel::needsFacts() const
{
    // The other sort orders do without facts, so the lookup for each family is put off until
    // something needs it.
    return m_criteria.active() || m_sort == ListSort::Trending || m_sort == ListSort::Newest;
}

void FontFilterModel::cacheFacts()
{
    const int rows = sourceModel() ? sourceModel()->rowCount() : 0;
    // A full cache is kept even if the filter that asked for it is switched off, ready for the
    // next one.
    if (!needsFacts() || m_facts.size() == rows)
        return;
    FamilyFacts &facts = FamilyFacts::instance();
    QList<const FamilyFact *> list;
    list.reserve(rows);
    FontInfo scratch;
    for (int row = 0; row < rows; ++row)
        list.append(facts.find(infoAt(row, &scratch)->nameOrEmpty()));
    // Moved in whole, so the cache is either empty or complete. The pointers refer to entries that
    // FamilyFacts hands out; this model does not delete them.
    m_facts = std::move(list);
}

const FamilyFact *FontFilterModel::factAt(int sourceRow) const
{
    // Null as long as no facts are cached, so callers pass on a pointer that may be null.
    return sourceRow < m_facts.size() ? m_facts.at(sourceRow) : nullptr;
}

void FontFilterModel::applySort()
{
    // The facts go into the places, and lessThan() reads the places during the sort, so both must
    // be ready before it starts. Places 2, 0, 1 for source rows 0, 1, 2 show the rows in the order
    // 1, 2, 0.
    cacheFacts();
    m_places = m_sort == ListSort::Catalogue ? QList<int>() : placesUnder(m_sort);
    // Column -1 gives back the source's own order.
    if (m_sort == ListSort::Catalogue)
        sort(-1);
    else if (sortColumn() == 0)
        invalidate(); // sort(0) again would see nothing new to do
    else
        sort(0);
}

QList<int> FontFilterModel::placesUnder(ListSort sort)
{
    const int rows = sourceModel() ? sourceModel()->rowCount() : 0;
    return m_ranks.of(sort, rows, [this, sort, rows] {
        // Copies only for a source other than the catalogue's records.
        const auto *fonts = qobject_cast<const FontListModel *>(sourceModel());
        // Sized once and never grown, since `infos` keeps pointers into it. A single scratch
        // record would not do here: all records are needed at the same time.
        std::vector<FontInfo> copies(fonts && fonts->list() ? 0 : rows);
        std::vector<const FontInfo *> infos(rows);
        for (int row = 0; row < rows; ++row)
            infos[row] = infoAt(row, copies.empty() ? nullptr : &copies[row]);
        return SortRanks::places(sort, infos, m_facts);
    });
}

void FontFilterModel::countHidden()
{
    int hidden = 0;
    int base = 0;
    // Without style criteria both numbers stay 0, and baseCount() answers with count() instead.
    if (m_completed && m_criteria.active() && sourceModel()) {
        const int rows = sourceModel()->rowCount();
        FontInfo scratch;
        for (int row = 0; row < rows; ++row) {
            const FontInfo *info = infoAt(row, &scratch);
            if (!passesPageFilters(row, *info))
                continue;
            ++base;
            const FamilyFact *fact = factAt(row);
            // Counts only families that coverage alone keeps out. If 6 rows pass the page filters,
            // 4 of those have the styles and 1 of the 4 lacks a character, base is 6, hidden is 1
            // and the list shows 3.
            hidden += m_criteria.passesStyles(*info, fact) && !m_criteria.passesCoverage(fact) ? 1 : 0;
        }
    }
    if (hidden != m_hiddenByCoverage || base != m_baseCount) {
        m_hiddenByCoverage = hidden;
        m_baseCount = base;
        Q_EMIT hiddenByCoverageChanged();
    }
}

void FontFilterModel::setSearchText(const QString &text)
{
    m_searchText = text;
    // QString::toLower maps by Unicode alone, whatever the user's language.
    const QString needle = text.trimmed().toLower();
    // Typing a space after "Rob" leaves the needle at "rob": the rows stay as they are, but the
    // text itself has changed and is still announced.
    if (needle != m_needle) {
        m_needle = needle;
        cacheLowerNames();
        refilter();
        Q_EMIT searchTextChanged();
        Q_EMIT filterChanged();
        return;
    }
    Q_EMIT searchTextChanged();
}

void FontFilterModel::componentComplete()
{
    m_completed = true;
    sourceArrived();
}

void FontFilterModel::sourceArrived()
{
    m_lowerNames.clear();
    m_facts.clear();
    if (!m_completed || !sourceModel())
        return;
    // A catalogue still loading has no list yet: filtering happens when it arrives. A loaded
    // one with no entries is filtered all the same.
    const auto *fonts = qobject_cast<const FontListModel *>(sourceModel());
    // For a FontListModel a null list means not loaded; another kind of model can only be judged
    // by its row count.
    if (fonts ? !fonts->list() : sourceModel()->rowCount() == 0)
        return;
    cacheLowerNames();
    cacheFacts();
    applyFilter();
    // A reset has emptied the places, so a sort other than the catalogue's must be worked out
    // again.
    if (m_sort != ListSort::Catalogue)
        applySort();
}

void FontFilterModel::cacheLowerNames()
{
    const int rows = sourceModel() ? sourceModel()->rowCount() : 0;
    // Equal sizes mean the names are already there; an empty needle never looks at them.
    if (m_needle.isEmpty() || m_lowerNames.size() == rows)
        return;
    QStringList names;
    names.reserve(rows);
    FontInfo scratch;
    for (int row = 0; row < rows; ++row)
        names.append(infoAt(row, &scratch)->nameOrEmpty().toLower());
    m_lowerNames = std::move(names);
}

int FontFilterModel::applyFilter()
{
    qCDebug(lcModel).noquote() << "applyFilter !";
    refilter();
    const int rows = sourceModel() ? sourceModel()->rowCount() : 0;
    if (!hasFilter())
        return rows;
    qCDebug(lcModel).noquote() << "applyFilter2 !";
    // Counts by category, coverage and designer alone. If 300 entries pass these and a search
    // leaves 12 of them, this returns 300 while count() gives 12.
    int passing = 0;
    FontInfo scratch;
    for (int row = 0; row < rows; ++row)
        passing += passes(*infoAt(row, &scratch), m_category, m_coverage, m_designer) ? 1 : 0;
    qCDebug(lcModel).noquote() << passing;
    return passing;
}

QVariant FontFilterModel::fontInfoAt(int row) const
{
    // `row` is a row as shown, after filtering and sorting, whereas infoAt() takes a source row.
    return data(index(row, 0), FontListModel::FontInfoRole);
}

bool FontFilterModel::passes(
    const FontInfo &info, const QString &category, const QString &coverage, const QString &designer)
{
    // Each filter that is set must match. Category and designer are compared exactly as written,
    // while the coverage filter is lower-cased first, so "Latin" finds an entry listing "latin".
    if (!category.isEmpty() && (!info.category || *info.category != category))
        return false;
    // An entry without the list cannot show that it holds the script or designer: left out.
    if (!coverage.isEmpty() && (!info.coverage || !info.coverage->contains(coverage.toLower())))
        return false;
    if (!designer.isEmpty() && (!info.designers || !info.designers->contains(designer)))
        return false;
    return true;
}

const FontInfo *FontFilterModel::infoAt(int sourceRow, FontInfo *scratch) const
{
    // Reading the catalogue's records in place spares a QVariant copy per row and keystroke.
    if (const auto *fonts = qobject_cast<const FontListModel *>(sourceModel()); fonts && fonts->list())
        return &fonts->list()->at(sourceRow);
    *scratch = sourceModel()->index(sourceRow, 0).data(FontListModel::FontInfoRole).value<FontInfo>();
    return scratch;
}

bool FontFilterModel::passesPageFilters(int sourceRow, const FontInfo &info) const
{
    // Must accept the same rows as the first part of filterAcceptsRow(), or the numbers from
    // countHidden() would not fit the list shown.
    if (hasFilter() && !passes(info, m_category, m_coverage, m_designer))
        return false;
    if (m_needle.isEmpty())
        return true;
    const bool cached = m_lowerNames.size() == sourceModel()->rowCount();
    return (cached ? m_lowerNames.at(sourceRow) : info.nameOrEmpty().toLower()).contains(m_needle);
}

bool FontFilterModel::filterAcceptsRow(int sourceRow, const QModelIndex &sourceParent) const
{
    // The list is flat: rows below another row are not shown.
    if (sourceParent.isValid())
        return false;
    // The name first: while searching, it turns most rows away without reading the record.
    const bool cached = m_lowerNames.size() == sourceModel()->rowCount();
    if (!m_needle.isEmpty() && cached && !m_lowerNames.at(sourceRow).contains(m_needle))
        return false;
    FontInfo scratch;
    const FontInfo *info = infoAt(sourceRow, &scratch);
    if (hasFilter() && !passes(*info, m_category, m_coverage, m_designer))
        return false;
    // Without cached names the search is made up for here, from the record.
    if (!m_needle.isEmpty() && !cached && !info->nameOrEmpty().toLower().contains(m_needle))
        return false;
    if (!m_criteria.active())
        return true;
    const FamilyFact *fact = factAt(sourceRow);
    return m_criteria.passesStyles(*info, fact) && m_criteria.passesCoverage(fact);
}

bool FontFilterModel::lessThan(const QModelIndex &left, const QModelIndex &right) const
{
    // Comparing two numbers replaces reading two records for each comparison of the sort.
    if (m_places.size() == sourceModel()->rowCount())
        return m_places.at(left.row()) < m_places.at(right.row());
    FontInfo scratchLeft;
    FontInfo scratchRight;
    const FontInfo *a = infoAt(left.row(), &scratchLeft);
    const FontInfo *b = infoAt(right.row(), &scratchRight);
    const FamilyFact *factA = factAt(left.row());
    const FamilyFact *factB = factAt(right.row());
    if (StyleRules::sortsBefore(m_sort, *a, factA, *b, factB))
        return true;
    // Asked both ways round, because a "no" to the first question may also mean a tie. Equal
    // families in source rows 4 and 9 then stay in that order.
    if (StyleRules::sortsBefore(m_sort, *b, factB, *a, factA))
        return false;
    // Ties keep the catalogue's order.
    return left.row() < right.row();
}
