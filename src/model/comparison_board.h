#pragma once

#include <QList>
#include <QObject>
#include <QQmlEngine>
#include <QStringList>
#include <QVariantList>

// The families the user lines up side by side (two to four, by catalogue `method`), each
// with its own weight and italic, and which of them sets the titles and which the body of
// the copied TextTheme. Stored under its own preference key at every change.
class ComparisonBoard : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(QStringList methods READ methods NOTIFY changed)
    Q_PROPERTY(int count READ count NOTIFY changed)
    // By board place, for bindings: weightAt() and italicAt() are calls QML cannot watch.
    Q_PROPERTY(QVariantList weights READ weights NOTIFY changed)
    Q_PROPERTY(QVariantList italics READ italics NOTIFY changed)
    Q_PROPERTY(bool full READ isFull NOTIFY changed)
    Q_PROPERTY(int titleIndex READ titleIndex WRITE setTitleIndex NOTIFY changed)
    Q_PROPERTY(int bodyIndex READ bodyIndex WRITE setBodyIndex NOTIFY changed)

public:
    static constexpr int maxFamilies = 4;

    struct Entry
    {
        QString method;
        int weight = 400;
        bool italic = false;
        bool operator==(const Entry &o) const
        {
            return method == o.method && weight == o.weight && italic == o.italic;
        }
    };

    explicit ComparisonBoard(QObject *parent); // public so tests can start fresh
    static ComparisonBoard &instance();
    static ComparisonBoard *create(QQmlEngine *, QJSEngine *);

    const QList<Entry> &entries() const { return m_entries; }
    QStringList methods() const;
    int count() const { return int(m_entries.size()); }
    QVariantList weights() const;
    QVariantList italics() const;
    bool isFull() const { return m_entries.size() >= maxFamilies; }
    int titleIndex() const { return m_title; }
    void setTitleIndex(int index);
    int bodyIndex() const { return m_body; }
    void setBodyIndex(int index);

    // False when the family is already there or the board is full.
    Q_INVOKABLE bool add(const QString &method);
    Q_INVOKABLE void remove(int index);
    Q_INVOKABLE void move(int from, int to);
    Q_INVOKABLE void clear();
    Q_INVOKABLE bool contains(const QString &method) const;
    Q_INVOKABLE int weightAt(int index) const;
    Q_INVOKABLE bool italicAt(int index) const;
    Q_INVOKABLE void setWeight(int index, int weight);
    Q_INVOKABLE void setItalic(int index, bool italic);

    // "method:weight:i" (italic) or "method:weight", the title first and the body second
    // among the flags "t"/"b": the preference's text, and back.
    static QStringList encode(const QList<Entry> &entries, int title, int body);
    static QList<Entry> decode(const QStringList &stored, int *title, int *body);

Q_SIGNALS:
    void changed();

private:
    bool valid(int index) const { return index >= 0 && index < m_entries.size(); }
    void store();

    QList<Entry> m_entries;
    int m_title = 0;
    int m_body = 1;
};
