#include "font_info.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonParseError>
#include <cmath>

namespace {
[[noreturn]] void fail(const QString &message) { throw CatalogueError { message }; }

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

template<typename T> QJsonValue toValue(const std::optional<T> &v)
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
        && license == o.license && category == o.category && coverage == o.coverage && designers == o.designers
        && pairings == o.pairings && variants == o.variants;
}

FontList FontList::fromRawJson(const QByteArray &text)
{
    QJsonParseError error;
    const QJsonDocument doc = QJsonDocument::fromJson(text, &error);
    if (error.error != QJsonParseError::NoError)
        fail(QStringLiteral("not valid JSON at offset %1: %2").arg(error.offset).arg(error.errorString()));
    if (!doc.isObject())
        fail(QStringLiteral("the root is not an object"));
    return fromJson(doc.object());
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
