#pragma once

#include <QObject>
#include <QQmlEngine>
#include <QUrl>

#include <functional>

// Opens web and mail links with the system's handler. Only http, https and mailto are
// ever opened: links come from the catalogue and the network, and a file: or custom
// scheme must not start a program. Every failure is swallowed without a message.
class UrlLauncher : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    static UrlLauncher &instance();
    static UrlLauncher *create(QQmlEngine *, QJSEngine *);

    static bool canLaunch(const QUrl &url);
    // Returns whether the link was handed to the system.
    Q_INVOKABLE bool launchUrlStr(const QString &link);

    // Tests replace the system handler to see what would have been opened.
    using Opener = std::function<bool(const QUrl &)>;
    void setOpener(Opener opener) { m_opener = std::move(opener); }

private:
    UrlLauncher() = default;
    Opener m_opener;
};
