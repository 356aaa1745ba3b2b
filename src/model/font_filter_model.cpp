#include "model/font_filter_model.h"

#include "model/catalogue.h"
#include "model/font_info.h"
#include "model/log.h"

FontFilterModel::FontFilterModel(QObject *parent)
    : QSortFilterProxyModel(parent)
{
    // The catalogue's own model unless a page or a test hands in another one. The base
    // setter: from QML the filters are not set yet, componentComplete() filters.
    QSortFilterProxyModel::setSourceModel(Catalogue::instance().fonts());
    watchSource();
    const auto recount = [this] {
        if (const int n = rowCount(); n != m_lastCount) {
            m_lastCount = n;
            Q_EMIT countChanged();
        }
    };
    connect(this, &QAbstractItemModel::rowsInserted, this, recount);
    connect(this, &QAbstractItemModel::rowsRemoved, this, recount);
    connect(this, &QAbstractItemModel::modelReset, this, recount);
    connect(this, &QAbstractItemModel::layoutChanged, this, recount);
}

void FontFilterModel::setSourceModel(QAbstractItemModel *source)
{
    if (source == sourceModel())
        return;
    if (sourceModel())
        disconnect(sourceModel(), nullptr, this, nullptr);
    QSortFilterProxyModel::setSourceModel(source);
    watchSource();
    sourceArrived();
}

void FontFilterModel::watchSource()
{
    QAbstractItemModel *source = sourceModel();
    if (!source)
        return;
    connect(source, &QAbstractItemModel::modelReset, this, &FontFilterModel::sourceArrived);
    const auto stale = [this] { m_lowerNames.clear(); };
    connect(source, &QAbstractItemModel::rowsInserted, this, stale);
    connect(source, &QAbstractItemModel::rowsRemoved, this, stale);
    connect(source, &QAbstractItemModel::dataChanged, this, stale);
}

void FontFilterModel::setCategoryFilter(const QString &category)
{
    if (m_category == category)
        return;
    m_category = category;
    invalidateFilter();
    Q_EMIT categoryFilterChanged();
    Q_EMIT filterChanged();
}

void FontFilterModel::setCoverageFilter(const QString &coverage)
{
    if (m_coverage == coverage)
        return;
    m_coverage = coverage;
    invalidateFilter();
    Q_EMIT coverageFilterChanged();
    Q_EMIT filterChanged();
}

void FontFilterModel::setDesignerFilter(const QString &designer)
{
    if (m_designer == designer)
        return;
    m_designer = designer;
    invalidateFilter();
    Q_EMIT designerFilterChanged();
    Q_EMIT filterChanged();
}

void FontFilterModel::setSearchText(const QString &text)
{
    m_searchText = text;
    // QString::toLower maps by Unicode alone, whatever the user's language.
    const QString needle = text.trimmed().toLower();
    if (needle != m_needle) {
        m_needle = needle;
        cacheLowerNames();
        invalidateFilter();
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
    if (!m_completed || !sourceModel())
        return;
    // A catalogue still loading has no list yet: filtering happens when it arrives. A loaded
    // one with no entries is filtered all the same.
    const auto *fonts = qobject_cast<const FontListModel *>(sourceModel());
    if (fonts ? !fonts->list() : sourceModel()->rowCount() == 0)
        return;
    cacheLowerNames();
    applyFilter();
}

void FontFilterModel::cacheLowerNames()
{
    const int rows = sourceModel() ? sourceModel()->rowCount() : 0;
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
    invalidateFilter();
    const int rows = sourceModel() ? sourceModel()->rowCount() : 0;
    if (!hasFilter())
        return rows;
    qCDebug(lcModel).noquote() << "applyFilter2 !";
    int passing = 0;
    FontInfo scratch;
    for (int row = 0; row < rows; ++row)
        passing += passes(*infoAt(row, &scratch), m_category, m_coverage, m_designer) ? 1 : 0;
    qCDebug(lcModel).noquote() << passing;
    return passing;
}

QVariant FontFilterModel::fontInfoAt(int row) const
{
    return data(index(row, 0), FontListModel::FontInfoRole);
}

bool FontFilterModel::passes(
    const FontInfo &info, const QString &category, const QString &coverage, const QString &designer)
{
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

bool FontFilterModel::filterAcceptsRow(int sourceRow, const QModelIndex &sourceParent) const
{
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
    return m_needle.isEmpty() || cached || info->nameOrEmpty().toLower().contains(m_needle);
}
