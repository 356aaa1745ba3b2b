/*
 * Turns a JSON text into the rows of a flat list model. entryFrom() alone decides whether an
 * element is fit to show; decodeEntries() uses it to build rows and shownElements() to pick the
 * raw elements, so both choose the same ones under the same cap. setJson() swaps text and rows
 * inside a model reset, and data() then serves the rows by role.
 */
#include "services/other_apps_model.h"

#include "platform/http_json_client.h"

#include <QJsonArray>
#include <QJsonObject>

OtherAppsModel::OtherAppsModel(QObject *parent)
    : QAbstractListModel(parent)
{ }

std::optional<OtherAppEntry> OtherAppsModel::entryFrom(const QJsonValue &item)
{
    // toObject() gives an empty object for anything else, so the lookups are harmless before the
    // type check below.
    const QJsonObject o = item.toObject();
    const QJsonValue title = o.value(QStringLiteral("title"));
    const QJsonValue desc = o.value(QStringLiteral("desc"));
    const QJsonValue image = o.value(QStringLiteral("image"));
    if (!item.isObject() || !title.isString() || !desc.isString() || !image.isString())
        return std::nullopt;
    OtherAppEntry e;
    e.title = title.toString();
    e.desc = desc.toString();
    e.image = image.toString();
    const QJsonValue ios = o.value(QStringLiteral("ios_url"));
    const QJsonValue android = o.value(QStringLiteral("android_url"));
    // toString() is empty for a non-string, so the flag is what tells an empty address from an
    // absent one.
    e.hasIosUrl = ios.isString();
    e.iosUrl = ios.toString();
    e.hasAndroidUrl = android.isString();
    e.androidUrl = android.toString();
    e.flutter = o.value(QStringLiteral("flutter")).toString(); // not a string: no marks
    return e;
}

QList<OtherAppEntry> OtherAppsModel::decodeEntries(const QString &json)
{
    QList<OtherAppEntry> entries;
    const std::optional<QJsonValue> value = HttpJsonClient::decode(json);
    if (!value || !value->isArray())
        return entries;
    const QJsonArray array = value->toArray();
    for (const QJsonValue &item : array) {
        // The cap counts accepted rows, not elements read: if the first 3 of 25 are unfit and the
        // rest fit, the rows come from elements 4 to 23.
        if (entries.size() == maxEntries)
            break;
        if (const std::optional<OtherAppEntry> e = entryFrom(item))
            entries.append(*e);
    }
    return entries;
}

QJsonArray OtherAppsModel::shownElements(const QJsonArray &array)
{
    QJsonArray shown;
    for (const QJsonValue &item : array) {
        if (shown.size() == maxEntries)
            break;
        // The element itself is appended, so keys that entryFrom() does not read survive.
        if (entryFrom(item))
            shown.append(item);
    }
    return shown;
}

void OtherAppsModel::setJson(const QString &json)
{
    if (json == m_json)
        return;
    // Taken before the swap: replacing five rows with five others emits jsonChanged but not
    // countChanged.
    const qsizetype before = m_entries.size();
    beginResetModel();
    m_json = json;
    m_entries = decodeEntries(json);
    endResetModel();
    Q_EMIT jsonChanged();
    if (before != m_entries.size())
        Q_EMIT countChanged();
}

int OtherAppsModel::rowCount(const QModelIndex &parent) const
{
    // Rows have no children, so a valid parent has none; the count property reads this with the
    // default parent.
    return parent.isValid() ? 0 : int(m_entries.size());
}

QVariant OtherAppsModel::data(const QModelIndex &index, int role) const
{
    // Also rejects a row past the end, which keeps at() within range.
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const OtherAppEntry &e = m_entries.at(index.row());
    switch (role) {
    case Qt::DisplayRole:
    case TitleRole:
        return e.title;
    case DescRole:
        return e.desc;
    case ImageRole:
        return e.image;
    case IosUrlRole:
        return e.iosUrl;
    case AndroidUrlRole:
        return e.androidUrl;
    case FlutterRole:
        return e.flutter;
    case HasIosUrlRole:
        return e.hasIosUrl;
    case HasAndroidUrlRole:
        return e.hasAndroidUrl;
    case IosFlutterRole:
        return e.iosMadeWithFlutter();
    case AndroidFlutterRole:
        return e.androidMadeWithFlutter();
    }
    return {};
}

QHash<int, QByteArray> OtherAppsModel::roleNames() const
{
    // Delegates reach a role by these names, so a new role needs a line here as well as a case in
    // data().
    return {
        { TitleRole, "title" },
        { DescRole, "desc" },
        { ImageRole, "image" },
        { IosUrlRole, "iosUrl" },
        { AndroidUrlRole, "androidUrl" },
        { FlutterRole, "flutter" },
        { HasIosUrlRole, "hasIosUrl" },
        { HasAndroidUrlRole, "hasAndroidUrl" },
        { IosFlutterRole, "iosFlutter" },
        { AndroidFlutterRole, "androidFlutter" },
    };
}
