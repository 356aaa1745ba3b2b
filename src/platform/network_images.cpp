#include "platform/network_images.h"

#include "platform/network_image_provider.h"
#include "util/user_cache.h"
#include "util/web_url.h"

#include <QDir>
#include <QNetworkAccessManager>
#include <QNetworkDiskCache>
#include <QStandardPaths>

NetworkImages &NetworkImages::instance()
{
    static NetworkImages n;
    return n;
}

NetworkImages *NetworkImages::create(QQmlEngine *engine, QJSEngine *)
{
    // An engine takes ownership of the provider added to it, so a second engine gets its own,
    // while this object is static and stays under C++ ownership.
    if (engine && !engine->imageProvider(QLatin1String(providerId)))
        engine->addImageProvider(QLatin1String(providerId), new NetworkImageProvider);
    QJSEngine::setObjectOwnership(&instance(), QJSEngine::CppOwnership);
    return &instance();
}

bool NetworkImages::isLoadable(const QUrl &url)
{
    return isWebUrl(url);
}

QString NetworkImages::source(const QString &url, int logicalSize, int cornerRadius)
{
    const QUrl parsed(url);
    if (!isLoadable(parsed) || logicalSize <= 0)
        return QString();
    // The encoded URL goes in last: its %2F or %3A would look like place markers to a later arg().
    return QStringLiteral("image://%1/%2/%3/%4")
        .arg(QLatin1String(providerId))
        .arg(logicalSize)
        .arg(qMax(0, cornerRadius))
        .arg(QString::fromLatin1(QUrl::toPercentEncoding(parsed.toString(QUrl::FullyEncoded))));
}

QString NetworkImages::cacheDirectory() const
{
    if (!m_cacheDirectory.isEmpty())
        return m_cacheDirectory;
    return userCacheFolder() + QStringLiteral("/images");
}

void NetworkImages::setCacheDirectory(const QString &dir)
{
    m_cacheDirectory = dir;
}

QNetworkAccessManager *NetworkImages::manager()
{
    if (!m_manager) {
        m_manager = new QNetworkAccessManager(this);
        auto *cache = new QNetworkDiskCache(m_manager);
        QDir().mkpath(cacheDirectory());
        cache->setCacheDirectory(cacheDirectory());
        m_manager->setCache(cache);
    }
    return m_manager;
}
