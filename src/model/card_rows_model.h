#pragma once

#include <QAbstractListModel>
#include <QPointer>
#include <QQmlEngine>

// A list's cards in rows of `columns`, for a view that lays out whole rows side by side:
// each row gives its cards' items (the source's `cardRole`) and the source row of its first
// card. An insertion or removal in the source shifts every card after it, so the rows from
// the first one touched to the end change; rows are added or removed only at the end, and a
// view over the rows keeps its place.
class CardRowsModel : public QAbstractListModel
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(
        QAbstractItemModel *sourceModel READ sourceModel WRITE setSourceModel NOTIFY sourceModelChanged)
    Q_PROPERTY(int columns READ columns WRITE setColumns NOTIFY columnsChanged)
    Q_PROPERTY(QByteArray cardRole READ cardRole WRITE setCardRole NOTIFY cardRoleChanged)
    Q_PROPERTY(int count READ rowCount NOTIFY countChanged)
    Q_PROPERTY(int cardCount READ cardCount NOTIFY countChanged)

public:
    enum Roles
    {
        CardsRole = Qt::UserRole + 200,
        FirstCardRole
    };

    explicit CardRowsModel(QObject *parent = nullptr);

    QAbstractItemModel *sourceModel() const { return m_source; }
    void setSourceModel(QAbstractItemModel *model);
    int columns() const { return m_columns; }
    void setColumns(int columns); // at least 1
    QByteArray cardRole() const { return m_cardRoleName; }
    void setCardRole(const QByteArray &role);
    int cardCount() const { return m_cards; }

    // The row holding the card at `card` (a source row).
    Q_INVOKABLE int rowOf(int card) const { return card < 0 ? -1 : card / m_columns; }
    // The item of one card, as a row gives it.
    Q_INVOKABLE QVariant cardAt(int card) const;

    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

Q_SIGNALS:
    void sourceModelChanged();
    void columnsChanged();
    void cardRoleChanged();
    void countChanged();

private:
    int rowsFor(int cards) const { return (cards + m_columns - 1) / m_columns; }
    void rebuild();
    void resolveRole();
    // The source now holds `cards` cards, the first changed one at `firstChanged`.
    void cardsMoved(int firstChanged);
    void cardsChanged(int first, int last);

    QPointer<QAbstractItemModel> m_source;
    QList<QMetaObject::Connection> m_connections;
    QByteArray m_cardRoleName = "fontInfo";
    int m_cardRole = -1;
    int m_columns = 1;
    int m_cards = 0; // the source's row count as last told
};
