#pragma once

#include <QObject>
#include <QQmlEngine>
#include <QUrl>

// What the command line chose for this run: which page to show first, where the
// font files and the maker's service are, and whether the run only takes a screenshot.
class AppOptions : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(QString page READ page CONSTANT)
    Q_PROPERTY(bool screenshotMode READ screenshotMode CONSTANT)
    Q_PROPERTY(QString appVersion READ appVersion CONSTANT)
    Q_PROPERTY(QString buildNumber READ buildNumber CONSTANT)

public:
    static AppOptions &instance();
    static AppOptions *create(QQmlEngine *, QJSEngine *);

    QString page() const { return m_page; }
    void setPage(const QString &page) { m_page = page; }
    bool screenshotMode() const { return m_screenshotMode; }
    void setScreenshotMode(bool on) { m_screenshotMode = on; }
    QString cacheDir() const { return m_cacheDir; }
    void setCacheDir(const QString &dir) { m_cacheDir = dir; }

    QString appVersion() const { return QStringLiteral("1.2.0"); }
    QString buildNumber() const { return QStringLiteral("3"); }

private:
    AppOptions() = default;
    QString m_page;
    bool m_screenshotMode = false;
    QString m_cacheDir;
};
