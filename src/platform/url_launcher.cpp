/*
 * Parses a link strictly, lets canLaunch() judge it, and only then hands it to the opener that was
 * set, or else to the desktop's handler.
 */
#include "platform/url_launcher.h"

#include <QDesktopServices>

UrlLauncher &UrlLauncher::instance()
{
    static UrlLauncher l;
    return l;
}

UrlLauncher *UrlLauncher::create(QQmlEngine *, QJSEngine *)
{
    QJSEngine::setObjectOwnership(&instance(), QJSEngine::CppOwnership);
    return &instance();
}

bool UrlLauncher::canLaunch(const QUrl &url)
{
    if (!url.isValid())
        return false;
    const QString scheme = url.scheme().toLower();
    // A mail link has no host: its address is the path, so a bare "mailto:" is refused.
    if (scheme == QLatin1String("mailto"))
        return !url.path().isEmpty();
    return (scheme == QLatin1String("http") || scheme == QLatin1String("https")) && !url.host().isEmpty();
}

bool UrlLauncher::launchUrlStr(const QString &link)
{
    const QUrl url(link, QUrl::StrictMode);
    if (!canLaunch(url))
        return false;
    return m_opener ? m_opener(url) : QDesktopServices::openUrl(url);
}
