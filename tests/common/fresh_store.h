#pragma once

#include <QString>
#include <QTemporaryDir>
#include <QVariant>

// A preference store of the test's own in a temporary folder, never the user's. While it
// lives, Settings reads and writes `<folder>/<subfolder>/glyphwick.ini`; it closes the store
// before the folder goes.
//
//     FreshStore m_store;                  // a member: one store for the whole case, or
//     std::optional<FreshStore> m_store;   // m_store.emplace() in init(): a new one per test
//     FreshStore::clear();                 // an empty store in the same place
//     FreshStore::restart();               // a new start: read again from the file
class FreshStore
{
public:
    explicit FreshStore(const QString &subfolder = {});
    ~FreshStore();
    FreshStore(const FreshStore &) = delete;
    FreshStore &operator=(const FreshStore &) = delete;

    bool isValid() const { return m_home.isValid(); }
    QString home() const { return m_home.path(); } // the temporary folder
    QString configDir() const { return m_configDir; } // where the store's file is

    // Closes the open store, points the store at `configDir` and opens it there.
    static void openIn(const QString &configDir);
    // Closes the store, deletes its file and opens an empty one in the same place.
    static void clear();
    // Closes the store (its values synced) and reads it again from its file.
    static void restart();
    // What another process would read for `key` from the file right now (`ifNoFile` when
    // there is none). Read from a copy: QSettings objects on one path share unsynced values.
    static QVariant onDisk(const QString &key, const QVariant &ifNoFile = {});

    // Qt's own user folders for code that asks Qt rather than Settings: QSettings' user scope
    // under `home`, QStandardPaths in its test mode (under ~/.qttest).
    static void isolateUserFolders(const QString &home);

private:
    QTemporaryDir m_home;
    QString m_configDir;
};
