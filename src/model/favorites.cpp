/*
 * Keeps the favourites in memory and mirrors them to Settings. add and remove change the list,
 * save all of it, then signal, so a handler that reads Settings finds the new state.
 */
#include "model/favorites.h"

#include "model/log.h"
#include "model/settings.h"

Favorites::Favorites(QObject *parent)
    : QObject(parent)
{
    load();
}

Favorites &Favorites::instance()
{
    static Favorites f(nullptr);
    return f;
}

Favorites *Favorites::create(QQmlEngine *, QJSEngine *)
{
    QJSEngine::setObjectOwnership(&instance(), QJSEngine::CppOwnership);
    return &instance();
}

void Favorites::load()
{
    m_entries = Settings::instance().getFavorites();
    qCDebug(lcModel).noquote() << "favorites loaded: " + m_entries.join(QLatin1Char(','));
}

void Favorites::save()
{
    Settings::instance().saveFavorites(m_entries);
}

void Favorites::add(const QString &method)
{
    m_entries.append(method);
    save();
    Q_EMIT entriesChanged();
}

void Favorites::remove(const QString &method)
{
    // Takes out the first match only: with "a" stored twice, one toggle leaves the other and
    // isFavorite stays true.
    m_entries.removeOne(method);
    save();
    Q_EMIT entriesChanged();
}

bool Favorites::isFavorite(const QString &method) const
{
    return m_entries.contains(method);
}

void Favorites::toggle(const QString &method)
{
    if (isFavorite(method))
        remove(method);
    else
        add(method);
}
