#include "services/other_apps.h"

#include "model/app_info.h"
#include "model/settings.h"
#include "services/log.h"
#include "services/other_apps_model.h"
#include "services/service_config.h"

#include <QJsonArray>

OtherApps::OtherApps(QObject *parent)
    : QObject(parent)
{ }

OtherApps &OtherApps::instance()
{
    static OtherApps o(nullptr);
    return o;
}

OtherApps *OtherApps::create(QQmlEngine *, QJSEngine *)
{
    QJSEngine::setObjectOwnership(&instance(), QJSEngine::CppOwnership);
    return &instance();
}

std::optional<QString> OtherApps::storableText(const HttpJsonResponse &response)
{
    if (!response.ok)
        return std::nullopt;
    const std::optional<QJsonValue> value
        = response.decoded ? std::optional<QJsonValue>(response.json) : HttpJsonClient::decode(response.text);
    if (!value || !value->isArray())
        return std::nullopt;
    // A list of entries none of which gives a row would show no apps where the stored one
    // showed some; an empty list is the maker's own word and is kept.
    const QJsonArray array = value->toArray();
    const QJsonArray shown = OtherAppsModel::shownElements(array);
    if (!array.isEmpty() && shown.isEmpty())
        return std::nullopt;
    // Only what the page shows is kept, so a long feed costs the next visit nothing.
    if (shown.size() != array.size())
        return HttpJsonClient::encode(shown);
    return response.decoded ? HttpJsonClient::encode(response.json) : response.text;
}

void OtherApps::loadAppsFromServer()
{
    const QUrl url = ServiceConfig::instance().otherAppsUrl(AppInfo::appVersion());
    HttpJsonClient::get(url, this, [this](const HttpJsonResponse &response) {
        const std::optional<QString> text = storableText(response);
        // A failed request was logged by the client already.
        if (response.ok && !text)
            qCDebug(lcServices).noquote()
                << "other apps: the answer is no readable list, keeping the stored one";
        if (text)
            Settings::instance().setOtherApps(*text);
        Q_EMIT finished(text.has_value());
    });
}
