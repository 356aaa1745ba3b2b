#pragma once

#include "platform/http_json_client.h"

#include <QObject>
#include <QQmlEngine>
#include <QString>

#include <optional>

// The feed of the maker's other apps: fetched each time the settings page opens and kept
// under "otherApps" for the next visit. Lives for the run, so an answer that arrives
// after the page has closed is still kept.
class OtherApps : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    explicit OtherApps(QObject *parent); // public so tests can start fresh
    static OtherApps &instance();
    static OtherApps *create(QQmlEngine *, QJSEngine *);

    // GET /otherapps/info.php?app=gwk&o=<platform>&v=<version>; every call is a new request.
    Q_INVOKABLE void loadAppsFromServer();

    // The text to store for a response: a text body as received, a decoded one re-encoded;
    // when some entries would not be shown (unreadable, or past the most rows shown), only
    // the shown ones, re-encoded. Nothing unless it decodes as a JSON array that is empty or
    // has an entry fit to show, so that a readable stored list is never replaced by an
    // unreadable one.
    static std::optional<QString> storableText(const HttpJsonResponse &response);

Q_SIGNALS:
    // A request has ended; `stored` tells whether its list was kept (tests wait for it).
    void finished(bool stored);
};
