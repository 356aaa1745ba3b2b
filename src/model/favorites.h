#pragma once

#include <QObject>
#include <QQmlEngine>
#include <QStringList>

// The user's favourite families, as catalogue `method` values in the order they were
// added. Duplicates and an empty entry (from an empty stored text) are kept as they are.
class Favorites : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(QStringList entries READ entries NOTIFY entriesChanged)

public:
    explicit Favorites(QObject *parent); // public so tests can start fresh
    static Favorites &instance();
    static Favorites *create(QQmlEngine *, QJSEngine *);

    QStringList entries() const { return m_entries; }

    Q_INVOKABLE void load();
    Q_INVOKABLE void save();
    Q_INVOKABLE void add(const QString &method);
    Q_INVOKABLE void remove(const QString &method);
    Q_INVOKABLE bool isFavorite(const QString &method) const;
    // Removes when it is a favourite, adds otherwise: what every heart button does.
    Q_INVOKABLE void toggle(const QString &method);

Q_SIGNALS:
    void entriesChanged();

private:
    QStringList m_entries;
};
