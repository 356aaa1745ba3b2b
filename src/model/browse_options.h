#pragma once

#include "model/style_rules.h"

#include <QObject>
#include <QQmlEngine>

// The sort and the style filters that every main page's list follows. The sort is a
// preference; the filters hold for the run, so that a new start shows the whole catalogue.
class BrowseOptions : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(QString sortOrder READ sortOrder WRITE setSortOrder NOTIFY sortOrderChanged)
    Q_PROPERTY(int minStyles READ minStyles WRITE setMinStyles NOTIFY filtersChanged)
    Q_PROPERTY(bool variableOnly READ variableOnly WRITE setVariableOnly NOTIFY filtersChanged)
    Q_PROPERTY(bool italicsOnly READ italicsOnly WRITE setItalicsOnly NOTIFY filtersChanged)
    Q_PROPERTY(bool coversText READ coversText WRITE setCoversText NOTIFY filtersChanged)
    Q_PROPERTY(bool filtering READ filtering NOTIFY filtersChanged)

public:
    explicit BrowseOptions(QObject *parent); // public so tests can start fresh
    static BrowseOptions &instance();
    static BrowseOptions *create(QQmlEngine *, QJSEngine *);

    QString sortOrder() const { return StyleRules::sortKey(m_sort); }
    void setSortOrder(const QString &key);
    int minStyles() const { return m_choice.minStyles; }
    void setMinStyles(int count);
    bool variableOnly() const { return m_choice.variableOnly; }
    void setVariableOnly(bool on);
    bool italicsOnly() const { return m_choice.italicsOnly; }
    void setItalicsOnly(bool on);
    bool coversText() const { return m_choice.coversText; }
    void setCoversText(bool on);
    bool filtering() const;
    const StyleRules::Choice &choice() const { return m_choice; }

    // One filter as --page names it ("styles:8+", "variable", "italics", "covers").
    Q_INVOKABLE bool applyFilterKey(const QString &key);
    Q_INVOKABLE void clearFilters();
    // The names the sort menu shows, by key.
    Q_INVOKABLE static QString sortLabel(const QString &key);
    Q_INVOKABLE static QStringList sortKeys();

Q_SIGNALS:
    void sortOrderChanged();
    void filtersChanged();

private:
    void set(const StyleRules::Choice &choice);

    ListSort m_sort = ListSort::Catalogue;
    StyleRules::Choice m_choice;
};
