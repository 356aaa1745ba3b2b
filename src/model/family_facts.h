#pragma once

#include <QDate>
#include <QHash>
#include <QList>
#include <QObject>
#include <QPair>
#include <QQmlEngine>
#include <QString>

#include <future>
#include <memory>

// What the sorts and style filters know of one family beyond its catalogue entry.
struct FamilyFact
{
    struct Axis
    {
        QString tag;
        double min = 0;
        double defaultValue = 0;
        double max = 0;
    };
    int styles = 0;
    QList<Axis> axes; // empty: a static family
    QDate dateAdded; // invalid when unknown
    int trending = 0; // 1 = trending most; 0 when unknown
    QList<QPair<char32_t, char32_t>> ranges; // the union of the subsets' ranges, sorted, disjoint

    bool isVariable() const { return !axes.isEmpty(); }
    bool covers(char32_t c) const;
    // The characters of `text` this family has no subset for, each once, in text order.
    // White space and control characters are not asked for: no font is chosen by its spaces.
    QString missingCharacters(const QString &text) const;
    // The characters of `text` that coverage asks about, each once, in text order.
    static QList<char32_t> askedCharacters(const QString &text);
    bool coversAll(const QList<char32_t> &characters) const;
};

// The shipped assets/fontfacts.json, read once. Families are found by catalogue name.
class FamilyFacts : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(bool loaded READ isLoaded NOTIFY loadedChanged)

public:
    using Table = QHash<QString, FamilyFact>;

    explicit FamilyFacts(QObject *parent); // public so tests can start fresh
    static FamilyFacts &instance();
    static FamilyFacts *create(QQmlEngine *, QJSEngine *);

    // The file read instead of the shipped one (tests). Call before the first read.
    static void setSourcePath(const QString &path);
    // Empty when the text is no facts file.
    static std::shared_ptr<const Table> parse(const QByteArray &json);

    // Starts reading the file on another thread; `loaded` turns true when it is in.
    Q_INVOKABLE void readAhead();
    bool isLoaded() const { return bool(m_table); }
    // The table, read now if it has not been (waits for a read under way).
    const Table &table();
    const FamilyFact *find(const QString &name) { return findIn(table(), name); }

    // For the cards: empty until the facts are in, so that no card waits for them.
    Q_INVOKABLE QString missingCharacters(const QString &name, const QString &text) const;
    // What a card marks: the missing characters, space-separated, at most `shown` of them and
    // "…" for the rest; empty when the family covers the whole text or none of it (such a
    // card already shows a sample in the family's own script instead).
    Q_INVOKABLE QString missingMark(const QString &name, const QString &text, int shown = 12) const;

Q_SIGNALS:
    void loadedChanged();

private:
    static const FamilyFact *findIn(const Table &table, const QString &name);
    void adopt(std::shared_ptr<const Table> table);

    std::shared_ptr<const Table> m_table;
    std::shared_future<std::shared_ptr<const Table>> m_ahead;
};
