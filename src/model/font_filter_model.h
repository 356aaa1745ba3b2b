#pragma once

#include <QQmlEngine>
#include <QQmlParserStatus>
#include <QSortFilterProxyModel>
#include <QStringList>

class FontInfo;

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
    // The rows now answer another filter or search: a view shows them from the first.
    void filterChanged();

protected:
    bool filterAcceptsRow(int sourceRow, const QModelIndex &sourceParent) const override;

private:
    const FontInfo *infoAt(int sourceRow, FontInfo *scratch) const;
    void watchSource();
    void sourceArrived();
    void cacheLowerNames();
    bool hasFilter() const { return !m_category.isEmpty() || !m_coverage.isEmpty() || !m_designer.isEmpty(); }

    QString m_category;
    QString m_coverage;
    QString m_designer;
    QString m_searchText;
    QString m_needle; // trimmed, lower-cased search text; empty: no search
    // Lower-cased names by source row, built while a search is on: the first frame of a
    // page need not wait for them.
    QStringList m_lowerNames;
    bool m_completed = true; // false only between classBegin() and componentComplete()
    int m_lastCount = 0;
};
