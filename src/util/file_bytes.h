#pragma once

#include <QBuffer>
#include <QByteArray>
#include <QFile>

#include <memory>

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

// `data` open for reading as a device, for code that streams what it reads; null when empty.
inline std::unique_ptr<QIODevice> bytesDevice(const QByteArray &data)
{
    if (data.isEmpty())
        return nullptr;
    auto buffer = std::make_unique<QBuffer>();
    buffer->setData(data);
    buffer->open(QIODevice::ReadOnly);
    return buffer;
}
