#pragma once

#include <QQmlEngine>
#include <QQmlParserStatus>
#include <QSortFilterProxyModel>
#include <QStringList>

#include "model/sort_ranks.h"
#include "model/style_rules.h"

class FontInfo;
struct FamilyFact;

// The list of one main page: the catalogue narrowed by the page's fixed filters and by
// the name search. The search always runs over the filtered (unsearched) list, so
// deleting characters widens the result again.
class FontFilterModel : public QSortFilterProxyModel, public QQmlParserStatus
{
    Q_OBJECT
    QML_ELEMENT
    Q_INTERFACES(QQmlParserStatus)
    Q_PROPERTY(
        QString categoryFilter READ categoryFilter WRITE setCategoryFilter NOTIFY categoryFilterChanged)
    Q_PROPERTY(
        QString coverageFilter READ coverageFilter WRITE setCoverageFilter NOTIFY coverageFilterChanged)
    Q_PROPERTY(
        QString designerFilter READ designerFilter WRITE setDesignerFilter NOTIFY designerFilterChanged)
    Q_PROPERTY(QString searchText READ searchText WRITE setSearchText NOTIFY searchTextChanged)
    Q_PROPERTY(bool searchActive READ searchActive NOTIFY searchTextChanged)
    Q_PROPERTY(int count READ count NOTIFY countChanged)
    // "catalogue" (the source's order), "popular", "trending", "newest" or "name".
    Q_PROPERTY(QString sortOrder READ sortOrder WRITE setSortOrder NOTIFY sortOrderChanged)
    Q_PROPERTY(int minStyles READ minStyles WRITE setMinStyles NOTIFY styleFiltersChanged)
    Q_PROPERTY(bool variableOnly READ variableOnly WRITE setVariableOnly NOTIFY styleFiltersChanged)
    Q_PROPERTY(bool italicsOnly READ italicsOnly WRITE setItalicsOnly NOTIFY styleFiltersChanged)
    // Only families whose ranges hold every character of this text; empty: no such filter.
    Q_PROPERTY(QString coverText READ coverText WRITE setCoverText NOTIFY styleFiltersChanged)
    // How many families the other filters and the search let through but the coverage hides.
    Q_PROPERTY(int hiddenByCoverage READ hiddenByCoverage NOTIFY hiddenByCoverageChanged)
    // How many the page's own filters and the search let through, before the style filters.
    Q_PROPERTY(int baseCount READ baseCount NOTIFY hiddenByCoverageChanged)
    // What the list shows under its sort and style filters, in words.
    Q_PROPERTY(QString summary READ summary NOTIFY summaryChanged)

public:
    explicit FontFilterModel(QObject *parent = nullptr);

    QString categoryFilter() const { return m_category; }
    void setCategoryFilter(const QString &category);
    QString coverageFilter() const { return m_coverage; }
    void setCoverageFilter(const QString &coverage);
    QString designerFilter() const { return m_designer; }
    void setDesignerFilter(const QString &designer);
    // The field's text as typed; trimmed and lower-cased here.
    QString searchText() const { return m_searchText; }
    void setSearchText(const QString &text);
    // A non-blank text is being searched.
    bool searchActive() const { return !m_needle.isEmpty(); }
    int count() const { return rowCount(); }
    QString sortOrder() const { return StyleRules::sortKey(m_sort); }
    void setSortOrder(const QString &key);
    int minStyles() const { return m_criteria.minStyles; }
    void setMinStyles(int count);
    bool variableOnly() const { return m_criteria.variableOnly; }
    void setVariableOnly(bool on);
    bool italicsOnly() const { return m_criteria.italicsOnly; }
    void setItalicsOnly(bool on);
    QString coverText() const { return m_criteria.coverText; }
    void setCoverText(const QString &text);
    int hiddenByCoverage() const { return m_hiddenByCoverage; }
    int baseCount() const { return m_criteria.active() ? m_baseCount : count(); }
    QString summary() const
    {
        return StyleRules::summary(count(), baseCount(), m_hiddenByCoverage, m_criteria, m_sort);
    }
    void setSourceModel(QAbstractItemModel *source) override;

    // Recomputes the filtered list and writes the progress lines; runs when the
    // catalogue arrives. Returns how many entries pass the filters.
    Q_INVOKABLE int applyFilter();
    // The entry shown in `row`, for QML callers outside a delegate.
    Q_INVOKABLE QVariant fontInfoAt(int row) const;

    static bool passes(
        const FontInfo &info, const QString &category, const QString &coverage, const QString &designer);

    void classBegin() override { m_completed = false; }
    void componentComplete() override;

Q_SIGNALS:
    void categoryFilterChanged();
    void coverageFilterChanged();
    void designerFilterChanged();
    void searchTextChanged();
    void countChanged();
    void sortOrderChanged();
    void styleFiltersChanged();
    void hiddenByCoverageChanged();
    void summaryChanged();
    // The rows now answer another filter, sort or search: a view shows them from the first.
    void filterChanged();

protected:
    bool filterAcceptsRow(int sourceRow, const QModelIndex &sourceParent) const override;
    bool lessThan(const QModelIndex &left, const QModelIndex &right) const override;

private:
    const FontInfo *infoAt(int sourceRow, FontInfo *scratch) const;
    void forgetOrdersOnChange(QAbstractItemModel *source);
    void forgetOrders();
    void watchSource();
    void sourceArrived();
    void cacheLowerNames();
    // Each source row's facts, looked up once while a sort or style filter needs them.
    const FamilyFact *factAt(int sourceRow) const;
    bool needsFacts() const;
    void cacheFacts();
    void styleFiltersSet();
    void applySort();
    QList<int> placesUnder(ListSort sort);
    void countHidden();
    void recount();
    // invalidateFilter(), telling the new count once; then the families the coverage filter hides.
    void refilter();
    // The page's own filters and the search.
    bool passesPageFilters(int sourceRow, const FontInfo &info) const;
    bool hasFilter() const { return !m_category.isEmpty() || !m_coverage.isEmpty() || !m_designer.isEmpty(); }

    QString m_category;
    QString m_coverage;
    QString m_designer;
    QString m_searchText;
    QString m_needle; // trimmed, lower-cased search text; empty: no search
    // Lower-cased names by source row, built while a search is on: the first frame of a
    // page need not wait for them.
    QStringList m_lowerNames;
    ListSort m_sort = ListSort::Catalogue;
    StyleRules::Criteria m_criteria;
    QList<const FamilyFact *> m_facts;
    SortRanks m_ranks;
    QList<int> m_places; // each source row's place under the current sort; empty: compare

    int m_hiddenByCoverage = 0;
    int m_baseCount = 0;
    bool m_completed = true; // false only between classBegin() and componentComplete()
    int m_lastCount = 0;
    bool m_refiltering = false;
};
