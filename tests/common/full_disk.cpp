/*
 * Mounts a 64 KiB tmpfs on the temporary folder and writes one filler file until the file system
 * takes no more. The destructor unmounts only what the constructor managed to mount.
 */
#include "full_disk.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QProcess>

namespace {
const QString fillerName = QStringLiteral("filler");

bool run(const QString &program, const QStringList &args)
{
    QProcess p;
    p.start(program, args);
    return p.waitForFinished(20000) && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
}
} // namespace

FullDisk::FullDisk()
{
    if (!m_dir.isValid())
        return;
    m_mounted = run(QStringLiteral("mount"),
        { QStringLiteral("-t"), QStringLiteral("tmpfs"), QStringLiteral("-o"), QStringLiteral("size=64k"),
            QStringLiteral("tmpfs"), m_dir.path() });
    if (!m_mounted)
        return;
    // Folders take no blocks on tmpfs: made before the fill, they can still be made after.
    QFile filler(m_dir.filePath(fillerName));
    if (filler.open(QIODevice::WriteOnly)) {
        const QByteArray block(4096, 'x');
        // flush() pushes each block out of QFile's own buffer, so a full file system ends the loop
        // instead of going unnoticed in memory.
        while (filler.write(block) == block.size() && filler.flush()) { }
    }
}

FullDisk::~FullDisk()
{
    // Must run before m_dir is destroyed, which removes the folder; -l detaches the mount even
    // while a file in it is still open.
    if (m_mounted)
        run(QStringLiteral("umount"), { QStringLiteral("-l"), m_dir.path() });
}

QStringList FullDisk::entries() const
{
    QStringList found;
    QDirIterator it(m_dir.path(), QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        if (QFileInfo(path).fileName() != fillerName)
            found.append(QDir(m_dir.path()).relativeFilePath(path) + QLatin1Char(' ')
                + QString::number(QFileInfo(path).size()));
    }
    return found;
}
