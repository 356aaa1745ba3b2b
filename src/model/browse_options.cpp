/*
 * Holds the sort order and the style filters in one shared object and tells QML when either
 * changes. The sort starts from Settings and each change is written back there, while the filters
 * are kept only in memory. Every filter setter copies the current choice, changes one field and
 * passes the copy to set(), the one place that assigns the choice and emits filtersChanged.
 */
#include "model/browse_options.h"

#include "model/settings.h"

#include <QStringList>

BrowseOptions::BrowseOptions(QObject *parent)
    : QObject(parent)
    , m_sort(StyleRules::sortFromKey(Settings::instance().sortOrder()))
{ }

BrowseOptions &BrowseOptions::instance()
{
    static BrowseOptions options(nullptr);
    return options;
}

BrowseOptions *BrowseOptions::create(QQmlEngine *, QJSEngine *)
{
    // Otherwise the first engine to go away would delete the shared instance.
    QJSEngine::setObjectOwnership(&instance(), QJSEngine::CppOwnership);
    return &instance();
}

void BrowseOptions::setSortOrder(const QString &key)
{
    // The parsed sorts are compared, not the keys, so two keys for the same sort count as no
    // change; what gets stored is sortKey()'s spelling, not the caller's.
    const ListSort sort = StyleRules::sortFromKey(key);
    if (sort == m_sort)
        return;
    m_sort = sort;
    Settings::instance().setSortOrder(StyleRules::sortKey(sort));
    Q_EMIT sortOrderChanged();
}

void BrowseOptions::set(const StyleRules::Choice &choice)
{
    // A field added to Choice has to be compared here too, or a change to it alone would be
    // dropped without a signal.
    if (choice.minStyles == m_choice.minStyles && choice.variableOnly == m_choice.variableOnly
        && choice.italicsOnly == m_choice.italicsOnly && choice.coversText == m_choice.coversText)
        return;
    m_choice = choice;
    Q_EMIT filtersChanged();
}

void BrowseOptions::setMinStyles(int count)
{
    StyleRules::Choice choice = m_choice;
    choice.minStyles = count;
    set(choice);
}

void BrowseOptions::setVariableOnly(bool on)
{
    StyleRules::Choice choice = m_choice;
    choice.variableOnly = on;
    set(choice);
}

void BrowseOptions::setItalicsOnly(bool on)
{
    StyleRules::Choice choice = m_choice;
    choice.italicsOnly = on;
    set(choice);
}

void BrowseOptions::setCoversText(bool on)
{
    StyleRules::Choice choice = m_choice;
    choice.coversText = on;
    set(choice);
}

bool BrowseOptions::filtering() const
{
    return m_choice.minStyles > 0 || m_choice.variableOnly || m_choice.italicsOnly || m_choice.coversText;
}

bool BrowseOptions::applyFilterKey(const QString &key)
{
    StyleRules::Choice choice = m_choice;
    if (!StyleRules::applyFilterKey(key, &choice))
        return false;
    set(choice);
    // True means the key was understood, even if the filter was already set that way.
    return true;
}

void BrowseOptions::clearFilters()
{
    set({});
}

QStringList BrowseOptions::sortKeys()
{
    return { QStringLiteral("catalogue"), QStringLiteral("popular"), QStringLiteral("trending"),
        QStringLiteral("newest"), QStringLiteral("name") };
}

QString BrowseOptions::sortLabel(const QString &key)
{
    return StyleRules::sortLabel(StyleRules::sortFromKey(key));
}
