#pragma once

#include <QFont>
#include <QObject>
#include <QQmlEngine>
#include <QUrl>

// Draws catalogue families from Google Fonts files fetched on demand and cached on disk.
// (Stub: knows no files yet; every family draws in the system's font of that name.)
class WebFontLoader : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(int pendingCount READ pendingCount NOTIFY pendingCountChanged)

public:
    static WebFontLoader &instance();
    static WebFontLoader *create(QQmlEngine *, QJSEngine *);

    // Where the font files are fetched from (--font-base, GLYPHWICK_FONT_BASE) and cached (--cache-dir).
    void setFontBase(const QUrl &base) { m_fontBase = base; }
    QUrl fontBase() const { return m_fontBase; }
    void setCacheDir(const QString &dir) { m_cacheDir = dir; }
    QString cacheDir() const { return m_cacheDir; }

    Q_INVOKABLE bool isKnown(const QString &family) const;
    // For QML callers that must refuse an unknown family: throws a catchable JS error.
    Q_INVOKABLE bool requireFamily(const QString &family);
    // Downloads queued or running; 0 once the requested fonts have settled.
    int pendingCount() const { return 0; }

Q_SIGNALS:
    void pendingCountChanged();

private:
    WebFontLoader() = default;
    QUrl m_fontBase { QStringLiteral("https://fonts.gstatic.com") };
    QString m_cacheDir;
};
