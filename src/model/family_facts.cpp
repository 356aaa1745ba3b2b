/*
 * Loads a JSON table of facts per family and answers from it which characters of a text a family
 * lacks. readAhead() may parse the file on another thread; table() waits for that read or, if none
 * was started, reads the file itself. Both ways end in adopt(), which keeps the first table it
 * gets and signals once. Character lookups rest on each family's ranges being sorted and disjoint,
 * which unite() sees to during parsing.
 */
#include "model/family_facts.h"

#include "model/log.h"
#include "util/background_reads.h"

#include <QFile>
#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <algorithm>

namespace {

QString &overridePath()
{
    static QString path;
    return path;
}

QString sourcePath()
{
    return overridePath().isEmpty() ? QStringLiteral(":/assets/fontfacts.json") : overridePath();
}

// Gives an empty table, not null, when the file can't be opened or parsed, because table()
// dereferences the result. The empty table is then adopted like any other, so the read is not
// tried again.
std::shared_ptr<const FamilyFacts::Table> readFile(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        qCWarning(lcModel).noquote() << "family facts unreadable:" << path;
        return std::make_shared<const FamilyFacts::Table>();
    }
    auto table = FamilyFacts::parse(file.readAll());
    return table ? table : std::make_shared<const FamilyFacts::Table>();
}

// "0-ff,131" as code point pairs.
QList<QPair<char32_t, char32_t>> rangesOf(const QString &text)
{
    QList<QPair<char32_t, char32_t>> out;
    for (QStringView part : QStringView(text).split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        // The numbers are hexadecimal, and a part without a dash is a range of one: "0-ff,131"
        // gives 0 to 0xff and 0x131 to 0x131.
        const qsizetype dash = part.indexOf(QLatin1Char('-'));
        const char32_t low = part.left(dash < 0 ? part.size() : dash).toUInt(nullptr, 16);
        const char32_t high = dash < 0 ? low : part.mid(dash + 1).toUInt(nullptr, 16);
        out.append({ low, high });
    }
    return out;
}

QList<QPair<char32_t, char32_t>> unite(QList<QPair<char32_t, char32_t>> ranges)
{
    std::sort(ranges.begin(), ranges.end());
    QList<QPair<char32_t, char32_t>> merged;
    for (const auto &range : std::as_const(ranges)) {
        // The + 1 also joins ranges that merely touch: 0 to 0x7f and 0x80 to 0xff become 0 to
        // 0xff. The larger end is kept because a range can lie inside the one before it, as 0x10
        // to 0x20 does in 0 to 0xff.
        if (!merged.isEmpty() && range.first <= merged.last().second + 1)
            merged.last().second = std::max(merged.last().second, range.second);
        else
            merged.append(range);
    }
    merged.squeeze();
    return merged;
}

} // namespace

bool FamilyFact::covers(char32_t c) const
{
    // Finds the first range that starts after `c`; the one before it is the only range that can
    // hold `c`. With 0 to 0xff and 0x131 to 0x131, 0x100 leads back to the first range and lies
    // past its end, so it is not covered. Without ranges nothing is covered.
    const auto it = std::upper_bound(ranges.cbegin(), ranges.cend(), c,
        [](char32_t value, const QPair<char32_t, char32_t> &range) { return value < range.first; });
    return it != ranges.cbegin() && c <= std::prev(it)->second;
}

QList<char32_t> FamilyFact::askedCharacters(const QString &text)
{
    QList<char32_t> asked;
    for (const char32_t c : text.toUcs4()) {
        const QChar::Category category = QChar::category(c);
        // Spaces, control and format characters are not asked for, so a font without them does not
        // count as incomplete.
        if (QChar::isSpace(c) || category == QChar::Other_Control || category == QChar::Other_Format)
            continue;
        if (!asked.contains(c))
            asked.append(c);
    }
    return asked;
}

bool FamilyFact::coversAll(const QList<char32_t> &characters) const
{
    // True for an empty list, so a text of spaces alone is covered by every family.
    return std::all_of(characters.cbegin(), characters.cend(), [this](char32_t c) { return covers(c); });
}

QString FamilyFact::missingCharacters(const QString &text) const
{
    QList<char32_t> missing;
    for (const char32_t c : askedCharacters(text)) {
        if (!covers(c))
            missing.append(c);
    }
    return QString::fromUcs4(missing.constData(), missing.size());
}

FamilyFacts::FamilyFacts(QObject *parent)
    : QObject(parent)
{ }

FamilyFacts &FamilyFacts::instance()
{
    static FamilyFacts facts(nullptr);
    return facts;
}

FamilyFacts *FamilyFacts::create(QQmlEngine *, QJSEngine *)
{
    // Otherwise the first engine to go away would delete the shared instance.
    QJSEngine::setObjectOwnership(&instance(), QJSEngine::CppOwnership);
    return &instance();
}

// Has to come before readAhead() or the first table(): a read that has begun keeps its path, and
// an adopted table is not replaced. An empty path means the built-in resource.
void FamilyFacts::setSourcePath(const QString &path)
{
    overridePath() = path;
}

std::shared_ptr<const FamilyFacts::Table> FamilyFacts::parse(const QByteArray &json)
{
    const QJsonDocument doc = QJsonDocument::fromJson(json);
    // Null is only for input that is not a JSON object. Keys missing further down read as zero, an
    // empty list or an invalid date, and the family stays in the table.
    if (!doc.isObject())
        return nullptr;
    const QJsonObject root = doc.object();
    QList<QList<QPair<char32_t, char32_t>>> sets;
    for (const QJsonValue &set : root.value(QLatin1String("rangeSets")).toArray())
        sets.append(rangesOf(set.toString()));
    auto table = std::make_shared<Table>();
    QHash<QList<int>, QList<QPair<char32_t, char32_t>>> unitedSets;
    const QJsonObject families = root.value(QLatin1String("families")).toObject();
    table->reserve(families.size());
    for (auto it = families.begin(); it != families.end(); ++it) {
        const QJsonObject object = it.value().toObject();
        FamilyFact fact;
        fact.styles = object.value(QLatin1String("styles")).toInt();
        for (const QJsonValue &axis : object.value(QLatin1String("axes")).toArray()) {
            const QJsonArray a = axis.toArray();
            fact.axes.append(
                { a.at(0).toString(), a.at(1).toDouble(), a.at(2).toDouble(), a.at(3).toDouble() });
        }
        fact.dateAdded = QDate::fromString(object.value(QLatin1String("dateAdded")).toString(), Qt::ISODate);
        fact.trending = object.value(QLatin1String("trending")).toInt();
        QList<int> indices;
        for (const QJsonValue &index : object.value(QLatin1String("ranges")).toArray()) {
            // An entry that is not a number, or that points outside rangeSets, is dropped and the
            // family keeps its other sets.
            if (const int i = index.toInt(-1); i >= 0 && i < sets.size())
                indices.append(i);
        }
        // Most families list one of a few combinations of sets: those share one list, which
        // for the whole catalogue saves megabytes.
        auto united = unitedSets.find(indices);
        if (united == unitedSets.end()) {
            QList<QPair<char32_t, char32_t>> ranges;
            for (const int i : std::as_const(indices))
                ranges += sets.at(i);
            united = unitedSets.insert(indices, unite(std::move(ranges)));
        }
        // This copy shares its data with the list in unitedSets through Qt's implicit sharing;
        // changing one family's ranges later would give that family its own copy. The key is the
        // indices in file order, so [0,1] and [1,0] are united separately.
        fact.ranges = *united;
        table->insert(it.key(), std::move(fact));
    }
    return table;
}

void FamilyFacts::readAhead()
{
    if (m_table || m_ahead.valid())
        return;
    // The path is worked out here, on the calling thread, so the worker never touches the static
    // that setSourcePath() changes. The worker hands its table over as a queued call, so adopt()
    // runs on this object's own thread.
    m_ahead = BackgroundReads::run([this, path = sourcePath()] {
        auto table = readFile(path);
        // The process-wide object outlives every read it starts.
        QMetaObject::invokeMethod(
            this, [this, table] { adopt(table); }, Qt::QueuedConnection);
        return table;
    }).share();
}

const FamilyFacts::Table &FamilyFacts::table()
{
    // Blocks until a read in progress is done. The queued adopt() that arrives afterwards then
    // finds a table and does nothing, so loadedChanged is not emitted twice.
    if (!m_table)
        adopt(m_ahead.valid() ? m_ahead.get() : readFile(sourcePath()));
    return *m_table;
}

void FamilyFacts::adopt(std::shared_ptr<const Table> table)
{
    if (m_table)
        return;
    m_table = std::move(table);
    Q_EMIT loadedChanged();
}

const FamilyFact *FamilyFacts::findIn(const Table &table, const QString &name)
{
    const auto it = table.constFind(name);
    return it == table.constEnd() ? nullptr : &*it;
}

QString FamilyFacts::missingCharacters(const QString &name, const QString &text) const
{
    // Does not start or wait for a load. An empty answer therefore means either that nothing is
    // missing or that nothing is known yet about this family.
    if (!m_table)
        return {};
    const FamilyFact *fact = findIn(*m_table, name);
    return fact ? fact->missingCharacters(text) : QString();
}

QString FamilyFacts::missingMark(const QString &name, const QString &text, int shown) const
{
    const QString missing = missingCharacters(name, text);
    if (missing.isEmpty())
        return {};
    const QList<uint> chars = missing.toUcs4();
    // A fact without ranges covers nothing, so it reports every asked character as missing; an
    // equal count means the family has none of them, and no mark is given.
    const FamilyFact nothing;
    if (chars.size() == nothing.missingCharacters(text).toUcs4().size()) // none of it is there
        return {};
    QStringList parts;
    for (qsizetype i = 0; i < chars.size() && i < shown; ++i)
        parts.append(QString::fromUcs4(reinterpret_cast<const char32_t *>(&chars.at(i)), 1));
    // With three characters missing and `shown` at 2, the mark is the first two and then the
    // ellipsis, parted by spaces.
    if (chars.size() > shown)
        parts.append(QStringLiteral("…"));
    return parts.join(QLatin1Char(' '));
}
