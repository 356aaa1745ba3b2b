/*
 * Settles which google_fonts release copied code is written for, and words the notes shown with
 * it. A version text or a project folder goes through one resolver, which gives either a target or
 * a message saying why there is none. The singleton runs that resolver when it is built, when the
 * linked folder in the settings changes and on each refresh, then keeps the target with a status
 * line and signals QML. The command line's values live outside the object, so they can be stored
 * before it exists.
 */
#include "presentation/google_fonts_target.h"

#include "model/catalogue.h"
#include "model/google_fonts_releases.h"
#include "model/settings.h"
#include "presentation/project_check.h"

#include <QCoreApplication>

namespace {
QString commandLineVersion;
QString commandLineProject;
bool made = false; // the start-up sets the command line before the store it reads is open

QString projectProblem(const FlutterProject &p)
{
    switch (p.state) {
    case FlutterProject::NoFolder:
        return QStringLiteral("%1 is not a folder").arg(p.folder);
    case FlutterProject::NoPubspec:
        return QStringLiteral("%1 has no pubspec.yaml: not a Flutter project").arg(p.folder);
    case FlutterProject::NoLock:
        return QStringLiteral("%1 has no pubspec.lock yet: run flutter pub get").arg(p.folder);
    case FlutterProject::NoGoogleFonts:
        return QStringLiteral("the pubspec.lock of %1 has no google_fonts: run flutter pub add google_fonts")
            .arg(p.folder);
    case FlutterProject::Found:
        break;
    }
    // Of the listed states only Found gets here; resolve() asks about the others alone, so it
    // never passes on this empty text.
    return QString();
}
} // namespace

std::variant<TargetRelease, QString> TargetRelease::resolve(
    const QString &versionOption, const QString &projectFolder)
{
    const GoogleFontsReleases &table = GoogleFontsReleases::instance();
    TargetRelease t;
    // Stands as the answer when neither argument is given; a version that is placed in the table
    // replaces it below.
    t.release = table.newest();
    if (!versionOption.isEmpty()) {
        t.source = Option;
        t.requested = versionOption;
    } else if (!projectFolder.isEmpty()) {
        t.source = Project;
        t.project = FlutterProject::read(projectFolder);
        if (t.project.state != FlutterProject::Found)
            return projectProblem(t.project);
        t.requested = t.project.version;
    } else {
        return t;
    }
    const std::optional<QString> release = table.releaseFor(t.requested);
    if (!release)
        return QStringLiteral("google_fonts %1 is none of the releases this program knows (%2 to %3)")
            .arg(t.requested, table.versions().value(0), table.newest());
    // Only the release moves to the table's entry. When the table places a lock file's 8.3.0 at
    // 8.2.1, requested stays 8.3.0 for the status line while family lookups use 8.2.1.
    t.release = *release;
    return t;
}

QString absenceNote(const QString &family, const QString &release)
{
    const GoogleFontsReleases::Presence p = GoogleFontsReleases::instance().presence(family, release);
    if (p.present)
        return QString();
    QString why;
    // The order of these tests matters: without addedIn there is nothing to compare, and the
    // removal texts hold only once the release is at or past addedIn. For release 6.0.0 and a
    // family added in 6.1.0 the comparison is negative, so the note ends in "(added in 6.1.0)".
    if (p.addedIn.isEmpty())
        why = QCoreApplication::translate("GoogleFontsTarget", "never in the package");
    else if (GoogleFontsReleases::compareVersions(release, p.addedIn) < 0)
        why = QCoreApplication::translate("GoogleFontsTarget", "added in %1").arg(p.addedIn);
    else if (!p.axisOf.isEmpty())
        why = QCoreApplication::translate("GoogleFontsTarget", "removed in %1, now the wdth axis of %2")
                  .arg(p.removedIn, p.axisOf);
    else
        why = QCoreApplication::translate("GoogleFontsTarget", "removed in %1").arg(p.removedIn);
    return QCoreApplication::translate("GoogleFontsTarget", "not in google_fonts %1 (%2)").arg(release, why);
}

QString familyOfMethod(const QString &method)
{
    const Catalogue &catalogue = Catalogue::instance();
    if (catalogue.contains(method))
        return catalogue.fontInfo(method).nameOrEmpty();
    return GoogleFontsReleases::instance().familyOfMethod(method);
}

GoogleFontsTarget &GoogleFontsTarget::instance()
{
    static GoogleFontsTarget t;
    return t;
}

GoogleFontsTarget *GoogleFontsTarget::create(QQmlEngine *, QJSEngine *)
{
    // The QML engine would otherwise own what create() returns and delete it, but this object is a
    // function's static.
    QJSEngine::setObjectOwnership(&instance(), QJSEngine::CppOwnership);
    return &instance();
}

void GoogleFontsTarget::setCommandLine(const QString &versionOption, const QString &projectFolder)
{
    commandLineVersion = versionOption;
    commandLineProject = projectFolder;
    // Before the object exists the stored values are enough, since its constructor reads them;
    // calling instance() then would build it, and reach for the settings, too early.
    if (made)
        instance().refresh();
}

GoogleFontsTarget::GoogleFontsTarget()
{
    made = true;
    // linkProject() relies on this connection: it only writes the setting, and the change signal
    // brings the new folder to refresh().
    connect(&Settings::instance(), &Settings::bundleProjectFolderChanged, this, &GoogleFontsTarget::refresh);
    refresh();
}

void GoogleFontsTarget::refresh()
{
    // Either option alone shuts out the linked project: with just a version given, the folder
    // below is the command line's empty one.
    m_fromCommandLine = !commandLineVersion.isEmpty() || !commandLineProject.isEmpty();
    const QString folder
        = m_fromCommandLine ? commandLineProject : Settings::instance().bundleProjectFolder();
    const auto resolved = TargetRelease::resolve(commandLineVersion, folder);
    if (const auto *t = std::get_if<TargetRelease>(&resolved)) {
        m_target = *t;
        const QString version = t->requested.isEmpty() ? t->release : t->requested;
        m_state = t->project.folder.isEmpty()
            ? QCoreApplication::translate("GoogleFontsTarget", "Copies are for google_fonts %1.").arg(version)
            : QCoreApplication::translate("GoogleFontsTarget", "%1: google_fonts %2")
                  .arg(t->project.folder, version);
    } else {
        // The problem is shown; copies keep to the newest release.
        m_target = TargetRelease {};
        m_target.release = GoogleFontsReleases::instance().newest();
        // Read again because resolve() handed back only the message. The source stays Newest,
        // which keeps projectFindings() empty.
        m_target.project = FlutterProject::read(folder);
        m_state = std::get<QString>(resolved);
    }
    // Sent on every pass, even when nothing differs, as all four properties share this signal.
    Q_EMIT changed();
}

bool GoogleFontsTarget::has(const QString &family) const
{
    return GoogleFontsReleases::instance().has(family, release());
}

QStringList GoogleFontsTarget::projectFindings() const
{
    if (m_target.source != TargetRelease::Project)
        return {};
    const ProjectCheck check
        = ProjectCheck::run(m_target.project.folder, release(), ProjectCheck::catalogueVariants);
    QStringList lines;
    for (const ProjectFinding &f : check.findings)
        lines.append(f.toString());
    const QString uses
        = check.uses == 1 ? QStringLiteral("1 use") : QStringLiteral("%1 uses").arg(check.uses);
    const qsizetype n = check.findings.size();
    // The summary closes the list even without findings; one use with two findings reads "1 use of
    // google_fonts in lib/: 2 findings".
    lines.append(QStringLiteral("%1 of google_fonts in lib/: %2")
                     .arg(uses,
                         n == 0       ? QStringLiteral("nothing found")
                             : n == 1 ? QStringLiteral("1 finding")
                                      : QStringLiteral("%1 findings").arg(n)));
    return lines;
}

void GoogleFontsTarget::linkProject(const QUrl &folder)
{
    // The bundle page's folder and this one are the same preference: one linked project.
    Settings::instance().setBundleProjectFolder(folder.toLocalFile());
}
