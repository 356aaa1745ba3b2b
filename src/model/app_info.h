#pragma once

#include <QObject>
#include <QQmlEngine>

// This build's version and build number, as the settings page, the update check and
// --version give them.
class AppInfo : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(QString appVersion READ appVersion CONSTANT)
    Q_PROPERTY(QString buildNumber READ buildNumber CONSTANT)

public:
    static AppInfo &instance();
    static AppInfo *create(QQmlEngine *, QJSEngine *);

    static QString appVersion() { return QStringLiteral("1.2.0"); }
    static QString buildNumber() { return QStringLiteral("3"); }

private:
    AppInfo() = default;
};
