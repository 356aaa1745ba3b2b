#pragma once

#include "presentation/flutter_bundler.h"

#include <QList>
#include <QObject>
#include <QQmlEngine>
#include <QUrl>

// Bundles every family of the comparison board into one Flutter project in one run: each
// family's best variants and the style the board shows it in, one family after the other.
class BoardBundle : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString projectFolder READ projectFolder WRITE setProjectFolder NOTIFY projectFolderChanged)
    Q_PROPERTY(QStringList families READ families CONSTANT)
    Q_PROPERTY(bool running READ isRunning NOTIFY stateChanged)
    Q_PROPERTY(double progress READ progress NOTIFY stateChanged) // 0 to 1, over all families
    Q_PROPERTY(bool finished READ isFinished NOTIFY stateChanged)
    Q_PROPERTY(bool failed READ hasFailed NOTIFY stateChanged)
    Q_PROPERTY(QString resultText READ resultText NOTIFY stateChanged)
    Q_PROPERTY(QString snippets READ snippets NOTIFY stateChanged)

public:
    explicit BoardBundle(QObject *parent = nullptr);

    QString projectFolder() const { return m_projectFolder; }
    void setProjectFolder(const QString &path);
    Q_INVOKABLE void setProjectFolderUrl(const QUrl &url) { setProjectFolder(url.toLocalFile()); }
    Q_INVOKABLE QUrl projectFolderUrl() const;
    QStringList families() const;
    bool isRunning() const { return m_bundler.isRunning() || m_next < m_requests.size(); }
    double progress() const;
    bool isFinished() const { return m_done; }
    bool hasFailed() const { return m_failed; }
    QString resultText() const { return m_result.join(QLatin1Char('\n')); }
    // The Dart lines to paste, each once however many families need them.
    QString snippets() const { return m_snippets.join(QLatin1Char('\n')); }

    Q_INVOKABLE void start(bool force);

Q_SIGNALS:
    void projectFolderChanged();
    void stateChanged();

private:
    void runNext();

    QString m_projectFolder;
    QList<BundleRequest> m_requests;
    qsizetype m_next = 0;
    double m_partProgress = 0;
    bool m_done = false;
    bool m_failed = false;
    QStringList m_result;
    QStringList m_snippets;
    FlutterBundler m_bundler;
};
