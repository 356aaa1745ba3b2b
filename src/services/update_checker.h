#pragma once

#include "platform/http_json_client.h"

#include <QObject>
#include <QQmlEngine>
#include <QString>

// The once-per-run question to the maker's service whether a newer version exists.
// Its answer is what the home page's update banner shows.
class UpdateChecker : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(bool updateAvailable READ updateAvailable NOTIFY updateChanged)
    Q_PROPERTY(QString updateVersion READ updateVersion NOTIFY updateChanged)
    // Empty when the service sent no "url": the banner then opens nothing.
    Q_PROPERTY(QString updateUrl READ updateUrl NOTIFY updateChanged)
    Q_PROPERTY(bool started READ started NOTIFY startedChanged)

public:
    explicit UpdateChecker(QObject *parent); // public so tests can start fresh
    static UpdateChecker &instance();
    static UpdateChecker *create(QQmlEngine *, QJSEngine *);

    // Starts the request the first time it is called and does nothing after that.
    Q_INVOKABLE void checkUpgradeVersion();
    // Tests only: forget the result and allow one more check in this run.
    void reset();

    // Each dot-separated piece left-padded with '0' to three characters, then joined.
    Q_INVOKABLE static QString versionToComparableString(const QString &version);
    // Digits between single dots, at most 32 characters: anything else is no version.
    static bool isShortDottedNumber(const QString &version);
    // Plain code-unit comparison of the comparable strings: "1.1000.0" is newer than "1.2.0".
    Q_INVOKABLE static bool isNewerVersion(const QString &candidate, const QString &current);

    bool updateAvailable() const { return m_updateAvailable; }
    QString updateVersion() const { return m_updateVersion; }
    QString updateUrl() const { return m_updateUrl; }
    bool started() const { return m_started; }

    // What a response does to the result (public for the tests and the fuzzer).
    void handle(const HttpJsonResponse &response);

Q_SIGNALS:
    void updateChanged();
    void startedChanged();
    // The request has ended, whatever its outcome (tests wait for it).
    void finished();

private:
    bool m_started = false;
    bool m_updateAvailable = false;
    QString m_updateVersion;
    QString m_updateUrl;
};
