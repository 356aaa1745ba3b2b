#pragma once

#include <QJsonValue>
#include <QObject>
#include <QString>
#include <QUrl>

#include <functional>
#include <optional>

// What one GET gave: on success the body either as text or, when the server declared a
// JSON body, already decoded.
struct HttpJsonResponse
{
    bool ok = false;
    bool decoded = false;
    QString text; // the body, when !decoded
    QJsonValue json; // the body, when decoded
    int status = 0;
    QString error; // why it failed, when !ok
};

// GET requests that expect JSON. Every call uses a fresh QNetworkAccessManager with its
// defaults: certificates are checked, no time limit and no extra header is set, so a
// request that never completes simply never calls back. A connection error, a status
// outside 200-299 or a body over `maxBodyBytes` fails the request; each failure is written
// as one debug line.
namespace HttpJsonClient {
// The maker's answers are a few kilobytes; a larger body would be decoded on the interface
// thread and could end up in the preference store, so it is cut off as it arrives.
constexpr qint64 maxBodyBytes = 1024 * 1024;

using Callback = std::function<void(const HttpJsonResponse &)>;

// `done` runs once on this thread when the request ends, unless `context` is gone by then.
void get(const QUrl &url, QObject *context, Callback done);

// "application/json" or any "+json" media type, parameters ignored.
bool isJsonContentType(const QByteArray &contentType);

// Decodes any JSON value, scalars at the top level included (QJsonDocument takes only
// objects and arrays); nothing when the text is not exactly one JSON value.
std::optional<QJsonValue> decode(const QByteArray &utf8);
std::optional<QJsonValue> decode(const QString &text);

// Compact JSON text of any value.
QString encode(const QJsonValue &value);
} // namespace HttpJsonClient
