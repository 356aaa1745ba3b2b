/*
 * Holds the state of bundling one family: the request, the project folder, the progress and the
 * last report. setFontInfo() settles the release and the target folder, start() fills in the rest
 * of the request and launches the bundler, and the bundler's signals feed progress and report
 * back. m_report is empty from start() until the finished signal, and the result getters read that
 * as not finished.
 */
#include "presentation/bundle_helper.h"

#include "model/google_fonts_releases.h"
#include "model/settings.h"
#include "presentation/google_fonts_target.h"

#include <QDir>

BundleHelper::BundleHelper(QObject *parent)
    : QObject(parent)
    , m_projectFolder(Settings::instance().bundleProjectFolder())
{
    connect(&m_bundler, &FlutterBundler::progress, this, [this](int done, int total) {
        m_progress = total > 0 ? double(done) / total : 0;
        Q_EMIT progressChanged();
    });
    connect(&m_bundler, &FlutterBundler::finished, this, [this](const BundleReport &report) {
        m_report = report;
        Q_EMIT runningChanged();
        Q_EMIT resultChanged();
    });
}

void BundleHelper::setFontInfo(const FontInfo &info)
{
    m_fontInfo = info;
    // A family the app's release lacks goes in as an app font, under fonts/.
    m_request.release = GoogleFontsTarget::instance().release();
    // A fresh request supplies the default folder, so a change from an app font back to a packaged
    // family undoes "fonts".
    m_request.folder = GoogleFontsReleases::instance().has(info.nameOrEmpty(), m_request.release)
        ? BundleRequest().folder
        : QStringLiteral("fonts");
    Q_EMIT fontInfoChanged();
}

void BundleHelper::setProjectFolder(const QString &path)
{
    const QString cleaned = path.isEmpty() ? QString() : QDir::cleanPath(path);
    if (cleaned == m_projectFolder)
        return;
    m_projectFolder = cleaned;
    // The report tells of a run into the previous folder, so it goes with it; setting the same
    // folder again returns earlier and keeps it.
    m_report.reset();
    Q_EMIT projectFolderChanged();
    Q_EMIT resultChanged();
}

QUrl BundleHelper::projectFolderUrl() const
{
    return m_projectFolder.isEmpty() ? QUrl() : QUrl::fromLocalFile(m_projectFolder);
}

QStringList BundleHelper::defaultVariants(int weight, bool italic, int titleWeight, bool titleItalic) const
{
    return FlutterBundler::defaultVariants(m_fontInfo,
        { FlutterBundler::variantFor(weight, italic), FlutterBundler::variantFor(titleWeight, titleItalic) });
}

// Uses the folder that start() passes on in the request, so the path shown and the run agree.
// Without a file name the result is empty, not a bare folder with a slash.
QString BundleHelper::filePath(const QString &variant) const
{
    const QString name = FlutterBundler::fileName(m_fontInfo.nameOrEmpty(), variant);
    return name.isEmpty() ? QString() : m_request.folder + QLatin1Char('/') + name;
}

void BundleHelper::start(const QStringList &variants, bool force)
{
    if (m_bundler.isRunning())
        return;
    m_request.projectDir = m_projectFolder;
    m_request.entry = m_fontInfo;
    m_request.variants = variants;
    m_request.force = force;
    // Cleared before the bundler starts, so that a report arriving during that call would not be
    // wiped.
    m_report.reset();
    m_progress = 0;
    if (!m_projectFolder.isEmpty())
        Settings::instance().setBundleProjectFolder(m_projectFolder);
    m_bundler.start(m_request);
    Q_EMIT runningChanged();
    Q_EMIT progressChanged();
    Q_EMIT resultChanged();
}
