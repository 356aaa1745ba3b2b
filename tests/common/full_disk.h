#pragma once

#include <QString>
#include <QTemporaryDir>

// A real file system with no space left: a small tmpfs mounted in a temporary folder and
// filled to the last block. Mounting needs root (or CAP_SYS_ADMIN); isValid() says whether
// it worked, and tests skip the full-disk case without it.
//
//     FullDisk disk;
//     if (!disk.isValid()) QSKIP("...");
//     ... write under disk.path() ...
class FullDisk
{
public:
    FullDisk();
    ~FullDisk();
    FullDisk(const FullDisk &) = delete;
    FullDisk &operator=(const FullDisk &) = delete;

    bool isValid() const { return m_mounted; }
    QString path() const { return m_dir.path(); }
    // Every file under path() but the filler, with its size.
    QStringList entries() const;

private:
    QTemporaryDir m_dir;
    bool m_mounted = false;
};
