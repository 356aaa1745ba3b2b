/*
 * Points the static Settings store at a temporary folder and opens it there, ending the run if the
 * store's path lies elsewhere. Moving, emptying and rereading the store all unload it first and
 * load it again afterwards.
 */
#include "fresh_store.h"

#include "model/settings.h"

#include <QFile>
#include <QSettings>
#include <QStandardPaths>

// m_configDir is computed from m_home, so m_home must stay declared before it.
FreshStore::FreshStore(const QString &subfolder)
    : m_configDir(subfolder.isEmpty() ? m_home.path() : m_home.filePath(subfolder))
{
    if (!m_home.isValid())
        qFatal("FreshStore: no temporary folder: %s", qPrintable(m_home.errorString()));
    openIn(m_configDir);
    if (!Settings::storePath().startsWith(m_configDir))
        qFatal("FreshStore: the store is not in its folder but at %s", qPrintable(Settings::storePath()));
}

FreshStore::~FreshStore()
{
    Settings::unload();
}

void FreshStore::openIn(const QString &configDir)
{
    Settings::unload();
    Settings::setConfigDir(configDir);
    Settings::loadSettings();
}

void FreshStore::clear()
{
    // Closed before its file is removed, so that no open store writes old values back.
    Settings::unload();
    QFile::remove(Settings::storePath());
    Settings::loadSettings();
}

void FreshStore::restart()
{
    Settings::unload();
    Settings::loadSettings();
}

QVariant FreshStore::onDisk(const QString &key, const QVariant &ifNoFile)
{
    const QString copy = Settings::storePath() + QStringLiteral(".copy");
    // QFile::copy does not overwrite, so a leftover copy would make it fail.
    QFile::remove(copy);
    if (!QFile::copy(Settings::storePath(), copy))
        return ifNoFile;
    const QVariant value = QSettings(copy, QSettings::IniFormat).value(key);
    QFile::remove(copy);
    return value;
}

void FreshStore::isolateUserFolders(const QString &home)
{
    QStandardPaths::setTestModeEnabled(true);
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, home);
}
