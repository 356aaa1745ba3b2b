#pragma once

#include <QObject>
#include <QQmlEngine>
#include <QString>
#include <QUrl>

// Where the maker lives on the web: the service that answers the update check and the
// other-apps feed, the home page and the contact mail address, plus the words that name
// the platform this build runs on in those requests. Defaults live only here.
class ServiceConfig : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(QString homePageUrl READ homePageUrl NOTIFY changed)
    Q_PROPERTY(QString contactMail READ contactMail NOTIFY changed)
    Q_PROPERTY(QString platformName READ platformName CONSTANT)
    Q_PROPERTY(QString platformCode READ platformCode CONSTANT)

public:
    static const QString defaultServiceBase;
    static const QString defaultHomePage;
    static const QString defaultContactMail;

    static ServiceConfig &instance();
    static ServiceConfig *create(QQmlEngine *, QJSEngine *);

    // Accepts only an absolute http or https URL with a host; returns whether it was taken.
    bool setServiceBase(const QUrl &base);
    QUrl serviceBase() const { return m_serviceBase; }
    void setHomePageUrl(const QString &url);
    QString homePageUrl() const { return m_homePageUrl; }
    void setContactMail(const QString &mail);
    QString contactMail() const { return m_contactMail; }

    // "windows", "linux" or "macos": the update check's os= and the mail subject's last word.
    static QString platformName();
    // "win", "lin" or "mac": the other-apps feed's o=.
    static QString platformCode();

    QUrl versionUrl() const;
    QUrl otherAppsUrl(const QString &appVersion) const;
    Q_INVOKABLE QString developerMailLink(const QString &appVersion) const;

Q_SIGNALS:
    void changed();

private:
    ServiceConfig();
    QUrl endpoint(const QString &path, const QString &query) const;

    QUrl m_serviceBase;
    QString m_homePageUrl;
    QString m_contactMail;
};
