/*
 * Runs one bundling job for each usable comparison board entry through a single bundler and
 * gathers the reports. The constructor builds the requests once; start() stamps the project folder
 * and the force flag onto them, clears the old results and calls runNext(), which hands over one
 * request. The bundler's finished signal stores the report and calls runNext() again, so the chain
 * drives itself until the list is used up. m_next ties these steps together: it is the index of
 * the next request to hand over, so the one in work is m_next - 1.
 */
#include "presentation/board_bundle.h"

#include "model/catalogue.h"
#include "model/comparison_board.h"
#include "model/settings.h"

#include <QDir>

namespace {

QList<BundleRequest> boardRequests()
{
    QList<BundleRequest> out;
    for (const ComparisonBoard::Entry &e : ComparisonBoard::instance().entries()) {
        BundleRequest request;
        request.entry = Catalogue::instance().fontInfo(e.method);
        // An entry without valid font info is left out, so the list can be shorter than the board.
        if (!request.entry.isValid())
            continue;
        request.variants = FlutterBundler::defaultVariants(
            request.entry, { FlutterBundler::variantFor(e.weight, e.italic) });
        out.append(request);
    }
    return out;
}

} // namespace

// m_next starts at the end of the list because isRunning() compares it with the size: at 0, a
// filled board would count as running and start() would return at once.
BoardBundle::BoardBundle(QObject *parent)
    : QObject(parent)
    , m_projectFolder(Settings::instance().bundleProjectFolder())
    , m_requests(boardRequests())
    , m_next(m_requests.size())
{
    connect(&m_bundler, &FlutterBundler::progress, this, [this](int done, int total) {
        m_partProgress = total > 0 ? double(done) / total : 0;
        Q_EMIT stateChanged();
    });
    connect(&m_bundler, &FlutterBundler::finished, this, [this](const BundleReport &report) {
        // runNext() has already moved m_next on, so with m_next at 1 this report belongs to
        // request 0.
        const BundleRequest &request = m_requests.at(m_next - 1);
        m_result.append(request.entry.nameOrEmpty() + QLatin1Char(':'));
        m_result.append(report.summary());
        for (const QString &snippet : { report.runtimeSnippet, report.licenceSnippet }) {
            if (!snippet.isEmpty() && !m_snippets.contains(snippet))
                m_snippets.append(snippet);
        }
        m_partProgress = 0;
        if (report.status == BundleReport::BadInput) {
            // The same project and folder would fail the same way for the families left.
            m_failed = true;
            m_next = m_requests.size();
        }
        runNext();
    });
}

void BoardBundle::setProjectFolder(const QString &path)
{
    const QString cleaned = path.isEmpty() ? QString() : QDir::cleanPath(path);
    if (cleaned == m_projectFolder)
        return;
    m_projectFolder = cleaned;
    Q_EMIT projectFolderChanged();
}

QUrl BoardBundle::projectFolderUrl() const
{
    return m_projectFolder.isEmpty() ? QUrl() : QUrl::fromLocalFile(m_projectFolder);
}

QStringList BoardBundle::families() const
{
    QStringList out;
    for (const BundleRequest &request : m_requests)
        out.append(request.entry.nameOrEmpty());
    return out;
}

double BoardBundle::progress() const
{
    if (m_requests.isEmpty())
        return 0;
    // During a run m_next already counts the family in work, so it is taken off again. With four
    // families, the third half done and m_next at 3, the result is (2 + 0.5) / 4 = 0.625.
    const double finished = m_bundler.isRunning() ? double(m_next - 1) : double(m_next);
    return (finished + m_partProgress) / double(m_requests.size());
}

void BoardBundle::start(bool force)
{
    if (isRunning() || m_requests.isEmpty())
        return;
    for (BundleRequest &request : m_requests) {
        request.projectDir = m_projectFolder;
        request.force = force;
    }
    if (!m_projectFolder.isEmpty())
        Settings::instance().setBundleProjectFolder(m_projectFolder);
    m_next = 0;
    m_done = false;
    m_failed = false;
    m_result.clear();
    m_snippets.clear();
    runNext();
}

void BoardBundle::runNext()
{
    if (m_next >= m_requests.size()) {
        m_done = true;
        Q_EMIT stateChanged();
        return;
    }
    // m_next goes up before the bundler's start() runs, so the finished handler finds the right
    // request even if the signal came from within that call.
    m_bundler.start(m_requests.at(m_next++));
    Q_EMIT stateChanged();
}
