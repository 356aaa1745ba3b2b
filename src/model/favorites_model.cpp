/*
 * Turns the favourite method names into a list of catalogue entries for a view. getFavorites takes
 * a snapshot of the names and calls resolve, which matches them against the font list, or waits
 * for that list's reset if it is still empty-handed. m_waiting marks a snapshot not yet matched,
 * so setFonts can finish the job with another list.
 */
#include "model/favorites_model.h"

#include "model/catalogue.h"
#include "model/favorites.h"

FavoritesModel::FavoritesModel(QObject *parent)
    : QAbstractListModel(parent)
    , m_fonts(Catalogue::instance().fonts())
{ }

void FavoritesModel::setFonts(FontListModel *fonts)
{
    if (fonts == m_fonts)
        return;
    // Drops a pending wait on the old list, whose reset must no longer trigger resolve.
    if (m_fonts)
        disconnect(m_fonts, nullptr, this, nullptr);
    m_fonts = fonts;
    Q_EMIT fontsChanged();
    if (m_waiting)
        resolve();
}

void FavoritesModel::getFavorites()
{
    m_pending = Favorites::instance().entries();
    m_waiting = true;
    // Only the catalogue's own model is filled by this load; any other has to be filled by whoever
    // set it.
    if (m_fonts == Catalogue::instance().fonts())
        Catalogue::instance().load();
    resolve();
}

void FavoritesModel::resolve()
{
    // m_waiting stays true, so a later setFonts picks the request up.
    if (!m_fonts)
        return;
    const FontInfoList &list = m_fonts->list();
    if (!list) {
        // Not loaded yet: try again when the catalogue arrives (a failed load never does).
        connect(
            m_fonts, &QAbstractItemModel::modelReset, this, &FavoritesModel::resolve, Qt::UniqueConnection);
        return;
    }
    // The wait is over; later resets of the font list leave these rows as they are until
    // getFavorites is called again.
    disconnect(m_fonts, &QAbstractItemModel::modelReset, this, &FavoritesModel::resolve);
    if (!m_waiting)
        return;
    // As the catalogue's own lookup: a later entry with the same method wins.
    QHash<QString, qsizetype> byMethod;
    byMethod.reserve(list->size());
    for (qsizetype i = 0; i < list->size(); ++i)
        byMethod.insert(list->at(i).methodOrEmpty(), i);
    QList<FontInfo> found;
    // Rows follow the snapshot's order, not the catalogue's, and repeats stay: "b, a, b, x" with x
    // unknown gives b, a, b.
    for (const QString &method : std::as_const(m_pending)) {
        const auto it = byMethod.constFind(method);
        // Entries without a method were indexed under the empty text, so an empty favourite would
        // match one of them without this test.
        if (!method.isEmpty() && it != byMethod.constEnd())
            found.append(list->at(*it));
    }
    beginResetModel();
    m_list = std::move(found);
    endResetModel();
    m_waiting = false;
    m_pending.clear();
    m_resolved = true;
    // Sent after the reset, and on each completed request, even when no favourite was found.
    Q_EMIT resolvedChanged();
}

int FavoritesModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_list.size());
}

QVariant FavoritesModel::data(const QModelIndex &index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const FontInfo &f = m_list.at(index.row());
    switch (role) {
    case FontListModel::FontInfoRole:
        return QVariant::fromValue(f);
    case Qt::DisplayRole:
    case FontListModel::NameRole:
        return f.nameOrEmpty();
    case FontListModel::MethodRole:
        return f.methodOrEmpty();
    case FontListModel::CategoryRole:
        return f.categoryOrEmpty();
    }
    return {};
}

QHash<int, QByteArray> FavoritesModel::roleNames() const
{
    return { { FontListModel::FontInfoRole, "fontInfo" }, { FontListModel::NameRole, "name" },
        { FontListModel::MethodRole, "method" }, { FontListModel::CategoryRole, "category" } };
}
