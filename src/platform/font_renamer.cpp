#include "platform/font_renamer.h"

#include "platform/font_data_check.h"
#include "util/file_bytes.h"

#include <QBuffer>
#include <QIODevice>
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
quint32 checksum(const QByteArray &d)
{
    const char *p = d.constData();
    const qint64 length = d.size();
    quint32 sum = 0;
    qint64 i = 0;
    for (; i + 4 <= length; i += 4)
        sum += qFromBigEndian<quint32>(p + i);
    if (i < length) {
        quint32 last = 0;
        for (int b = 0; b < 4; ++b)
            last = (last << 8) | quint8(i + b < length ? p[i + b] : 0);
        sum += last;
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

namespace {
QByteArray readAt(QIODevice &in, qint64 offset, qint64 length)
{
    if (!in.seek(offset))
        return {};
    QByteArray bytes = in.read(length);
    return bytes.size() == length ? bytes : QByteArray();
}

QByteArray word(quint32 v)
{
    QByteArray b(4, Qt::Uninitialized);
    qToBigEndian(v, b.data());
    return b;
}

// The naming table that gives the face `family` as its only family, full and PostScript
// name, its other records kept; empty when the names no longer fit the format.
QByteArray renamedNameTable(const QByteArray &table, const QString &family)
{
    const qint64 count = be16(table, 2);
    const qint64 storage = be16(table, 4);
    QList<Record> records;
    bool symbol = false;
    for (qint64 i = 0; i < count; ++i) {
        const qint64 r = 6 + 12 * i;
        const Record rec { be16(table, r), be16(table, r + 2), be16(table, r + 4), be16(table, r + 6),
            table.mid(storage + be16(table, r + 10), be16(table, r + 8)) };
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
    return name + strings;
}

struct Patch
{
    qint64 at;
    QByteArray bytes;
};

// Overwrites the bytes of `chunk`, which starts at `from` in the file, that `patches` cover.
void applyPatches(QByteArray &chunk, qint64 from, const QList<Patch> &patches)
{
    for (const Patch &p : patches) {
        for (qint64 i = 0; i < p.bytes.size(); ++i) {
            const qint64 at = p.at + i - from;
            if (at >= 0 && at < chunk.size())
                chunk[at] = p.bytes.at(i);
        }
    }
}
} // namespace

bool writeRenamedFont(QIODevice &in, const QString &family, QIODevice &out, QStringList *styleNames)
{
    const qint64 size = in.size();
    const QByteArray header = readAt(in, 0, 12);
    if (family.isEmpty() || header.isEmpty())
        return false;
    const quint32 version = be32(header, 0);
    const bool sfnt
        = version == 0x00010000 || version == 0x4F54544F /* OTTO */ || version == 0x74727565 /* true */;
    const qint64 tables = be16(header, 4);
    const QByteArray directory = sfnt && tables > 0 ? readAt(in, 12, 16 * tables) : QByteArray();
    if (directory.isEmpty())
        return false;
    qint64 nameRecord = -1;
    qint64 headRecord = -1;
    bool variable = false;
    for (qint64 i = 0; i < tables; ++i) {
        const qint64 record = 16 * i;
        variable = variable || be32(directory, record) == 0x66766172 /* fvar */;
        if (qint64(be32(directory, record + 8)) + be32(directory, record + 12) > size)
            return false;
        if (be32(directory, record) == nameTag)
            nameRecord = record;
        else if (be32(directory, record) == headTag)
            headRecord = record;
    }
    if (nameRecord < 0 || headRecord < 0 || be32(directory, headRecord + 12) < 12)
        return false;
    const QByteArray oldName = readAt(in, be32(directory, nameRecord + 8), be32(directory, nameRecord + 12));
    const qint64 headAt = be32(directory, headRecord + 8);
    QByteArray head = readAt(in, headAt, be32(directory, headRecord + 12));
    if (!fontNameTableInBounds(oldName) || head.isEmpty())
        return false;
    const QByteArray name = renamedNameTable(oldName, family);
    if (name.isEmpty())
        return false;
    if (styleNames)
        *styleNames = fontStyleNames(oldName, variable);

    // The new table goes at the end, four-byte aligned; the old one stays unreferenced. The
    // whole file then sums to a fixed value once head's adjustment, counted as zero, is set.
    const qint64 nameAt = size + (4 - size % 4) % 4;
    put32(head, 8, 0);
    QList<Patch> patches { { 12 + nameRecord + 4, word(checksum(name)) },
        { 12 + nameRecord + 8, word(quint32(nameAt)) }, { 12 + nameRecord + 12, word(quint32(name.size())) },
        { 12 + headRecord + 4, word(checksum(head)) }, { headAt + 8, word(0) } };
    // Streamed a slice at a time: a colour emoji file is tens of megabytes.
    constexpr qint64 slice = 1 << 20; // a multiple of four, so every slice starts a word
    quint32 sum = 0;
    if (!in.seek(0))
        return false;
    for (qint64 from = 0; from < size; from += slice) {
        QByteArray chunk = in.read(std::min(slice, size - from));
        if (chunk.isEmpty())
            return false;
        applyPatches(chunk, from, patches);
        if (out.write(chunk) != chunk.size())
            return false;
        sum += checksum(chunk);
    }
    QByteArray tail((4 - size % 4) % 4, '\0');
    tail += name;
    tail.append((4 - tail.size() % 4) % 4, '\0');
    sum += checksum(name);
    return out.write(tail) == tail.size() && out.seek(headAt + 8) && out.write(word(0xB1B0AFBA - sum)) == 4
        && out.seek(out.size());
}

QByteArray renamedFont(const QByteArray &data, const QString &family)
{
    const std::unique_ptr<QIODevice> in = bytesDevice(data);
    QBuffer out;
    if (!in || !out.open(QIODevice::ReadWrite) || !writeRenamedFont(*in, family, out))
        return {};
    return out.data();
}
