#include "model/font_info.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <cmath>
#include <cstdlib>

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

std::optional<qint64> readInteger(const QJsonObject &o, const QString &key)
{
    const QJsonValue v = o.value(key);
    if (v.isUndefined() || v.isNull())
        return std::nullopt;
    const double d = v.toDouble();
    // JSON numbers arrive as doubles; only whole values in the exact range count as integers.
    if (!v.isDouble() || !std::isfinite(d) || std::trunc(d) != d || std::fabs(d) > 9007199254740992.0)
        fail(QStringLiteral("\"%1\" is not an integer").arg(key));
    return static_cast<qint64>(d);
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
    else if constexpr (std::is_same_v<T, qint64>)
        return QJsonValue(static_cast<double>(*v));
    else
        return QJsonValue(*v);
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

QJsonObject FontInfo::toJson() const
{
    // QJsonObject sorts its keys; the order of the record is kept by the serialiser, not here.
    QJsonObject o;
    o.insert(QStringLiteral("name"), toValue(name));
    o.insert(QStringLiteral("method"), toValue(method));
    o.insert(QStringLiteral("url"), toValue(url));
    o.insert(QStringLiteral("popularity"), toValue(popularity));
    o.insert(QStringLiteral("license"), toValue(license));
    o.insert(QStringLiteral("category"), toValue(category));
    o.insert(QStringLiteral("coverage"), toValue(coverage));
    o.insert(QStringLiteral("designers"), toValue(designers));
    o.insert(QStringLiteral("pairings"), toValue(pairings));
    o.insert(QStringLiteral("variants"), toValue(variants));
    return o;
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
    if (!v.get_int64().get(i) && std::llabs(i) <= 9007199254740992LL)
        return i;
    // Whole doubles count as integers, as they do for a QJsonValue (12.0 is 12).
    if (v.is_double() && !v.get_double().get(d) && std::isfinite(d) && std::trunc(d) == d
        && std::fabs(d) <= 9007199254740992.0)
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

FontInfo simdEntry(simdjson::dom::object o, Interner &interner, std::vector<std::string_view> &scratch)
{
    FontInfo f;
    for (const simdjson::dom::key_value_pair field : o) {
        const std::string_view k = field.key;
        const simdjson::dom::element v = field.value;
        // Names, methods and addresses are one per family: not worth a table lookup.
        if (k == "name")
            f.name = simdString(v, "name");
        else if (k == "method")
            f.method = simdString(v, "method");
        else if (k == "url")
            f.url = simdString(v, "url");
        else if (k == "popularity")
            f.popularity = simdInteger(v, "popularity");
        else if (k == "license")
            f.license = simdString(v, "license", &interner);
        else if (k == "category")
            f.category = simdString(v, "category", &interner);
        else if (k == "coverage")
            f.coverage = simdStrings(v, "coverage", interner, scratch);
        else if (k == "designers")
            f.designers = simdStrings(v, "designers", interner, scratch);
        else if (k == "pairings")
            f.pairings = simdStrings(v, "pairings", interner, scratch);
        else if (k == "variants")
            f.variants = simdStrings(v, "variants", interner, scratch);
    }
    return f;
}
} // namespace

FontList FontList::fromRawJson(const QByteArray &text)
{
    simdjson::dom::parser parser;
    simdjson::dom::element root;
    if (const auto error = parser.parse(text.constData(), size_t(text.size())).get(root))
        fail(QStringLiteral("not valid JSON: %1").arg(QLatin1String(simdjson::error_message(error))));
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

QJsonObject FontList::toJson() const
{
    QJsonObject o;
    if (!items) {
        o.insert(QStringLiteral("items"), QJsonValue(QJsonValue::Null));
        return o;
    }
    QJsonArray array;
    for (const FontInfo &f : *items)
        array.append(f.toJson());
    o.insert(QStringLiteral("items"), array);
    return o;
}
