#include "platform/font_renamer.h"

#include "platform/font_data_check.h"

#include <QList>
#include <QtEndian>

#include <algorithm>
#include <tuple>

namespace {
constexpr quint32 nameTag = 0x6E616D65;
constexpr quint32 headTag = 0x68656164;

quint32 be32(const QByteArray &d, qint64 at)
{
    return qFromBigEndian<quint32>(d.constData() + at);
}

quint16 be16(const QByteArray &d, qint64 at)
{
    return qFromBigEndian<quint16>(d.constData() + at);
}

void put32(QByteArray &d, qint64 at, quint32 v)
{
    qToBigEndian(v, d.data() + at);
}

void append16(QByteArray &d, quint16 v)
{
    char b[2];
    qToBigEndian(v, b);
    d.append(b, 2);
}

// Sum of the big-endian 32-bit words, the last one padded with zeros.
quint32 checksum(const QByteArray &d, qint64 offset, qint64 length)
{
    quint32 sum = 0;
    for (qint64 i = 0; i < length; i += 4) {
        quint32 word = 0;
        for (int b = 0; b < 4; ++b)
            word = (word << 8) | quint8(i + b < length ? d.at(offset + i + b) : 0);
        sum += word;
    }
    return sum;
}

// The records that name the family or the whole face, in any form: family (1), unique id (3),
// full name (4), PostScript name (6), typographic family (16), Macintosh full name (18),
// CID findfont name (20), WWS family (21) and variations PostScript prefix (25).
bool namesFace(quint16 id)
{
    return id == 1 || id == 3 || id == 4 || id == 6 || id == 16 || id == 18 || id == 20 || id == 21
        || id == 25;
}

struct Record
{
    quint16 platform, encoding, language, id;
    QByteArray text;
};

QByteArray utf16be(const QString &s)
{
    QByteArray out;
    for (const QChar c : s)
        append16(out, c.unicode());
    return out;
}
} // namespace

QByteArray renamedFont(const QByteArray &data, const QString &family)
{
    if (family.isEmpty() || data.size() < 12)
        return {};
    const quint32 version = be32(data, 0);
    const bool sfnt
        = version == 0x00010000 || version == 0x4F54544F /* OTTO */ || version == 0x74727565 /* true */;
    if (!sfnt || !fontTablesInBounds(data))
        return {};
    const qint64 tables = be16(data, 4);
    qint64 nameRecord = -1;
    qint64 headRecord = -1;
    for (qint64 i = 0; i < tables; ++i) {
        const qint64 record = 12 + 16 * i;
        if (be32(data, record) == nameTag)
            nameRecord = record;
        else if (be32(data, record) == headTag)
            headRecord = record;
    }
    if (nameRecord < 0 || headRecord < 0 || be32(data, headRecord + 12) < 12)
        return {};

    const qint64 table = be32(data, nameRecord + 8);
    const qint64 count = be16(data, table + 2);
    const qint64 storage = table + be16(data, table + 4);
    QList<Record> records;
    bool symbol = false;
    for (qint64 i = 0; i < count; ++i) {
        const qint64 r = table + 6 + 12 * i;
        const Record rec { be16(data, r), be16(data, r + 2), be16(data, r + 4), be16(data, r + 6),
            data.mid(storage + be16(data, r + 10), be16(data, r + 8)) };
        symbol = symbol || (rec.platform == 3 && rec.encoding == 0);
        if (!namesFace(rec.id))
            records.append(rec);
    }
    // Windows reads the names of a symbol font only in the symbol encoding.
    const quint16 encoding = symbol ? 0 : 1;
    QString postScript;
    for (const QChar c : family)
        postScript += c.isLetterOrNumber() && c.unicode() < 0x80 ? c : QLatin1Char('-');
    records.append({ 3, encoding, 0x409, 1, utf16be(family) });
    records.append({ 3, encoding, 0x409, 3, utf16be(family) });
    records.append({ 3, encoding, 0x409, 4, utf16be(family) });
    records.append({ 3, encoding, 0x409, 6, utf16be(postScript) });
    std::sort(records.begin(), records.end(), [](const Record &a, const Record &b) {
        return std::tie(a.platform, a.encoding, a.language, a.id)
            < std::tie(b.platform, b.encoding, b.language, b.id);
    });

    QByteArray name;
    QByteArray strings;
    append16(name, 0);
    append16(name, quint16(records.size()));
    append16(name, quint16(6 + 12 * records.size()));
    for (const Record &r : std::as_const(records)) {
        if (strings.size() + r.text.size() > 0xFFFF)
            return {};
        append16(name, r.platform);
        append16(name, r.encoding);
        append16(name, r.language);
        append16(name, r.id);
        append16(name, quint16(r.text.size()));
        append16(name, quint16(strings.size()));
        strings += r.text;
    }
    name += strings;

    // The new table goes at the end, four-byte aligned; the old one stays unreferenced.
    QByteArray out = data;
    out.append((4 - out.size() % 4) % 4, '\0');
    const qint64 at = out.size();
    out += name;
    out.append((4 - out.size() % 4) % 4, '\0');
    put32(out, nameRecord + 4, checksum(out, at, name.size()));
    put32(out, nameRecord + 8, quint32(at));
    put32(out, nameRecord + 12, quint32(name.size()));
    // The whole file sums to a fixed value once head's adjustment is counted.
    const qint64 head = be32(out, headRecord + 8);
    put32(out, head + 8, 0);
    put32(out, headRecord + 4, checksum(out, head, be32(out, headRecord + 12)));
    put32(out, head + 8, 0xB1B0AFBA - checksum(out, 0, out.size()));
    return out;
}
