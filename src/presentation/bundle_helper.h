#pragma once

#include "model/font_info.h"
#include "presentation/flutter_bundler.h"

#include <QObject>
#include <QQmlEngine>
#include <QUrl>

// The bundle page's side in C++: the files a run would write, the run itself (driven by
// FlutterBundler, so the window stays live while files download) and its result in words.
class BundleHelper : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(FontInfo fontInfo READ fontInfo WRITE setFontInfo NOTIFY fontInfoChanged)
    // The family's own variants, one check box each; a property, so that a page built before
    // its fontInfo arrives still lists the family's variants and not the rules' fallback.
    Q_PROPERTY(QStringList variants READ availableVariants NOTIFY fontInfoChanged)
    // The Flutter project; starts as the one the last run went into.
    Q_PROPERTY(QString projectFolder READ projectFolder WRITE setProjectFolder NOTIFY projectFolderChanged)
    Q_PROPERTY(QString folderName READ folderName NOTIFY fontInfoChanged)
    Q_PROPERTY(bool running READ isRunning NOTIFY runningChanged)
    Q_PROPERTY(double progress READ progress NOTIFY progressChanged) // 0 to 1
    Q_PROPERTY(bool finished READ isFinished NOTIFY resultChanged)
    Q_PROPERTY(bool failed READ hasFailed NOTIFY resultChanged)
    Q_PROPERTY(QString resultText READ resultText NOTIFY resultChanged)
    Q_PROPERTY(QString runtimeSnippet READ runtimeSnippet NOTIFY resultChanged)
    Q_PROPERTY(QString licenceSnippet READ licenceSnippet NOTIFY resultChanged)
    // The app's google_fonts release lacks the family: it went in as an app font.
    Q_PROPERTY(bool appFont READ isAppFont NOTIFY resultChanged)

public:
    explicit BundleHelper(QObject *parent = nullptr);

    FontInfo fontInfo() const { return m_fontInfo; }
    void setFontInfo(const FontInfo &info);
    QString projectFolder() const { return m_projectFolder; }
    void setProjectFolder(const QString &path);
    QString folderName() const { return m_request.folder; }
    bool isRunning() const { return m_bundler.isRunning(); }
    double progress() const { return m_progress; }
    bool isFinished() const { return m_report.has_value(); }
    bool hasFailed() const { return m_report && m_report->status == BundleReport::BadInput; }
    QString resultText() const { return m_report ? m_report->summary() : QString(); }
    QString runtimeSnippet() const { return m_report ? m_report->runtimeSnippet : QString(); }
    QString licenceSnippet() const { return m_report ? m_report->licenceSnippet : QString(); }
    bool isAppFont() const { return m_report && m_report->appFont; }

    Q_INVOKABLE void setProjectFolderUrl(const QUrl &url) { setProjectFolder(url.toLocalFile()); }
    Q_INVOKABLE QUrl projectFolderUrl() const;
    Q_INVOKABLE QStringList availableVariants() const
    {
        return FlutterBundler::availableVariants(m_fontInfo);
    }
    // Checked at first: the best variants and the body and title styles of the style bar.
    Q_INVOKABLE QStringList defaultVariants(int weight, bool italic, int titleWeight, bool titleItalic) const;
    // Where a variant goes, e.g. "google_fonts/Lato-Bold.ttf".
    Q_INVOKABLE QString filePath(const QString &variant) const;
    Q_INVOKABLE void start(const QStringList &variants, bool force);

Q_SIGNALS:
    void fontInfoChanged();
    void projectFolderChanged();
    void runningChanged();
    void progressChanged();
    void resultChanged();

private:
    FontInfo m_fontInfo;
    QString m_projectFolder;
    double m_progress = 0;
    BundleRequest m_request;
    FlutterBundler m_bundler;
    std::optional<BundleReport> m_report;
};
