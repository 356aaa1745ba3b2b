#pragma once

#include <QAtomicInt>
#include <QImage>
#include <QMutex>
#include <QPointer>
#include <QQuickAsyncImageProvider>
#include <QUrl>

class QNetworkReply;

// Serves "image://networkimage/<logical size>/<corner radius>/<percent-encoded URL>":
// downloads through NetworkImages' disk-cached manager, preferring the cached copy.
class NetworkImageProvider : public QQuickAsyncImageProvider
{
public:
    QQuickImageResponse *requestImageResponse(const QString &id, const QSize &requestedSize) override;
};

// One download. Moved to the GUI thread at once, because the manager lives there and
// the engine's image thread only waits for finished().
class NetworkImageResponse : public QQuickImageResponse
{
    Q_OBJECT

public:
    NetworkImageResponse(const QUrl &url, const QSize &requestedSize, int logicalSize, int cornerRadius);

    QQuickTextureFactory *textureFactory() const override;
    QString errorString() const override;
    void cancel() override;

    // Scales to `requestedSize` (when valid) and rounds the corners; the radius is given
    // for an image `logicalSize` wide and grows with the delivered size.
    static QImage shape(const QImage &source, const QSize &requestedSize, int logicalSize, int cornerRadius);

private:
    void start();
    void finish(const QImage &image);

    const QUrl m_url;
    const QSize m_requestedSize;
    const int m_logicalSize;
    const int m_cornerRadius;
    QPointer<QNetworkReply> m_reply;
    QAtomicInt m_done;
    mutable QMutex m_mutex;
    QImage m_image;
};
