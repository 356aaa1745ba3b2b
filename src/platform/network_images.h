#pragma once

#include <QObject>
#include <QQmlEngine>
#include <QString>
#include <QUrl>

class QNetworkAccessManager;

// Images from the web (the other apps' icons), kept in a disk cache so that a visit
// without network still shows them. QML asks source() for the address of an Image:
// only http and https URLs give one, anything else gives no image at all.
class NetworkImages : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    static constexpr const char *providerId = "networkimage";
    // An icon is a few kilobytes; a larger body is refused on its declared size or as soon
    // as it grows past this, so that it never sits whole in memory.
    static constexpr qint64 maxBodyBytes = 4 * 1024 * 1024;

    static NetworkImages &instance();
    // Also registers the image provider on the engine that asks, so that no start-up
    // code has to know about it.
    static NetworkImages *create(QQmlEngine *engine, QJSEngine *);

    static bool isLoadable(const QUrl &url);
    // The Image source for `url` drawn `logicalSize` wide with corners of `cornerRadius`;
    // empty when the URL is not http or https.
    Q_INVOKABLE static QString source(const QString &url, int logicalSize, int cornerRadius);

    // The cache lives under --cache-dir when given, else under the user's cache location.
    QString cacheDirectory() const;
    void setCacheDirectory(const QString &dir); // before the first load

    // Lives on the GUI thread; all image downloads go through it.
    QNetworkAccessManager *manager();

private:
    NetworkImages() = default;
    QString m_cacheDirectory;
    QNetworkAccessManager *m_manager = nullptr;
};
