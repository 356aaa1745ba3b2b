/*
 * Joins three metadata files on the family name into one entry per family, then prints the entries
 * as compact JSON. load() parses all three inputs before it touches the members, then walks the
 * families in file order, and factsJson() keeps that order. Each subset's ranges pass through
 * compactRanges(), and every distinct result is stored once in m_rangeSets. Entries refer to that
 * table by index, so the two members belong together and are usable only after load() has returned
 * true.
 */
#include "family_facts_generator.h"

#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <algorithm>

namespace {

// Fills `object` only on success and `error` only on failure, so the calls in load() can be
// chained and the first failing file is the one reported.
bool parseObject(const QByteArray &text, const char *what, QJsonObject *object, QString *error)
{
    QJsonParseError parseError;
    const QJsonDocument doc = QJsonDocument::fromJson(text, &parseError);
    if (parseError.error != QJsonParseError::NoError || !doc.isObject()) {
        *error
            = QStringLiteral("%1: not a JSON object (%2)").arg(QLatin1String(what), parseError.errorString());
        return false;
    }
    *object = doc.object();
    return true;
}

// The metadata keys both files by a slug ("open-sans"); the catalogue speaks family names.
QHash<QString, QJsonObject> byFamily(const QJsonObject &root)
{
    // insert() replaces, so if two slugs carry the same family name, the later one in key order
    // wins.
    QHash<QString, QJsonObject> out;
    for (auto it = root.begin(); it != root.end(); ++it) {
        const QJsonObject object = it.value().toObject();
        out.insert(object.value(QLatin1String("family")).toString(), object);
    }
    return out;
}

// The 'g' format drops trailing zeros, so 100.0 is written as 100 and 0.5 as 0.5, with at most ten
// significant digits.
QByteArray number(double value)
{
    return QByteArray::number(value, 'g', 10);
}

QByteArray jsonString(const QString &text)
{
    // Family names and dates hold no characters JSON must escape but these two.
    QString escaped = text;
    // Backslashes go first: the quote step adds backslashes of its own, which would otherwise be
    // doubled.
    escaped.replace(QLatin1Char('\\'), QLatin1String("\\\\"))
        .replace(QLatin1Char('"'), QLatin1String("\\\""));
    return '"' + escaped.toUtf8() + '"';
}

} // namespace

// Brings a CSS range list into one canonical form, so that lists covering the same code points
// give the same text and load() can share them. One malformed part rejects the whole list with
// nullopt, while an empty list is valid and gives an empty text.
std::optional<QString> FamilyFactsGenerator::compactRanges(const QString &cssRanges)
{
    QList<QPair<uint, uint>> ranges;
    for (const QString &part : cssRanges.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        const QString item = part.trimmed();
        if (!item.startsWith(QLatin1String("U+"), Qt::CaseInsensitive))
            return std::nullopt;
        // A single code point has no dash, so first and last are the same element: "U+0131" gives
        // low = high = 0x131.
        const QStringList bounds = item.mid(2).split(QLatin1Char('-'));
        bool okLow = false;
        bool okHigh = false;
        const uint low = bounds.constFirst().toUInt(&okLow, 16);
        const uint high = bounds.constLast().toUInt(&okHigh, 16);
        // The upper limit is the last Unicode code point, and it also keeps the `+ 1` in the merge
        // below from overflowing.
        if (bounds.size() > 2 || !okLow || !okHigh || high < low || high > 0x10FFFF)
            return std::nullopt;
        ranges.append({ low, high });
    }
    // Sorting by start lets the merge compare each range with the last merged one only.
    std::sort(ranges.begin(), ranges.end());
    QList<QPair<uint, uint>> merged;
    for (const auto &range : std::as_const(ranges)) {
        // The `+ 1` also joins neighbours without a gap: 0-ff and 100-17f become 0-17f. The max()
        // keeps the longer end when a range lies inside the previous one, as 20-7e does in 0-ff.
        if (!merged.isEmpty() && range.first <= merged.last().second + 1)
            merged.last().second = std::max(merged.last().second, range.second);
        else
            merged.append(range);
    }
    QStringList out;
    for (const auto &[low, high] : std::as_const(merged)) {
        out.append(low == high ? QString::number(low, 16)
                               : QString::number(low, 16) + QLatin1Char('-') + QString::number(high, 16));
    }
    return out.join(QLatin1Char(','));
}

bool FamilyFactsGenerator::load(const QByteArray &familiesJson, const QByteArray &variableJson,
    const QByteArray &googleFontsJson, QString *error)
{
    QJsonObject families;
    QJsonObject variable;
    QJsonObject googleFonts;
    if (!parseObject(familiesJson, "families.json", &families, error)
        || !parseObject(variableJson, "variable.json", &variable, error)
        || !parseObject(googleFontsJson, "google-fonts-v2.json", &googleFonts, error))
        return false;
    const QHash<QString, QJsonObject> axesOf = byFamily(variable);
    const QHash<QString, QJsonObject> subsetsOf = byFamily(googleFonts);

    // Cleared only once all inputs have parsed, so a parse error leaves an earlier result in
    // place.
    m_entries.clear();
    m_rangeSets.clear();
    // Compacted text to its position in m_rangeSets, which saves searching the list for every
    // subset.
    QHash<QString, int> setIndex;
    for (const QJsonValue &value : families.value(QLatin1String("families")).toArray()) {
        const QJsonObject family = value.toObject();
        FamilyFactsEntry entry;
        entry.name = family.value(QLatin1String("family")).toString();
        entry.styles = int(family.value(QLatin1String("variants")).toArray().size());
        entry.dateAdded = family.value(QLatin1String("dateAdded")).toString();
        // The type test keeps a missing or null rank absent instead of turning it into 0.
        if (const QJsonValue trending = family.value(QLatin1String("trending")); trending.isDouble())
            entry.trending = trending.toInt();

        // A family that variable.json lacks yields an empty object here, and so an entry without
        // axes; that is no error.
        const QJsonObject axes = axesOf.value(entry.name).value(QLatin1String("axes")).toObject();
        for (auto it = axes.begin(); it != axes.end(); ++it) {
            const QJsonObject axis = it.value().toObject();
            // The metadata writes the numbers as text.
            entry.axes.append({ it.key(), axis.value(QLatin1String("min")).toString().toDouble(),
                axis.value(QLatin1String("default")).toString().toDouble(),
                axis.value(QLatin1String("max")).toString().toDouble() });
        }

        // Unlike the axes, the subsets are required: a family without them stops the run.
        if (!subsetsOf.contains(entry.name)) {
            *error = QStringLiteral("google-fonts-v2.json has no family \"%1\"").arg(entry.name);
            return false;
        }
        const QJsonObject ranges
            = subsetsOf.value(entry.name).value(QLatin1String("unicodeRange")).toObject();
        QList<int> sets;
        for (auto it = ranges.begin(); it != ranges.end(); ++it) {
            const std::optional<QString> compact = compactRanges(it.value().toString());
            if (!compact) {
                *error = QStringLiteral("%1, subset %2: unreadable unicodeRange").arg(entry.name, it.key());
                return false;
            }
            auto found = setIndex.constFind(*compact);
            if (found == setIndex.constEnd()) {
                // The size is read before the append, so it is the index the new text is about to
                // get.
                found = setIndex.insert(*compact, int(m_rangeSets.size()));
                m_rangeSets.append(*compact);
            }
            // Two subsets of one family can compact to the same text; the family lists it once.
            if (!sets.contains(*found))
                sets.append(*found);
        }
        // Subsets are visited by name, so their indexes can come in as 5, 0, 3; they are stored as
        // 0, 3, 5.
        std::sort(sets.begin(), sets.end());
        entry.rangeSets = sets;
        m_entries.append(entry);
    }
    return true;
}

QByteArray FamilyFactsGenerator::factsJson() const
{
    // One family a line, keys in a fixed order: a rerun is byte-identical and a diff readable.
    QByteArray out = "{\"rangeSets\":[\n";
    for (qsizetype i = 0; i < m_rangeSets.size(); ++i)
        out += jsonString(m_rangeSets.at(i)) + (i + 1 < m_rangeSets.size() ? ",\n" : "\n");
    out += "],\n\"families\":{\n";
    for (qsizetype i = 0; i < m_entries.size(); ++i) {
        const FamilyFactsEntry &e = m_entries.at(i);
        // Styles and ranges are written for every family, the keys between them only when known,
        // for example "Name":{"styles":4,"axes":[["wght",100,400,900]],"ranges":[0,2]}.
        out += jsonString(e.name) + ":{\"styles\":" + QByteArray::number(e.styles);
        if (!e.axes.isEmpty()) {
            out += ",\"axes\":[";
            for (qsizetype a = 0; a < e.axes.size(); ++a) {
                const FactsAxis &axis = e.axes.at(a);
                out += (a ? ",[" : "[") + jsonString(axis.tag) + ',' + number(axis.min) + ','
                    + number(axis.defaultValue) + ',' + number(axis.max) + ']';
            }
            out += ']';
        }
        if (!e.dateAdded.isEmpty())
            out += ",\"dateAdded\":" + jsonString(e.dateAdded);
        // Tests whether a rank is present, not its value, so a rank of 0 would still be written.
        if (e.trending)
            out += ",\"trending\":" + QByteArray::number(*e.trending);
        out += ",\"ranges\":[";
        for (qsizetype r = 0; r < e.rangeSets.size(); ++r)
            out += (r ? "," : "") + QByteArray::number(e.rangeSets.at(r));
        out += i + 1 < m_entries.size() ? "]},\n" : "]}\n";
    }
    return out + "}}\n";
}
