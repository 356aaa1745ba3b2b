#pragma once

#include <QLockFile>
#include <QString>
#include <QTemporaryDir>

#include <memory>

// The folder the renamed face copies of one run are written to: "<prefix>-XXXXXX" in the
// temporary folder, removed with the object, with a lock file in it that the run holds. The
// folders of runs that ended without removing theirs (killed, crashed) hold a lock file that
// no living process holds: removeStale() removes them.
class FaceCopyFolder
{
public:
    // The first folder a process makes removes the stale folders beside it.
    explicit FaceCopyFolder(const QString &parent, const QString &prefix);
    ~FaceCopyFolder();

    bool isValid() const { return m_dir.isValid() && m_lock && m_lock->isLocked(); }
    QString errorString() const { return m_dir.errorString(); }
    QString path() const { return m_dir.path(); }
    QString filePath(const QString &name) const { return m_dir.filePath(name); }

    // Removes the "<prefix>-*" folders in `parent` whose lock file no living process holds;
    // folders without one (not made this way) stay. The number removed.
    static int removeStale(const QString &parent, const QString &prefix);
    static QString lockFileName() { return QStringLiteral("owner.lock"); }

private:
    QTemporaryDir m_dir;
    std::unique_ptr<QLockFile> m_lock;
};
