/*
 * Sends a GET and turns its end into one response handed to a callback. get() starts the request
 * and watches its size; when it finishes, evaluate() tests the size mark, the network error and
 * the status in that order, then reads the body as JSON or text by its Content-Type. decode()
 * serves evaluate() and outside callers alike, and encode() is its counterpart.
 */
#include "platform/http_json_client.h"

#include "platform/log.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPointer>
#include <QStringDecoder>

namespace HttpJsonClient {

namespace {
QByteArray mediaType(const QByteArray &contentType)
{
    return contentType.split(';').constFirst().trimmed().toLower();
}

QByteArray charset(const QByteArray &contentType)
{
    const QList<QByteArray> parts = contentType.split(';');
    for (qsizetype i = 1; i < parts.size(); ++i) {
        const QByteArray p = parts.at(i).trimmed();
        // Only a lowercased copy is compared, so the value keeps its case; 8 is the length of
        // "charset=". A parameter Charset="ISO-8859-1" gives ISO-8859-1 without the quotes.
        if (p.toLower().startsWith("charset="))
            return p.mid(8).trimmed().replace('"', QByteArray());
    }
    return {};
}

QString bodyText(const QByteArray &body, const QByteArray &contentType)
{
    const QByteArray cs = charset(contentType);
    QStringDecoder decoder(cs.isEmpty() ? "UTF-8" : cs.constData());
    // A charset name that Qt does not know gives an invalid decoder; the body is then read as
    // UTF-8.
    if (!decoder.isValid())
        decoder = QStringDecoder(QStringDecoder::Utf8);
    return decoder.decode(body);
}

// Set on the reply by get() when it aborts an oversized body, and read back by evaluate().
const char overCapProperty[] = "glyphwickBodyOverCap";

HttpJsonResponse evaluate(QNetworkReply *reply)
{
    HttpJsonResponse r;
    r.status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    // Comes before the error test because abort() also sets a network error, whose text would hide
    // the real reason.
    if (reply->property(overCapProperty).toBool()) {
        r.error = QStringLiteral("the body is over %1 bytes").arg(maxBodyBytes);
        return r;
    }
    if (reply->error() != QNetworkReply::NoError) {
        r.error = reply->errorString();
        return r;
    }
    if (r.status < 200 || r.status > 299) {
        r.error = QStringLiteral("status %1").arg(r.status);
        return r;
    }
    const QByteArray body = reply->readAll();
    const QByteArray contentType = reply->header(QNetworkRequest::ContentTypeHeader).toByteArray();
    if (isJsonContentType(contentType)) {
        // The JSON parser takes UTF-8 only, so a body in another charset is converted first.
        const std::optional<QJsonValue> value = decode(bodyText(body, contentType).toUtf8());
        if (!value) {
            r.error = QStringLiteral("declared JSON, but the body is not JSON");
            return r;
        }
        r.decoded = true;
        r.json = *value;
    } else {
        r.text = bodyText(body, contentType);
    }
    r.ok = true;
    return r;
}
} // namespace

void get(const QUrl &url, QObject *context, Callback done)
{
    // One manager per request and no shared state: nothing of an earlier request
    // (cookies, connections, a cache) reaches the next one.
    auto *manager = new QNetworkAccessManager;
    QNetworkRequest request(url);
    QNetworkReply *reply = manager->get(request);
    // Cut off as soon as the declared or received size passes the cap.
    QObject::connect(reply, &QNetworkReply::downloadProgress, reply, [reply](qint64 received, qint64 total) {
        // `total` is -1 while the length is unknown, so then only the received bytes can pass the
        // cap.
        if ((received > maxBodyBytes || total > maxBodyBytes) && !reply->property(overCapProperty).toBool()) {
            // Must precede abort(), which emits finished() at once: evaluate() runs inside that
            // call and needs the mark.
            reply->setProperty(overCapProperty, true);
            reply->abort();
        }
    });
    const QPointer<QObject> guard(context);
    // A null `guard` alone could mean either that no context was given or that it has been
    // destroyed; only the second may suppress the callback.
    const bool hasContext = context != nullptr;
    QObject::connect(reply, &QNetworkReply::finished, manager, [=] {
        const HttpJsonResponse response = evaluate(reply);
        if (!response.ok)
            qCDebug(lcPlatform).noquote() << "GET" << url.toDisplayString() << "failed:" << response.error;
        // Deleting the manager also deletes the reply, its child. It is deferred because the reply
        // is still emitting the signal that runs this code.
        manager->deleteLater();
        if (!hasContext || guard)
            done(response);
    });
}

bool isJsonContentType(const QByteArray &contentType)
{
    const QByteArray type = mediaType(contentType);
    return type == "application/json" || type.endsWith("+json");
}

std::optional<QJsonValue> decode(const QByteArray &utf8)
{
    QJsonParseError error;
    // The brackets make a scalar parseable: 5 becomes [5]. An empty body becomes [], whose size of
    // 0 is refused below.
    const QJsonDocument doc = QJsonDocument::fromJson(QByteArray("[") + utf8 + QByteArray("]"), &error);
    // A body like "1, 2" would also parse as an array; exactly one value is one body.
    if (error.error != QJsonParseError::NoError || !doc.isArray() || doc.array().size() != 1)
        return std::nullopt;
    return doc.array().at(0);
}

std::optional<QJsonValue> decode(const QString &text)
{
    return decode(text.toUtf8());
}

QString encode(const QJsonValue &value)
{
    if (value.isObject())
        return QString::fromUtf8(QJsonDocument(value.toObject()).toJson(QJsonDocument::Compact));
    if (value.isArray())
        return QString::fromUtf8(QJsonDocument(value.toArray()).toJson(QJsonDocument::Compact));
    // Scalars: encode inside an array and drop the brackets.
    const QByteArray wrapped = QJsonDocument(QJsonArray { value }).toJson(QJsonDocument::Compact);
    return QString::fromUtf8(wrapped.mid(1, wrapped.size() - 2));
}

} // namespace HttpJsonClient
