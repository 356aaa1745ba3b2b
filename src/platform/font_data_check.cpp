/*
 * Walks the big-endian structures of font files by hand, first to test that offsets and lengths
 * stay inside the data, then to read names. The bounds tests go from the outside in: the table
 * directory, each table, then the records of the naming table. The name readers rely on that
 * order, since tableRecords() tests nothing itself and both of its callers run namesInBounds()
 * first. The records it returns are then ranked, so that the choice among platforms and languages
 * does not hang on their order in the file.
 */
#include "platform/font_data_check.h"

#include <QList>
#include <QtEndian>

#include <algorithm>

namespace {
quint32 be32(const QByteArray &d, qint64 at)
{
    // Reads without a range test: the caller must have shown that four bytes lie at `at`.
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
    // The header takes 6 bytes and each record 12, so a table with 2 records needs at least 30.
    // This must hold before the loop reads any record.
    if (6 + 12 * count > length || storage > length)
        return false;
    for (qint64 i = 0; i < count; ++i) {
        const qint64 record = offset + 6 + 12 * i;
        // A record gives its text's length at byte 8 and its offset at byte 10, counted from the
        // string storage. With storage at 30, offset 20 and length 10, the text ends at 60, which
        // a table of 60 bytes still holds.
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
        // Both values are 32-bit in the file but summed as 64-bit, so a huge offset plus a length
        // cannot wrap round to a small number and pass.
        if (offset + length > size)
            return false;
        if (be32(d, record) == 0x6E616D65 /* name */ && !namesInBounds(d, offset, length))
            return false;
    }
    return true;
}
} // namespace

bool fontNameTableInBounds(const QByteArray &table)
{
    return namesInBounds(table, 0, table.size());
}

bool fontTablesInBounds(const QByteArray &data)
{
    // Applies to data of every kind: anything shorter than a directory header is refused, before
    // its tag is read.
    if (data.size() < 12)
        return false;
    const quint32 tag = be32(data, 0);
    if (tag == 0x74746366) { // ttcf: a collection, each font its own directory
        const qint64 fonts = be32(data, 8);
        // The list of directory offsets starts at byte 12 with 4 bytes for each font, so 3 fonts
        // need 24 bytes. The test also bounds the loop below, whatever count the file claims.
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

namespace {
struct NameRecord
{
    quint16 id = 0;
    int platformRank = 0; // Windows, Unicode, then Macintosh
    bool english = false;
    QString text;
};

QList<NameRecord> tableRecords(const QByteArray &data, qint64 table);

// The readable records of the naming table of an OpenType/TrueType file (the first font of
// a collection); `variable` tells whether the face is a variable font.
QList<NameRecord> nameRecords(const QByteArray &data, bool *variable)
{
    *variable = false;
    const qint64 size = data.size();
    // Sixteen bytes cover the first directory offset of a collection, read from byte 12 below.
    if (size < 16)
        return {};
    qint64 at = 0;
    if (be32(data, 0) == 0x74746366 /* ttcf */) {
        if (be32(data, 8) == 0)
            return {};
        at = be32(data, 12);
    }
    if (at + 12 > size || !isSfntVersion(be32(data, at)))
        return {};
    const qint64 tables = be16(data, at + 4);
    if (at + 12 + 16 * tables > size)
        return {};
    qint64 table = -1;
    qint64 length = 0;
    for (qint64 i = 0; i < tables; ++i) {
        const qint64 record = at + 12 + 16 * i;
        const quint32 tag = be32(data, record);
        // Noted before the naming table is judged, so a variable font is reported as such even
        // when its names turn out unreadable.
        if (tag == 0x66766172 /* fvar */)
            *variable = true;
        if (tag == 0x6E616D65 /* name */) {
            table = be32(data, record + 8);
            length = be32(data, record + 12);
        }
    }
    // `table` is still -1 when the directory lists no naming table.
    if (table < 0 || table + length > size || !namesInBounds(data, table, length))
        return {};
    return tableRecords(data, table);
}

// Needs a table that has passed namesInBounds(); `table` is its offset in `data`, 0 when `data` is
// the table alone. Records in other encodings and those with empty text are left out.
QList<NameRecord> tableRecords(const QByteArray &data, qint64 table)
{
    QList<NameRecord> records;
    const qint64 count = be16(data, table + 2);
    const qint64 storage = table + be16(data, table + 4);
    for (qint64 i = 0; i < count; ++i) {
        const qint64 record = table + 6 + 12 * i;
        const quint16 platform = be16(data, record);
        const quint16 encoding = be16(data, record + 2);
        const quint16 language = be16(data, record + 4);
        NameRecord name;
        name.id = be16(data, record + 6);
        const qint64 bytes = be16(data, record + 8);
        const qint64 text = storage + be16(data, record + 10);
        if (platform == 3 || platform == 0) { // UTF-16BE
            // An odd last byte is dropped: 7 bytes give 3 characters.
            name.text.resize(bytes / 2);
            for (qint64 c = 0; c < bytes / 2; ++c)
                name.text[c] = QChar(be16(data, text + 2 * c));
            name.platformRank = platform == 3 ? 0 : 1;
            // The low ten bits of a Windows language are the primary language, so 0x0409 and
            // 0x0809 both count as English. Unicode records are all taken as English here.
            name.english = platform == 0 || (language & 0x3FF) == 0x09;
        } else if (platform == 1 && encoding == 0) { // Mac Roman, of which only ASCII reads the same
            const QByteArray roman = data.mid(text, bytes);
            if (std::any_of(roman.cbegin(), roman.cend(), [](char c) { return c & 0x80; }))
                continue;
            name.text = QString::fromLatin1(roman);
            name.platformRank = 2;
            name.english = language == 0;
        } else {
            continue;
        }
        if (!name.text.isEmpty())
            records.append(name);
    }
    return records;
}

QStringList styleNames(const QList<NameRecord> &records)
{
    struct Name
    {
        int rank; // smaller first
        QString text;
    };
    QList<Name> names;
    for (const NameRecord &r : records) {
        // Subfamily names: WWS (22), typographic (17), legacy (2).
        const int idRank = r.id == 22 ? 0 : r.id == 17 ? 1 : r.id == 2 ? 2 : -1;
        // Platform weighs most, then the kind of name, then the language. A Windows typographic
        // name in English gets (0 * 3 + 1) * 2 + 0 = 2, in another language 3, and a Unicode WWS
        // name (1 * 3 + 0) * 2 + 0 = 6.
        if (idRank >= 0)
            names.append({ (r.platformRank * 3 + idRank) * 2 + (r.english ? 0 : 1), r.text });
    }
    // Stable, so names of equal rank keep the order of the table.
    std::stable_sort(
        names.begin(), names.end(), [](const Name &a, const Name &b) { return a.rank < b.rank; });
    QStringList list;
    for (const Name &n : std::as_const(names)) {
        if (!list.contains(n.text))
            list.append(n.text);
    }
    return list;
}
} // namespace

QStringList fontStyleNames(const QByteArray &data)
{
    bool variable = false;
    const QList<NameRecord> records = nameRecords(data, &variable);
    return variable ? QStringList() : styleNames(records);
}

QStringList fontStyleNames(const QByteArray &nameTable, bool variable)
{
    if (variable || !fontNameTableInBounds(nameTable))
        return {};
    return styleNames(tableRecords(nameTable, 0));
}

QString fontCopyright(const QByteArray &data)
{
    bool variable = false;
    const QList<NameRecord> records = nameRecords(data, &variable);
    const NameRecord *best = nullptr;
    const auto rank = [](const NameRecord &r) { return r.platformRank * 2 + (r.english ? 0 : 1); };
    for (const NameRecord &r : records) {
        // The strict comparison keeps the first of equally ranked records. `best` points into
        // `records`, which must not change while it is used.
        if (r.id == 0 && !r.text.trimmed().isEmpty() && (!best || rank(r) < rank(*best)))
            best = &r;
    }
    return best ? best->text.trimmed() : QString();
}
