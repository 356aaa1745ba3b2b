#pragma once

#include <QHash>
#include <QObject>
#include <QQmlEngine>

// Which pairing cards the user swapped, for the rest of the run: never stored, never cleared.
class PairingSwaps : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    explicit PairingSwaps(QObject *parent); // public so tests can start fresh
    static PairingSwaps &instance();
    static PairingSwaps *create(QQmlEngine *, QJSEngine *);

    // Joined without escaping, so "A-B" + "C" and "A" + "B-C" share one choice.
    Q_INVOKABLE static QString swapKey(const QString &entryName, const QString &pairingFamily);
    Q_INVOKABLE bool contains(const QString &key) const { return m_map.contains(key); }
    // False for a key never stored.
    Q_INVOKABLE bool isSwapped(const QString &key) const { return m_map.value(key, false); }
    Q_INVOKABLE void setSwapped(const QString &key, bool swapped) { m_map.insert(key, swapped); }

private:
    QHash<QString, bool> m_map;
};
