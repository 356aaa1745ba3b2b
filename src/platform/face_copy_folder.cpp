#include "platform/face_copy_folder.h"

#include "platform/log.h"

#include <QDir>

FaceCopyFolder::FaceCopyFolder(const QString &parent, const QString &prefix)
    : m_dir(parent + QLatin1Char('/') + prefix + QStringLiteral("-XXXXXX"))
{
    static bool swept = false;
    if (!std::exchange(swept, true)) {
        if (const int n = removeStale(parent, prefix); n > 0)
            qCDebug(lcPlatform).noquote() << "removed" << n << "font folders of runs that ended";
    }
    if (!m_dir.isValid())
        return;
    m_lock = std::make_unique<QLockFile>(m_dir.filePath(lockFileName()));
    // Held for as long as the run: never stale while its process lives.
    m_lock->setStaleLockTime(0);
    if (!m_lock->tryLock(0))
        qCWarning(lcPlatform).noquote() << "font folder not locked:" << m_dir.path();
}

FaceCopyFolder::~FaceCopyFolder()
{
    m_lock.reset(); // the lock file goes before its folder
}

int FaceCopyFolder::removeStale(const QString &parent, const QString &prefix)
{
    int removed = 0;
    const QDir dir(parent);
    for (const QString &name :
        dir.entryList({ prefix + QStringLiteral("-*") }, QDir::Dirs | QDir::NoDotAndDotDot)) {
        const QString folder = dir.filePath(name);
        if (!QFileInfo::exists(folder + QLatin1Char('/') + lockFileName()))
            continue;
        QLockFile lock(folder + QLatin1Char('/') + lockFileName());
        lock.setStaleLockTime(0);
        // Taken only when the process that wrote it is gone.
        if (!lock.tryLock(0))
            continue;
        lock.unlock();
        if (QDir(folder).removeRecursively())
            ++removed;
    }
    return removed;
}
