#pragma once

#include <QUrl>

// An http or https address with a host: what the program fetches from or hands to a
// service, whatever text it came from.
inline bool isWebUrl(const QUrl &url)
{
    const QString scheme = url.scheme().toLower();
    return url.isValid() && !url.host().isEmpty()
        && (scheme == QLatin1String("http") || scheme == QLatin1String("https"));
}
