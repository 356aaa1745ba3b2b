#pragma once

#include <QString>
#include <QUrl>

// Images that ship inside the program under the address a list names them by, so that
// showing them never reaches the network: the built-in other-apps entry's icon.
namespace ShippedImages {
inline constexpr char colorwickIconUrl[] = "https://apps.marrowlight.example/colorwick/icon.png";

// The resource that stands for `url`, or empty when none ships.
inline QString resourceFor(const QUrl &url)
{
    if (url == QUrl(QLatin1String(colorwickIconUrl)))
        return QStringLiteral(":/assets/icons/colorwick-128.png");
    return QString();
}
} // namespace ShippedImages
