#include "font_data_check.h"

#include <QtEndian>

namespace {
quint32 be32(const QByteArray &d, qint64 at)
{
    return qFromBigEndian<quint32>(d.constData() + at);
}

quint16 be16(const QByteArray &d, qint64 at)
{
    return qFromBigEndian<quint16>(d.constData() + at);
}

bool isSfntVersion(quint32 tag)
{
    return tag == 0x00010000 || tag == 0x4F54544F /* OTTO */ || tag == 0x74727565 /* true */;
}

// The naming table's records must point inside its string storage: FreeType drops the
// ones that do not, and fontconfig has mishandled what was left of such tables.
bool namesInBounds(const QByteArray &d, qint64 offset, qint64 length)
{
    if (length < 6)
        return false;
    const qint64 count = be16(d, offset + 2);
    const qint64 storage = be16(d, offset + 4);
    if (6 + 12 * count > length || storage > length)
        return false;
    for (qint64 i = 0; i < count; ++i) {
        const qint64 record = offset + 6 + 12 * i;
        if (storage + be16(d, record + 10) + be16(d, record + 8) > length)
            return false;
    }
    return true;
}

// One table directory at `at`: its records, then each table inside the data.
bool directoryInBounds(const QByteArray &d, qint64 at)
{
    const qint64 size = d.size();
    if (at < 0 || at + 12 > size || !isSfntVersion(be32(d, at)))
        return false;
    const qint64 tables = be16(d, at + 4);
    if (tables == 0 || at + 12 + 16 * tables > size)
        return false;
    for (qint64 i = 0; i < tables; ++i) {
        const qint64 record = at + 12 + 16 * i;
        const qint64 offset = be32(d, record + 8);
        const qint64 length = be32(d, record + 12);
        if (offset + length > size)
            return false;
        if (be32(d, record) == 0x6E616D65 /* name */ && !namesInBounds(d, offset, length))
            return false;
    }
    return true;
}
} // namespace

bool fontTablesInBounds(const QByteArray &data)
{
    if (data.size() < 12)
        return false;
    const quint32 tag = be32(data, 0);
    if (tag == 0x74746366) { // ttcf: a collection, each font its own directory
        const qint64 fonts = be32(data, 8);
        if (fonts == 0 || 12 + 4 * fonts > data.size())
            return false;
        for (qint64 i = 0; i < fonts; ++i) {
            if (!directoryInBounds(data, be32(data, 12 + 4 * i)))
                return false;
        }
        return true;
    }
    if (isSfntVersion(tag))
        return directoryInBounds(data, 0);
    return true;
}
