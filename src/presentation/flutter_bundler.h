#pragma once

#include "model/font_info.h"

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>

#include <optional>

// What to bundle where.
struct BundleRequest
{
    QString projectDir; // the Flutter project: the folder holding pubspec.yaml
    QString folder = QStringLiteral("google_fonts"); // inside the project; "fonts" for an app font
    FontInfo entry;
    QStringList variants;
    bool force = false; // replace files whose bytes differ
    QString release; // the google_fonts release the app uses; empty: the newest known
};

// How a run ended, for the command's output and the page's result.
struct BundleReport
{
    enum Status
    {
        Done,
        BadInput, // nothing written but what `written` lists
        PubspecByHand // the files are there; pubspec.yaml needs `manualLines`
    };
    Status status = Done;
    QString error; // BadInput: one sentence
    QString projectDir;
    QStringList written, unchanged, kept; // paths inside the project, e.g. "google_fonts/Lato-Regular.ttf"
    QStringList notBundled; // the family's styles that are not in the folder
    bool appFont = false; // the app's google_fonts release lacks the family: fonts: in pubspec.yaml
    QString licenceFile; // inside the project; empty when no licence text ships for the family's code
    QString pubspecNote;
    QString manualLines;
    QString runtimeSnippet;
    QString licenceSnippet; // empty without a licence file

    int exitCode() const { return status == BadInput ? 2 : status == PubspecByHand ? 3 : 0; }
    QString summary() const; // what happened, in lines, without the snippets
};

// Puts a family's files into a Flutter project as the google_fonts package finds them
// offline: each variant's file, named by flutterFontFileStem(), in one folder of the project,
// the family's licence beside them, and the folder listed in pubspec.yaml. The files come
// through the web-font loader, so from its cache when they are there. Every input is checked
// before anything is fetched, everything is fetched before anything is written, and each
// file is written whole (QSaveFile); nothing is ever written outside the project folder.
class FlutterBundler : public QObject
{
    Q_OBJECT

public:
    explicit FlutterBundler(QObject *parent = nullptr);

    // The variants a family offers for bundling: its catalogue variants, or, for an entry
    // without them, the three the rules assume.
    static QStringList availableVariants(const FontInfo &entry);
    // Bundled when none are named: the best variants, then those of `chosen` the family has.
    static QStringList defaultVariants(const FontInfo &entry, const QStringList &chosen = {});
    // The variant string of a weight and style: 400 is "regular" or "italic", 700 italic "700italic".
    static QString variantFor(int weight, bool italic);
    // "Lato-BoldItalic.ttf" (".otf" when the served file is one); empty when none can be made.
    static QString fileName(const QString &family, const QString &variant);
    // The folder inside the project as given by the user ("google_fonts", "assets/fonts/"),
    // cleaned; nothing, with the reason in `error`, for a path that could leave the project.
    static std::optional<QString> checkedFolder(const QString &folder, QString *error);
    // One per family, so that a second family keeps its own notice: "Lato-OFL.txt",
    // "Roboto-LICENSE.txt", "Ubuntu-UFL.txt" for "ofl", "apache2", "ufl"; empty for other codes.
    static QString licenceFileName(const FontInfo &entry);
    // The licence files of the families bundled in `folderPath` (a folder on disk), sorted.
    static QStringList licenceFilesIn(const QString &folderPath);
    // The one of `fontFiles` (paths) of another family whose name ends like `family`'s, or the
    // reverse: the package, matching by the end of a name, could take one for the other.
    static QString suffixCollision(const QStringList &fontFiles, const QString &family);
    // The family's styles that `bundled` (variant strings) lacks.
    static QStringList unbundledVariants(const FontInfo &entry, const QStringList &bundled);
    // The licence file's text; for the OFL headed by the copyright notices of `files`.
    static QByteArray licenceText(const FontInfo &entry, const QList<QByteArray> &files);

    // Starts a run; finished() follows exactly once, later, also for bad input.
    void start(const BundleRequest &request);
    bool isRunning() const { return m_running; }

Q_SIGNALS:
    void progress(int done, int total); // files fetched
    void finished(const BundleReport &report);

private:
    void fetchNext();
    void writeAll();
    void finish(BundleReport::Status status, const QString &error = {});
    // Writes `data` to `relative` unless the same bytes are there or other bytes are to be
    // kept; false, with the reason in m_report.error, when it could not be written.
    bool put(const QString &relative, const QByteArray &data);
    QString manualPubspecLines() const;

    bool m_running = false;
    BundleRequest m_request;
    QString m_folder; // checked
    QList<QByteArray> m_data; // fetched, one per variant
    BundleReport m_report;
};
