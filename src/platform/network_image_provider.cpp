#include "platform/network_image_provider.h"

#include "platform/log.h"
#include "platform/network_images.h"
#include "util/shipped_images.h"

#include <QAbstractNetworkCache>
#include <QBuffer>
#include <QCoreApplication>
#include <QImageReader>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QPainter>
#include <QPainterPath>

#include <memory>

QQuickImageResponse *NetworkImageProvider::requestImageResponse(const QString &id, const QSize &requestedSize)
{
    // id: "<logical size>/<corner radius>/<percent-encoded URL>". The engine may hand the
    // id back partly decoded, so the URL is everything after the second slash.
    const qsizetype first = id.indexOf(QLatin1Char('/'));
    const qsizetype second = first < 0 ? -1 : id.indexOf(QLatin1Char('/'), first + 1);
    const QUrl url = second < 0
        ? QUrl()
        : QUrl(QUrl::fromPercentEncoding(id.mid(second + 1).toUtf8()), QUrl::StrictMode);
    const QStringList parts = id.left(qMax<qsizetype>(second, 0)).split(QLatin1Char('/'));
    return new NetworkImageResponse(url, requestedSize, parts.value(0).toInt(), parts.value(1).toInt());
}

NetworkImageResponse::NetworkImageResponse(
    const QUrl &url, const QSize &requestedSize, int logicalSize, int cornerRadius)
    : m_url(url)
    , m_requestedSize(requestedSize)
    , m_logicalSize(logicalSize)
    , m_cornerRadius(cornerRadius)
{
    moveToThread(QCoreApplication::instance()->thread());
    QMetaObject::invokeMethod(this, &NetworkImageResponse::start, Qt::QueuedConnection);
}

void NetworkImageResponse::start()
{
    // Checked again here: a hand-written image:// address must not reach file: or qrc:.
    if (!NetworkImages::isLoadable(m_url)) {
        qCDebug(lcPlatform).noquote()
            << "image" << m_url.toDisplayString() << "refused: not an http or https address";
        finish(QImage());
        return;
    }
    if (m_done.loadAcquire())
        return;
    const QString shipped = ShippedImages::resourceFor(m_url);
    if (!shipped.isEmpty()) {
        finish(shape(QImage(shipped), m_requestedSize, m_logicalSize, m_cornerRadius));
        return;
    }
    QNetworkAccessManager *manager = NetworkImages::instance().manager();
    QNetworkRequest request(m_url);
    // An icon once fetched is shown from the disk cache without asking the network, also
    // when its server sent no cache headers (PreferCache would then go to the network).
    if (manager->cache() && manager->cache()->metaData(m_url).isValid())
        request.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::AlwaysCache);
    QNetworkReply *reply = manager->get(request);
    m_reply = reply;
    // The body is taken as it arrives, and the network thread buffers no more than this
    // ahead of it, so a cut comes before a large body is held anywhere.
    reply->setReadBufferSize(256 * 1024);
    auto overCap = std::make_shared<bool>(false);
    auto body = std::make_shared<QByteArray>();
    const auto cut = [reply, overCap] {
        if (!*overCap) {
            *overCap = true;
            reply->abort();
        }
    };
    connect(reply, &QNetworkReply::metaDataChanged, this, [reply, cut] {
        if (reply->header(QNetworkRequest::ContentLengthHeader).toLongLong() > NetworkImages::maxBodyBytes)
            cut();
    });
    connect(reply, &QNetworkReply::readyRead, this, [reply, body, cut, overCap] {
        if (*overCap)
            return;
        *body += reply->readAll();
        if (body->size() > NetworkImages::maxBodyBytes)
            cut();
    });
    connect(reply, &QNetworkReply::finished, this, [this, reply, overCap, body] {
        reply->deleteLater();
        if (*overCap) {
            // The disk cache may have kept what arrived before the cut.
            if (QAbstractNetworkCache *cache = NetworkImages::instance().manager()->cache())
                cache->remove(m_url);
            qCDebug(lcPlatform).noquote() << "image" << m_url.toDisplayString() << "failed: the body is over"
                                          << NetworkImages::maxBodyBytes << "bytes";
            finish(QImage());
            return;
        }
        if (reply->error() != QNetworkReply::NoError) {
            qCDebug(lcPlatform).noquote()
                << "image" << m_url.toDisplayString() << "failed:" << reply->errorString();
            finish(QImage());
            return;
        }
        QByteArray data = *body + reply->readAll();
        body->clear();
        QBuffer buffer(&data);
        QImageReader reader(&buffer);
        const QImage image = reader.read();
        if (image.isNull()) {
            qCDebug(lcPlatform).noquote()
                << "image" << m_url.toDisplayString() << "failed:" << reader.errorString();
            finish(QImage());
            return;
        }
        finish(shape(image, m_requestedSize, m_logicalSize, m_cornerRadius));
    });
}

void NetworkImageResponse::finish(const QImage &image)
{
    // The engine deletes the response after finished(), so it is emitted exactly once.
    if (!m_done.testAndSetOrdered(0, 1))
        return;
    {
        QMutexLocker lock(&m_mutex);
        m_image = image;
    }
    Q_EMIT finished();
}

void NetworkImageResponse::cancel()
{
    // Called from the engine's image thread; the reply belongs to the GUI thread.
    QMetaObject::invokeMethod(
        this,
        [this] {
            if (m_reply)
                m_reply->abort();
            else
                finish(QImage());
        },
        Qt::QueuedConnection);
}

QQuickTextureFactory *NetworkImageResponse::textureFactory() const
{
    QMutexLocker lock(&m_mutex);
    return QQuickTextureFactory::textureFactoryForImage(m_image);
}

QString NetworkImageResponse::errorString() const
{
    // A missing icon is no error worth a QML warning: the failure has been logged as one
    // debug line and the Image simply stays empty.
    return QString();
}

QImage NetworkImageResponse::shape(
    const QImage &source, const QSize &requestedSize, int logicalSize, int cornerRadius)
{
    QImage scaled = requestedSize.isValid() && !requestedSize.isEmpty()
        ? source.scaled(requestedSize, Qt::KeepAspectRatio, Qt::SmoothTransformation)
        : source;
    if (cornerRadius <= 0 || logicalSize <= 0)
        return scaled;
    const qreal radius = qreal(cornerRadius) * scaled.width() / logicalSize;
    QImage out(scaled.size(), QImage::Format_ARGB32_Premultiplied);
    out.fill(Qt::transparent);
    QPainter painter(&out);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QBrush(scaled));
    painter.drawRoundedRect(QRectF(out.rect()), radius, radius);
    painter.end();
    return out;
}
