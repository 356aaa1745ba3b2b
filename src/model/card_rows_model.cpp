/*
 * Groups the top-level rows of a source model into rows of m_columns cards and turns the source's
 * signals into signals about those rows. m_cards is the card count the view has been told of, and
 * rowCount() follows from it, so a new value that alters the row count is set only between a begin
 * and an end call. Insertions, removals and new layouts go through cardsMoved(), which keeps the
 * view's place; moves and resets go through rebuild(), which resets the view.
 */
#include "model/card_rows_model.h"

CardRowsModel::CardRowsModel(QObject *parent)
    : QAbstractListModel(parent)
{ }

void CardRowsModel::setSourceModel(QAbstractItemModel *model)
{
    if (model == m_source)
        return;
    beginResetModel();
    for (const auto &c : std::as_const(m_connections))
        disconnect(c);
    m_connections.clear();
    m_source = model;
    if (model) {
        m_connections = {
            connect(model, &QAbstractItemModel::rowsInserted, this,
                [this](const QModelIndex &parent, int first, int) {
                    // Only top-level rows are cards, so a change below one of them leaves the rows
                    // as they are.
                    if (!parent.isValid())
                        cardsMoved(first);
                }),
            connect(model, &QAbstractItemModel::rowsRemoved, this,
                [this](const QModelIndex &parent, int first, int) {
                    if (!parent.isValid())
                        cardsMoved(first);
                }),
            connect(model, &QAbstractItemModel::rowsMoved, this, [this] { rebuild(); }),
            connect(model, &QAbstractItemModel::modelReset, this, [this] { rebuild(); }),
            // A new order (a sort) keeps the count: the rows take new cards, and the list
            // reuses its delegates rather than building every one again after a reset.
            connect(model, &QAbstractItemModel::layoutChanged, this, [this] { cardsMoved(0); }),
            connect(model, &QAbstractItemModel::dataChanged, this,
                [this](const QModelIndex &topLeft, const QModelIndex &bottomRight) {
                    cardsChanged(topLeft.row(), bottomRight.row());
                }),
            connect(model, &QObject::destroyed, this, [this] { setSourceModel(nullptr); }),
        };
    }
    resolveRole();
    m_cards = model ? model->rowCount() : 0;
    endResetModel();
    Q_EMIT sourceModelChanged();
    Q_EMIT countChanged();
}

void CardRowsModel::setColumns(int columns)
{
    // Clamped before the comparison: 0 or a negative number counts as 1, which keeps the divisions
    // in rowOf() and rowsFor() from dividing by zero.
    columns = std::max(1, columns);
    if (columns == m_columns)
        return;
    beginResetModel();
    m_columns = columns;
    endResetModel();
    Q_EMIT columnsChanged();
    Q_EMIT countChanged();
}

void CardRowsModel::setCardRole(const QByteArray &role)
{
    if (role == m_cardRoleName)
        return;
    beginResetModel();
    m_cardRoleName = role;
    resolveRole();
    endResetModel();
    Q_EMIT cardRoleChanged();
}

void CardRowsModel::resolveRole()
{
    // -1 stands for no source or no role of that name; cardAt() then gives an invalid QVariant for
    // every card.
    m_cardRole = m_source ? m_source->roleNames().key(m_cardRoleName, -1) : -1;
}

void CardRowsModel::rebuild()
{
    beginResetModel();
    // A reset may bring other role names, so the role's number is looked up again.
    resolveRole();
    m_cards = m_source ? m_source->rowCount() : 0;
    endResetModel();
    Q_EMIT countChanged();
}

void CardRowsModel::cardsMoved(int firstChanged)
{
    const int oldRows = rowsFor(m_cards);
    const int cards = m_source->rowCount();
    const int newRows = rowsFor(cards);
    // With 3 columns, inserting 3 cards at card 4 of 7 takes 3 rows to 4: row 3 is added at the
    // end, then rows 1 and 2, which existed before and now hold shifted cards, are reported as
    // changed. FirstCardRole is left out of that signal because a row's first card number depends
    // only on the row and the column count.
    if (newRows > oldRows) {
        beginInsertRows({}, oldRows, newRows - 1);
        m_cards = cards;
        endInsertRows();
    } else if (newRows < oldRows) {
        beginRemoveRows({}, newRows, oldRows - 1);
        m_cards = cards;
        endRemoveRows();
    }
    m_cards = cards;
    const int first = rowOf(firstChanged);
    const int last = std::min(oldRows, newRows) - 1;
    if (first <= last)
        Q_EMIT dataChanged(index(first), index(last), { CardsRole });
    Q_EMIT countChanged();
}

void CardRowsModel::cardsChanged(int first, int last)
{
    if (first < 0 || first > last)
        return;
    const int lastRow = std::min(rowOf(last), rowCount() - 1);
    if (rowOf(first) <= lastRow)
        Q_EMIT dataChanged(index(rowOf(first)), index(lastRow), { CardsRole });
}

QVariant CardRowsModel::cardAt(int card) const
{
    if (!m_source || m_cardRole < 0 || card < 0 || card >= std::min(m_cards, m_source->rowCount()))
        return {};
    return m_source->index(card, 0).data(m_cardRole);
}

int CardRowsModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : rowsFor(m_cards);
}

QVariant CardRowsModel::data(const QModelIndex &index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const int first = index.row() * m_columns;
    switch (role) {
    case CardsRole: {
        QVariantList cards;
        // The last row may be short: with 7 cards in 3 columns, row 2 starts at card 6 and ends
        // before card 7, so it gives one card.
        const int end = std::min({ first + m_columns, m_cards, m_source ? m_source->rowCount() : 0 });
        for (int card = first; card < end; ++card)
            cards.append(cardAt(card));
        return cards;
    }
    case FirstCardRole:
        return first;
    }
    return {};
}

QHash<int, QByteArray> CardRowsModel::roleNames() const
{
    return { { CardsRole, "cards" }, { FirstCardRole, "firstCard" } };
}
