#pragma once

#include <QByteArray>
#include <QFile>

// The whole of an open file: mapped where the file allows it (the program's uncompressed
// resources are then read in place, not copied), read otherwise. Mapped bytes stay valid
// while `file` is open.
inline QByteArray fileBytes(QFile &file)
{
    const qint64 size = file.size();
    if (const uchar *mapped = size > 0 ? file.map(0, size) : nullptr)
        return QByteArray::fromRawData(reinterpret_cast<const char *>(mapped), qsizetype(size));
    return file.readAll();
}
