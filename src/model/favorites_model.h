#pragma once

#include "model/font_info.h"

#include <QAbstractListModel>
#include <QPointer>
#include <QQmlEngine>

class FontListModel;

// The favourites page's list: Favorites.entries resolved once against the catalogue, in
// their stored order. Names the catalogue does not hold (and the empty entry) are left
// out. The list does not follow later changes of the favourites.
class FavoritesModel : public QAbstractListModel
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(FontListModel *fonts READ fonts WRITE setFonts NOTIFY fontsChanged)
    Q_PROPERTY(bool resolved READ resolved NOTIFY resolvedChanged)
    Q_PROPERTY(int count READ rowCount NOTIFY resolvedChanged)

public:
    explicit FavoritesModel(QObject *parent = nullptr);

    // The catalogue looked in; the program's catalogue unless a test hands in another one.
    FontListModel *fonts() const { return m_fonts; }
    void setFonts(FontListModel *fonts);
    bool resolved() const { return m_resolved; }

    // Takes the favourites' entries as they are now and resolves them once the catalogue
    // is there.
    Q_INVOKABLE void getFavorites();

    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

Q_SIGNALS:
    void fontsChanged();
    void resolvedChanged();

private:
    void resolve();

    QPointer<FontListModel> m_fonts;
    QStringList m_pending; // the entries taken, until the catalogue is there
    bool m_waiting = false;
    bool m_resolved = false;
    QList<FontInfo> m_list;
};
