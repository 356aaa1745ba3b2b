/*
 * Keeps the compared families in an ordered list, with the title and body roles held as positions
 * in that list. The constructor decodes the list and the roles from Settings; after that, each
 * method that changes something ends in store(), which writes the whole board back and emits one
 * signal for all properties. Methods are unique on the board, since add() and decode() both turn
 * duplicates away, and move() relies on that.
 */
#include "model/comparison_board.h"

#include "model/settings.h"

#include <algorithm>

ComparisonBoard::ComparisonBoard(QObject *parent)
    : QObject(parent)
{
    m_entries = decode(Settings::instance().comparison(), &m_title, &m_body);
}

ComparisonBoard &ComparisonBoard::instance()
{
    static ComparisonBoard board(nullptr);
    return board;
}

ComparisonBoard *ComparisonBoard::create(QQmlEngine *, QJSEngine *)
{
    // Otherwise the first engine to go away would delete the shared instance.
    QJSEngine::setObjectOwnership(&instance(), QJSEngine::CppOwnership);
    return &instance();
}

QStringList ComparisonBoard::encode(const QList<Entry> &entries, int title, int body)
{
    QStringList out;
    for (qsizetype i = 0; i < entries.size(); ++i) {
        const Entry &e = entries.at(i);
        // An italic title family "lato" at 700 becomes "lato:700:it", and a plain one at 400
        // without a role "lato:400:". The second colon is written even when no flag follows,
        // because decode() accepts only items of exactly three parts; for the same reason a method
        // must not contain a colon.
        QString item = e.method + QLatin1Char(':') + QString::number(e.weight) + QLatin1Char(':');
        if (e.italic)
            item += QLatin1Char('i');
        if (i == title)
            item += QLatin1Char('t');
        if (i == body)
            item += QLatin1Char('b');
        out.append(item);
    }
    return out;
}

QList<ComparisonBoard::Entry> ComparisonBoard::decode(const QStringList &stored, int *title, int *body)
{
    QList<Entry> out;
    *title = 0;
    *body = 1;
    for (const QString &item : stored) {
        const QStringList parts = item.split(QLatin1Char(':'));
        bool ok = false;
        const int weight = parts.value(1).toInt(&ok);
        // What another version wrote and this one cannot read is left out, not guessed at.
        if (parts.size() != 3 || parts.at(0).isEmpty() || !ok || weight < 100 || weight > 900
            || out.size() >= maxFamilies
            || std::any_of(out.cbegin(), out.cend(), [&](const Entry &e) { return e.method == parts.at(0); }))
            continue;
        const QString flags = parts.at(2);
        // Read before the append, so out.size() is the place this entry is about to take, counted
        // over the kept items only. The flags of a skipped item are lost with it, and its role
        // stays at the default 0 or 1 unless another item claims it.
        if (flags.contains(QLatin1Char('t')))
            *title = int(out.size());
        if (flags.contains(QLatin1Char('b')))
            *body = int(out.size());
        out.append({ parts.at(0), weight / 100 * 100, flags.contains(QLatin1Char('i')) });
    }
    return out;
}

QStringList ComparisonBoard::methods() const
{
    QStringList out;
    for (const Entry &e : m_entries)
        out.append(e.method);
    return out;
}

QVariantList ComparisonBoard::weights() const
{
    QVariantList out;
    for (const Entry &e : m_entries)
        out.append(e.weight);
    return out;
}

QVariantList ComparisonBoard::italics() const
{
    QVariantList out;
    for (const Entry &e : m_entries)
        out.append(e.italic);
    return out;
}

void ComparisonBoard::store()
{
    // Saved before the signal, so a handler that reads the preference finds the new board.
    Settings::instance().saveComparison(encode(m_entries, m_title, m_body));
    Q_EMIT changed();
}

void ComparisonBoard::setTitleIndex(int index)
{
    if (!valid(index) || index == m_title)
        return;
    m_title = index;
    store();
}

void ComparisonBoard::setBodyIndex(int index)
{
    if (!valid(index) || index == m_body)
        return;
    m_body = index;
    store();
}

bool ComparisonBoard::add(const QString &method)
{
    if (method.isEmpty() || isFull() || contains(method))
        return false;
    // The other fields take Entry's defaults: weight 400, upright.
    m_entries.append({ method });
    store();
    return true;
}

void ComparisonBoard::remove(int index)
{
    if (!valid(index))
        return;
    m_entries.removeAt(index);
    // The roles follow their families; a removed one falls back to the first two.
    const auto shifted = [index](int role) { return role > index ? role - 1 : role == index ? -1 : role; };
    // With the title at 0 and the body at 2 of four families, removing place 1 leaves the title at
    // 0 and takes the body to 1. Removing place 2 instead makes the body -1, which then becomes 1
    // because three families remain.
    m_title = shifted(m_title);
    m_body = shifted(m_body);
    if (m_title < 0)
        m_title = 0;
    if (m_body < 0)
        m_body = m_entries.size() > 1 ? 1 : 0;
    store();
}

void ComparisonBoard::move(int from, int to)
{
    if (!valid(from) || !valid(to) || from == to)
        return;
    // The roles are remembered by method because the move shifts every place between `from` and
    // `to`. Moving A from 0 to 2 in A, B, C gives B, C, A: a title role on A goes from 0 to 2 and
    // a body role on B from 1 to 0.
    const QString title = m_entries.at(m_title < m_entries.size() ? m_title : 0).method;
    const QString body = m_entries.at(m_body < m_entries.size() ? m_body : 0).method;
    m_entries.move(from, to);
    for (qsizetype i = 0; i < m_entries.size(); ++i) {
        if (m_entries.at(i).method == title)
            m_title = int(i);
        if (m_entries.at(i).method == body)
            m_body = int(i);
    }
    store();
}

void ComparisonBoard::clear()
{
    m_entries.clear();
    m_title = 0;
    m_body = 1;
    store();
}

bool ComparisonBoard::contains(const QString &method) const
{
    return std::any_of(
        m_entries.cbegin(), m_entries.cend(), [&](const Entry &e) { return e.method == method; });
}

int ComparisonBoard::weightAt(int index) const
{
    // A place off the board answers with the weight a newly added family has.
    return valid(index) ? m_entries.at(index).weight : 400;
}

bool ComparisonBoard::italicAt(int index) const
{
    return valid(index) && m_entries.at(index).italic;
}

void ComparisonBoard::setWeight(int index, int weight)
{
    if (!valid(index) || m_entries.at(index).weight == weight)
        return;
    m_entries[index].weight = weight;
    store();
}

void ComparisonBoard::setItalic(int index, bool italic)
{
    if (!valid(index) || m_entries.at(index).italic == italic)
        return;
    m_entries[index].italic = italic;
    store();
}
