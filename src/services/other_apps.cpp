/*
 * Fetches a JSON list over HTTP and keeps its text in Settings. loadAppsFromServer() sends the
 * request and storableText() decides whether the answer may replace the stored list. finished()
 * comes last, so a listener already finds the new text in Settings.
 */
#include "services/other_apps.h"

#include "model/app_info.h"
#include "model/settings.h"
#include "services/log.h"
#include "services/service_config.h"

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
    if (response.decoded) {
        if (!response.json.isArray())
            return std::nullopt;
        return HttpJsonClient::encode(response.json);
    }
    // Decoded only as a check: the text is stored exactly as it came.
    const std::optional<QJsonValue> value = HttpJsonClient::decode(response.text);
    if (!value || !value->isArray())
        return std::nullopt;
    return response.text;
}

void OtherApps::loadAppsFromServer()
{
    const QUrl url = ServiceConfig::instance().otherAppsUrl(AppInfo::appVersion());
    HttpJsonClient::get(url, this, [this](const HttpJsonResponse &response) {
        const std::optional<QString> text = storableText(response);
        // A failed request was logged by the client already.
        if (response.ok && !text)
            qCDebug(lcServices).noquote()
                << "other apps: the answer is not a JSON array, keeping the stored list";
        // An empty array is still an array, so it replaces the stored list as well.
        if (text)
            Settings::instance().setOtherApps(*text);
        Q_EMIT finished(text.has_value());
    });
}
