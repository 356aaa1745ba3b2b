#include "model/font_info.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QVariant>

#include <cmath>

#include <simdjson.h>

#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace {
[[noreturn]] void fail(const QString &message)
{
    throw CatalogueError { message };
}

std::optional<QString> readString(const QJsonObject &o, const QString &key)
{
    const QJsonValue v = o.value(key);
    if (v.isUndefined() || v.isNull())
        return std::nullopt;
    if (!v.isString())
        fail(QStringLiteral("\"%1\" is not a string").arg(key));
    return v.toString();
}

// Below 2^53 a whole double was not rounded from a neighbouring whole number; from there on
// a literal with a fraction or an exponent may have been (9007199254740993.0 reads as 2^53).
constexpr double exactDoubleLimit = 9007199254740992.0; // 2^53

bool isExactWholeDouble(double d)
{
    return std::isfinite(d) && std::trunc(d) == d && std::fabs(d) < exactDoubleLimit;
}

std::optional<qint64> readInteger(const QJsonObject &o, const QString &key)
{
    const QJsonValue v = o.value(key);
    if (v.isUndefined() || v.isNull())
        return std::nullopt;
    // The decoder keeps an integer that fits 64 bits as one (exact); anything else arrives
    // as a double, which counts only when it is whole and surely not rounded.
    const QVariant number = v.toVariant();
    if (number.typeId() == QMetaType::LongLong)
        return number.toLongLong();
    if (!v.isDouble() || !isExactWholeDouble(v.toDouble()))
        fail(QStringLiteral("\"%1\" is not an integer").arg(key));
    return static_cast<qint64>(v.toDouble());
}

std::optional<QStringList> readStrings(const QJsonObject &o, const QString &key)
{
    const QJsonValue v = o.value(key);
    if (v.isUndefined() || v.isNull())
        return std::nullopt;
    if (!v.isArray())
        fail(QStringLiteral("\"%1\" is not an array").arg(key));
    QStringList out;
    const QJsonArray a = v.toArray();
    out.reserve(a.size());
    for (qsizetype i = 0; i < a.size(); ++i) {
        if (!a.at(i).isString())
            fail(QStringLiteral("\"%1\"[%2] is not a string").arg(key).arg(i));
        out.append(a.at(i).toString());
    }
    return out;
}

template <typename T> QJsonValue toValue(const std::optional<T> &v)
{
    if (!v)
        return QJsonValue(QJsonValue::Null);
    if constexpr (std::is_same_v<T, QStringList>)
        return QJsonArray::fromStringList(*v);
    else
        return QJsonValue(*v); // a qint64 stays an integer, written without rounding
}

// One value as compact JSON text, escaped by Qt's own writer.
QByteArray jsonText(const QJsonValue &value)
{
    const QByteArray array = QJsonDocument(QJsonArray { value }).toJson(QJsonDocument::Compact);
    return array.mid(1, array.size() - 2);
}
} // namespace

FontInfo FontInfo::fromJson(const QJsonObject &o)
{
    FontInfo f;
    f.name = readString(o, QStringLiteral("name"));
    f.method = readString(o, QStringLiteral("method"));
    f.url = readString(o, QStringLiteral("url"));
    f.popularity = readInteger(o, QStringLiteral("popularity"));
    f.license = readString(o, QStringLiteral("license"));
    f.category = readString(o, QStringLiteral("category"));
    f.coverage = readStrings(o, QStringLiteral("coverage"));
    f.designers = readStrings(o, QStringLiteral("designers"));
    f.pairings = readStrings(o, QStringLiteral("pairings"));
    f.variants = readStrings(o, QStringLiteral("variants"));
    return f;
}

QByteArray FontInfo::toJson() const
{
    // Written out here because a QJsonObject sorts its keys; the record's order is the file's.
    QByteArray out = "{";
    const auto add = [&out](const char *key, const QJsonValue &value) {
        if (out.size() > 1)
            out += ',';
        out += '"';
        out += key;
        out += "\":";
        out += jsonText(value);
    };
    add("name", toValue(name));
    add("method", toValue(method));
    add("url", toValue(url));
    add("popularity", toValue(popularity));
    add("license", toValue(license));
    add("category", toValue(category));
    add("coverage", toValue(coverage));
    add("designers", toValue(designers));
    add("pairings", toValue(pairings));
    add("variants", toValue(variants));
    out += '}';
    return out;
}

bool FontInfo::operator==(const FontInfo &o) const
{
    return name == o.name && method == o.method && url == o.url && popularity == o.popularity
        && license == o.license && category == o.category && coverage == o.coverage
        && designers == o.designers && pairings == o.pairings && variants == o.variants;
}

// The catalogue is parsed with simdjson straight into records: a QJsonDocument would build a
// second full tree of the file first, which costs more than the whole parse here. Most of what
// is left is allocation, and most strings and lists repeat (categories, scripts, styles,
// designers, pairings), so each distinct one is built once and shared by every record.
namespace {
class Interner
{
public:
    QString string(std::string_view s)
    {
        auto it = m_strings.find(s);
        if (it == m_strings.end())
            it = m_strings.emplace(s, QString::fromUtf8(s.data(), qsizetype(s.size()))).first;
        return it->second;
    }

    // Keyed by each item's length and bytes, so two different lists never share a key.
    QStringList list(const std::vector<std::string_view> &items)
    {
        m_key.clear();
        for (const std::string_view s : items) {
            const size_t n = s.size();
            m_key.append(reinterpret_cast<const char *>(&n), sizeof n);
            m_key.append(s);
        }
        auto it = m_lists.find(m_key);
        if (it == m_lists.end()) {
            QStringList out;
            out.reserve(qsizetype(items.size()));
            for (const std::string_view s : items)
                out.append(string(s));
            it = m_lists.emplace(m_key, std::move(out)).first;
        }
        return it->second;
    }

private:
    // The views point into the parser's document, which outlives the interner.
    std::unordered_map<std::string_view, QString> m_strings;
    std::unordered_map<std::string, QStringList> m_lists;
    std::string m_key;
};

std::optional<QString> simdString(simdjson::dom::element v, const char *key, Interner *interner = nullptr)
{
    if (v.is_null())
        return std::nullopt;
    std::string_view s;
    if (v.get_string().get(s))
        fail(QStringLiteral("\"%1\" is not a string").arg(QLatin1String(key)));
    return interner ? interner->string(s) : QString::fromUtf8(s.data(), qsizetype(s.size()));
}

std::optional<qint64> simdInteger(simdjson::dom::element v, const char *key)
{
    if (v.is_null())
        return std::nullopt;
    int64_t i = 0;
    double d = 0;
    // An integer literal is read exactly; one beyond 64 bits (signed) does not fit the record.
    if (v.type() == simdjson::dom::element_type::INT64 && !v.get_int64().get(i))
        return i;
    // Whole doubles count as integers, as the decoder makes them (12.0 is 12).
    if (v.type() == simdjson::dom::element_type::DOUBLE && !v.get_double().get(d) && isExactWholeDouble(d))
        return qint64(d);
    fail(QStringLiteral("\"%1\" is not an integer").arg(QLatin1String(key)));
}

std::optional<QStringList> simdStrings(
    simdjson::dom::element v, const char *key, Interner &interner, std::vector<std::string_view> &scratch)
{
    if (v.is_null())
        return std::nullopt;
    simdjson::dom::array a;
    if (v.get_array().get(a))
        fail(QStringLiteral("\"%1\" is not an array").arg(QLatin1String(key)));
    scratch.clear();
    for (simdjson::dom::element e : a) {
        std::string_view s;
        if (e.get_string().get(s))
            fail(QStringLiteral("\"%1\"[%2] is not a string").arg(QLatin1String(key)).arg(scratch.size()));
        scratch.push_back(s);
    }
    return interner.list(scratch);
}

// The record's keys, in its order.
enum Key
{
    Name,
    Method,
    Url,
    Popularity,
    License,
    Category,
    Coverage,
    Designers,
    Pairings,
    Variants,
    KeyCount
};

int keyOf(std::string_view k)
{
    static constexpr std::string_view names[KeyCount] = { "name", "method", "url", "popularity", "license",
        "category", "coverage", "designers", "pairings", "variants" };
    for (int i = 0; i < KeyCount; ++i) {
        if (names[i] == k)
            return i;
    }
    return KeyCount;
}

FontInfo simdEntry(simdjson::dom::object o, Interner &interner, std::vector<std::string_view> &scratch)
{
    // A key given twice keeps its last value, as in the decoder, so values are read only
    // once every key has been seen.
    simdjson::dom::element values[KeyCount];
    bool present[KeyCount] = {};
    for (const simdjson::dom::key_value_pair field : o) {
        if (const int k = keyOf(field.key); k < KeyCount) {
            values[k] = field.value;
            present[k] = true;
        }
    }
    FontInfo f;
    // Names, methods and addresses are one per family: not worth interning.
    if (present[Name])
        f.name = simdString(values[Name], "name");
    if (present[Method])
        f.method = simdString(values[Method], "method");
    if (present[Url])
        f.url = simdString(values[Url], "url");
    if (present[Popularity])
        f.popularity = simdInteger(values[Popularity], "popularity");
    if (present[License])
        f.license = simdString(values[License], "license", &interner);
    if (present[Category])
        f.category = simdString(values[Category], "category", &interner);
    if (present[Coverage])
        f.coverage = simdStrings(values[Coverage], "coverage", interner, scratch);
    if (present[Designers])
        f.designers = simdStrings(values[Designers], "designers", interner, scratch);
    if (present[Pairings])
        f.pairings = simdStrings(values[Pairings], "pairings", interner, scratch);
    if (present[Variants])
        f.variants = simdStrings(values[Variants], "variants", interner, scratch);
    return f;
}

// The decoder's own reading: what the fast reader falls back to when simdjson refuses a
// text that the decoder may still take (integers beyond 64 bits, for one).
FontList plainRead(const QByteArray &text)
{
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(text, &error);
    if (error.error != QJsonParseError::NoError)
        fail(QStringLiteral("not valid JSON: %1 at offset %2").arg(error.errorString()).arg(error.offset));
    if (!document.isObject())
        fail(QStringLiteral("the root is not an object"));
    return FontList::fromJson(document.object());
}
} // namespace

FontList FontList::fromRawJson(const QByteArray &text)
{
    // A byte-order mark is no JSON, but the decoder passes over one at the start; so do we.
    const QByteArrayView body
        = text.startsWith("\xEF\xBB\xBF") ? QByteArrayView(text).sliced(3) : QByteArrayView(text);
    simdjson::dom::parser parser;
    simdjson::dom::element root;
    if (parser.parse(body.data(), size_t(body.size())).get(root))
        return plainRead(text);
    simdjson::dom::object object;
    if (root.get_object().get(object))
        fail(QStringLiteral("the root is not an object"));
    FontList list;
    simdjson::dom::element items;
    bool found = false;
    for (const simdjson::dom::key_value_pair field : object) {
        if (field.key == "items") {
            items = field.value; // a repeated key: the last one counts, as in QJsonDocument
            found = true;
        }
    }
    if (!found || items.is_null())
        return list;
    simdjson::dom::array array;
    if (items.get_array().get(array))
        fail(QStringLiteral("\"items\" is not an array"));
    QList<FontInfo> entries;
    entries.reserve(qsizetype(array.size()));
    Interner interner;
    std::vector<std::string_view> scratch;
    qsizetype i = 0;
    for (simdjson::dom::element e : array) {
        simdjson::dom::object entry;
        if (e.get_object().get(entry))
            fail(QStringLiteral("entry %1 is not an object").arg(i));
        try {
            entries.append(simdEntry(entry, interner, scratch));
        } catch (const CatalogueError &err) {
            fail(QStringLiteral("entry %1: %2").arg(i).arg(err.message));
        }
        ++i;
    }
    list.items = std::move(entries);
    return list;
}

FontList FontList::fromJson(const QJsonObject &object)
{
    FontList list;
    const QJsonValue items = object.value(QStringLiteral("items"));
    if (items.isUndefined() || items.isNull())
        return list;
    if (!items.isArray())
        fail(QStringLiteral("\"items\" is not an array"));
    const QJsonArray array = items.toArray();
    QList<FontInfo> entries;
    entries.reserve(array.size());
    for (qsizetype i = 0; i < array.size(); ++i) {
        if (!array.at(i).isObject())
            fail(QStringLiteral("entry %1 is not an object").arg(i));
        try {
            entries.append(FontInfo::fromJson(array.at(i).toObject()));
        } catch (const CatalogueError &e) {
            fail(QStringLiteral("entry %1: %2").arg(i).arg(e.message));
        }
    }
    list.items = std::move(entries);
    return list;
}

QByteArray FontList::toJson() const
{
    if (!items)
        return QByteArrayLiteral("{\"items\":null}");
    QByteArray out = "{\"items\":[";
    for (qsizetype i = 0; i < items->size(); ++i) {
        if (i > 0)
            out += ',';
        out += items->at(i).toJson();
    }
    out += "]}";
    return out;
}
