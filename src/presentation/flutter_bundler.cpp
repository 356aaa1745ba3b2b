/*
 * Puts a font family's files, its licence text and the matching pubspec.yaml entry into a Flutter
 * project. A run goes through start(), which checks the request, fetchNext(), which gathers one
 * file per variant in m_data, and writeAll(), which makes the folder and writes fonts, licence and
 * pubspec.yaml in that order; a failed fetch therefore leaves the project as it was. The request,
 * the checked folder, the fetched bytes and the report are members shared by these steps, so one
 * object handles one run at a time, guarded by m_running. An accepted run ends in finish(),
 * whichever step stops it. The static helpers need no run; fileName() gives the names both for
 * writing files and for looking up what is already there.
 */
#include "presentation/flutter_bundler.h"

#include "model/flutter_font_names.h"
#include "model/flutter_fonts_editor.h"
#include "model/flutter_manifest_editor.h"
#include "model/flutter_project.h"
#include "model/font_rules.h"
#include "model/google_fonts_releases.h"
#include "platform/font_data_check.h"
#include "platform/web_font_loader.h"
#include "presentation/bundle_lines.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSaveFile>
#include <QTimer>

namespace {
QString listed(const QStringList &paths)
{
    return paths.join(QStringLiteral(", "));
}

// Gives empty bytes when the resource cannot be opened, the same as for an empty resource.
QByteArray resourceText(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}
} // namespace

FlutterBundler::FlutterBundler(QObject *parent)
    : QObject(parent)
{ }

QStringList FlutterBundler::availableVariants(const FontInfo &entry)
{
    return entry.hasVariants() ? entry.variantsOrEmpty() : getBestVariants(entry);
}

QStringList FlutterBundler::defaultVariants(const FontInfo &entry, const QStringList &chosen)
{
    // The best variants come first and the chosen ones follow in the order given.
    QStringList variants = getBestVariants(entry);
    const QStringList available = availableVariants(entry);
    for (const QString &v : chosen) {
        // The second test also drops repeats: "700" named twice in `chosen`, or already among the
        // best variants, is added once at most.
        if (available.contains(v) && !variants.contains(v))
            variants.append(v);
    }
    return variants;
}

QString FlutterBundler::variantFor(int weight, bool italic)
{
    // Weight 400 is spelled as a word, so its italic is "italic" and not "400italic"; 300 gives
    // "300" and 300 italic "300italic". The weight is not checked against what a family has.
    if (weight == 400)
        return italic ? QStringLiteral("italic") : QStringLiteral("regular");
    return QString::number(weight) + (italic ? QStringLiteral("italic") : QString());
}

QString FlutterBundler::fileName(const QString &family, const QString &variant)
{
    const QString stem = flutterFontFileStem(family, variant);
    if (stem.isEmpty())
        return {};
    // The served name decides nothing but the extension. Whatever does not end in ".otf", in
    // either case, is named ".ttf", also when the loader gives an empty name.
    const QString served = WebFontLoader::instance().fileNameOf(family, variant);
    const bool otf = served.endsWith(QLatin1String(".otf"), Qt::CaseInsensitive);
    return stem + (otf ? QStringLiteral(".otf") : QStringLiteral(".ttf"));
}

// Works on the text alone and never looks at the disk, so links inside the project are left to
// writeAll(). `error` must not be null and is written on failure only. Example: " assets\fonts/./
// " is trimmed, its backslash turned, its "." and empty parts dropped, and comes out as
// "assets/fonts".
std::optional<QString> FlutterBundler::checkedFolder(const QString &folder, QString *error)
{
    QString text = folder.trimmed();
    // Checked as written, before anything resolves it: "C:x", "/x", "\\x" and "~" name places
    // outside the project on one system or another.
    if (text.isEmpty()) {
        *error = QStringLiteral("the folder name is empty");
        return std::nullopt;
    }
    if (QDir::isAbsolutePath(text) || text.startsWith(QLatin1Char('/')) || text.startsWith(QLatin1Char('\\'))
        || text.startsWith(QLatin1Char('~')) || text.contains(QLatin1Char(':'))) {
        *error = QStringLiteral("the folder \"%1\" is not a path inside the project").arg(folder);
        return std::nullopt;
    }
    // Must come before the split: otherwise "a\..\b" would be one part and its ".." would go
    // unseen on a system that reads backslashes as separators.
    text.replace(QLatin1Char('\\'), QLatin1Char('/'));
    QStringList parts;
    for (const QString &part : text.split(QLatin1Char('/'), Qt::SkipEmptyParts)) {
        // Refused wherever it stands, so "a/../b" fails as well, although it would end inside the
        // project.
        if (part == QLatin1String("..")) {
            *error = QStringLiteral("the folder \"%1\" climbs out of the project (\"..\")").arg(folder);
            return std::nullopt;
        }
        if (part != QLatin1String("."))
            parts.append(part);
    }
    // Reached by text such as "." or "./", which passes the checks above but leaves no part to
    // name a folder.
    if (parts.isEmpty()) {
        *error = QStringLiteral("the folder \"%1\" is the project folder itself").arg(folder);
        return std::nullopt;
    }
    return parts.join(QLatin1Char('/'));
}

QString FlutterBundler::licenceFileName(const FontInfo &entry)
{
    const QString code = entry.license.value_or(QString());
    // The stem is made for the regular style and its last dash section cut off: "Lato-Regular"
    // leaves "Lato". Taking it from the same function as the font files gives licence and fonts
    // the same prefix. A stem without a dash gives an empty string here.
    const QString stem = flutterFontFileStem(entry.nameOrEmpty(), QStringLiteral("regular"))
                             .section(QLatin1Char('-'), 0, -2);
    if (stem.isEmpty())
        return {};
    if (code == QLatin1String("ofl"))
        return stem + QStringLiteral("-OFL.txt");
    if (code == QLatin1String("apache2"))
        return stem + QStringLiteral("-LICENSE.txt");
    if (code == QLatin1String("ufl"))
        return stem + QStringLiteral("-UFL.txt");
    // An empty name makes writeAll() skip the licence file, and summary() then tells the user to
    // add the text.
    return {};
}

// Reads what is on disk, so licences from earlier runs are listed with the one just written.
// "*OFL.txt" matches both "Lato-OFL.txt" and a bare "OFL.txt". A folder that is not there gives an
// empty list.
QStringList FlutterBundler::licenceFilesIn(const QString &folderPath)
{
    // The unprefixed names are what earlier runs wrote for the folder's first family.
    return QDir(folderPath)
        .entryList({ QStringLiteral("*OFL.txt"), QStringLiteral("*LICENSE.txt"), QStringLiteral("*UFL.txt") },
            QDir::Files, QDir::Name);
}

QString FlutterBundler::suffixCollision(const QStringList &fontFiles, const QString &family)
{
    // Group 1 is the family part, up to the last dash before the style: "Open-Sans-BoldItalic.ttf"
    // gives "Open-Sans". Weight and "Italic" are each optional, so "Lato-Italic.ttf" matches too.
    // Files not named this way, such as "icons.ttf", are passed over. Being static, the pattern is
    // built once.
    static const QRegularExpression fontFile(
        QStringLiteral("^(.+)-(?:Thin|ExtraLight|Light|Regular|Medium|SemiBold|Bold|ExtraBold|Black)?(?:"
                       "Italic)?\\.(?:ttf|otf)$"));
    const QString mine
        = flutterFontFileStem(family, QStringLiteral("regular")).section(QLatin1Char('-'), 0, -2);
    // Needed because every string ends with the empty one: without this return, the first font
    // file that matched the pattern would count as a collision.
    if (mine.isEmpty())
        return {};
    for (const QString &file : fontFiles) {
        const QRegularExpressionMatch m = fontFile.match(QFileInfo(file).fileName());
        if (!m.hasMatch())
            continue;
        const QString other = m.captured(1);
        // Equal names are the family's own files and do not collide. For the stem "Slab",
        // "RobotoSlab-Bold.ttf" gives "RobotoSlab", which ends with "Slab", so that path is
        // returned; for the stem "RobotoSlab" and a file of "Slab" the second test catches it. The
        // first hit in list order wins.
        if (other != mine && (other.endsWith(mine) || mine.endsWith(other)))
            return file;
    }
    return {};
}

QStringList FlutterBundler::unbundledVariants(const FontInfo &entry, const QStringList &bundled)
{
    QStringList missing;
    for (const QString &v : availableVariants(entry)) {
        if (!bundled.contains(v))
            missing.append(v);
    }
    return missing;
}

QByteArray FlutterBundler::licenceText(const FontInfo &entry, const QList<QByteArray> &files)
{
    const QString code = entry.license.value_or(QString());
    if (code == QLatin1String("apache2"))
        return resourceText(QStringLiteral(":/assets/licences/Apache-2.0.txt"));
    if (code == QLatin1String("ufl"))
        return resourceText(QStringLiteral(":/assets/licences/UFL-1.0.txt"));
    if (code != QLatin1String("ofl"))
        return {};
    // The OFL wants the copyright notice with the licence; the files carry it.
    QStringList notices;
    // The files of one family often carry the same notice, so a repeated one is dropped; differing
    // notices are kept, one to a line, in the order of the files.
    for (const QByteArray &file : files) {
        const QString notice = fontCopyright(file);
        if (!notice.isEmpty() && !notices.contains(notice))
            notices.append(notice);
    }
    const QString head = notices.isEmpty()
        ? QStringLiteral("Copyright: the font files of %1 name no copyright holder.").arg(entry.nameOrEmpty())
        : notices.join(QLatin1Char('\n'));
    return head.toUtf8() + "\n\n" + resourceText(QStringLiteral(":/assets/licences/OFL-1.1.txt"));
}

QString BundleReport::summary() const
{
    QStringList lines;
    // A failed run returns early because pubspecNote and licenceFile may not have been set yet.
    // Files put in place before the failure stay there, so they are named.
    if (status == BadInput) {
        lines << QStringLiteral("Not bundled: %1.").arg(error);
        lines << (written.isEmpty() ? QStringLiteral("Nothing was written.")
                                    : QStringLiteral("Written before that: %1.").arg(listed(written)));
        return lines.join(QLatin1Char('\n'));
    }
    if (!written.isEmpty())
        lines << QStringLiteral("Written: %1.").arg(listed(written));
    if (!unchanged.isEmpty())
        lines << QStringLiteral("Already there with the same bytes: %1.").arg(listed(unchanged));
    if (!kept.isEmpty())
        lines << QStringLiteral("Kept, other bytes are there under that name: %1.").arg(listed(kept));
    if (licenceFile.isEmpty())
        lines << QStringLiteral(
            "No licence text ships for this family's licence; add it to the app yourself.");
    // Both outcomes that get this far, Done and PubspecByHand, have had the note set by
    // writeAll().
    lines << pubspecNote;
    if (status == PubspecByHand)
        lines << QStringLiteral("Add these lines to pubspec.yaml yourself:\n%1").arg(manualLines.trimmed());
    return lines.join(QLatin1Char('\n'));
}

void FlutterBundler::start(const BundleRequest &request)
{
    if (m_running) {
        BundleReport busy;
        busy.status = BundleReport::BadInput;
        busy.error = QStringLiteral("a bundle run is already going on");
        // Emitted directly instead of through finish(), which would clear m_running and overwrite
        // the report of the run still going on. The zero timer delivers it after start() has
        // returned to the event loop.
        QTimer::singleShot(0, this, [this, busy] { Q_EMIT finished(busy); });
        return;
    }
    m_running = true;
    m_request = request;
    // A fresh report keeps the file lists of an earlier run from showing up in this one.
    m_report = BundleReport {};
    m_report.projectDir = request.projectDir;
    if (m_request.release.isEmpty())
        m_request.release = GoogleFontsReleases::instance().newest();
    // No GoogleFonts method finds a family the app's release lacks: it becomes a Flutter app font.
    m_report.appFont = !GoogleFontsReleases::instance().has(request.entry.nameOrEmpty(), m_request.release);
    // The folder changes to "fonts" only while it equals the struct's default, "google_fonts"; any
    // other name from the caller is kept. This has to happen before checkedFolder() reads it.
    if (m_report.appFont && m_request.folder == BundleRequest().folder)
        m_request.folder = QStringLiteral("fonts");
    m_data.clear();

    const QString family = request.entry.nameOrEmpty();
    QString error;
    // May fill `error` already. The project checks below overwrite it, so a bad project is
    // reported before a bad folder; with a good project and no folder, no branch runs and the
    // folder's reason stands.
    const std::optional<QString> folder = checkedFolder(m_request.folder, &error);
    const QStringList available = availableVariants(request.entry);
    // A variant named twice would be fetched twice, counted twice in progress() and then put under
    // the same file name.
    m_request.variants.removeDuplicates();
    // Has to be tested first: QDir takes an empty path as the current directory, so a pubspec.yaml
    // there would pass for the project's.
    if (request.projectDir.isEmpty()) {
        error = QStringLiteral("no project folder was chosen");
    } else if (const QFileInfo pubspec(QDir(request.projectDir).filePath(QStringLiteral("pubspec.yaml")));
               pubspec.isDir()) {
        error = QStringLiteral("%1 is not a Flutter project: its pubspec.yaml is a folder, not a file")
                    .arg(request.projectDir);
    } else if (!pubspec.isFile()) {
        error = QStringLiteral("%1 is not a Flutter project: it has no pubspec.yaml").arg(request.projectDir);
    } else if (folder) {
        m_folder = *folder;
        if (m_request.variants.isEmpty())
            error = QStringLiteral("no variant of %1 was chosen").arg(family);
        for (const QString &v : std::as_const(m_request.variants)) {
            if (!available.contains(v)) {
                error = QStringLiteral("%1 has no variant \"%2\" (it has %3)")
                            .arg(family, v, available.join(QStringLiteral(", ")));
                break;
            }
            // Checked before any fetch, so that writeAll() does not come to put() with an empty
            // name after the folder.
            if (fileName(family, v).isEmpty()) {
                error = QStringLiteral("\"%1\" cannot be made into a file name").arg(family);
                break;
            }
        }
    }
    if (!error.isEmpty()) {
        // Delivered from the event loop, so a caller may connect to finished() just after start().
        // Until then m_running stays true and a second start() gets the busy report.
        QTimer::singleShot(0, this, [this, error] { finish(BundleReport::BadInput, error); });
        return;
    }
    Q_EMIT progress(0, int(m_request.variants.size()));
    fetchNext();
}

// Fetches one variant and is called again by its callback, so the files come one after another in
// the order of m_request.variants.
void FlutterBundler::fetchNext()
{
    // The number of files held is also the index of the next variant: with 2 of 3 fetched, it is 2
    // and the third is asked for. This keeps m_data.at(i) the bytes of variants.at(i), which
    // writeAll() relies on.
    const qsizetype next = m_data.size();
    if (next == m_request.variants.size()) {
        writeAll();
        return;
    }
    const QString family = m_request.entry.nameOrEmpty();
    const QString variant = m_request.variants.at(next);
    WebFontLoader::instance().fetchFile(
        family, variant, this, [this, family, variant](const QByteArray &data, const QString &error) {
            if (!error.isEmpty()) {
                // One failed variant ends the whole run, and the files already fetched are not
                // written.
                finish(BundleReport::BadInput,
                    QStringLiteral("%1 %2 could not be fetched (%3)").arg(family, variant, error));
                return;
            }
            m_data.append(data);
            Q_EMIT progress(int(m_data.size()), int(m_request.variants.size()));
            fetchNext();
        });
}

bool FlutterBundler::put(const QString &relative, const QByteArray &data)
{
    const QString path = QFileInfo(m_request.projectDir).canonicalFilePath() + QLatin1Char('/') + relative;
    const QFileInfo info(path);
    // Tested before exists(), which follows a link and is false when the target is gone; such a
    // link would otherwise look like a free name.
    if (info.isSymLink()) {
        // A save follows the link, possibly out of the project.
        m_report.error = QStringLiteral("%1 is a symbolic link, left as it is").arg(relative);
        return false;
    }
    if (info.exists()) {
        QFile existing(path);
        if (!info.isFile() || !existing.open(QIODevice::ReadOnly)) {
            m_report.error = QStringLiteral("%1 is there and is no readable file").arg(relative);
            return false;
        }
        // Equal bytes are not written again, even with `force`.
        if (existing.readAll() == data) {
            m_report.unchanged.append(relative);
            return true;
        }
        // A kept file counts as success, so the run goes on with the next one and the report names
        // it.
        if (!m_request.force) {
            m_report.kept.append(relative);
            return true;
        }
    }
    // QSaveFile writes to a temporary file that commit() moves into place. If any of the three
    // steps fails, the old file keeps its content; a short write counts as a failure too.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(data) != data.size() || !file.commit()) {
        m_report.error = QStringLiteral("%1 could not be written (%2)").arg(relative, file.errorString());
        return false;
    }
    m_report.written.append(relative);
    return true;
}

void FlutterBundler::writeAll()
{
    const QString family = m_request.entry.nameOrEmpty();
    // Canonical, because the levels below are compared with it in canonical form; a project
    // reached through a link would otherwise seem to hold folders outside itself. It is empty when
    // the folder vanished while files were being fetched.
    const QString project = QFileInfo(m_request.projectDir).canonicalFilePath();
    if (project.isEmpty()) {
        finish(BundleReport::BadInput,
            QStringLiteral("the project folder %1 is gone").arg(m_request.projectDir));
        return;
    }
    // Made one level at a time, each level that is there checked first: a link inside the
    // project must not lead the new folders, or the files, elsewhere.
    QString path = project;
    // For "assets/fonts" the first round looks at or makes "assets" and the second "assets/fonts".
    // Afterwards `path` is the target folder on disk and is used as such below.
    for (const QString &part : m_folder.split(QLatin1Char('/'))) {
        path += QLatin1Char('/') + part;
        const QFileInfo level(path);
        // isSymLink() catches a link whose target is missing, for which exists() is false; its
        // canonical path is empty and the run is refused.
        if (level.exists() || level.isSymLink()) {
            const QString canonical = level.canonicalFilePath();
            // The added slash matters: for the project "/p/app", a level that resolves to
            // "/p/app2/x" would pass a bare prefix test.
            if (canonical.isEmpty() || !canonical.startsWith(project + QLatin1Char('/'))) {
                finish(BundleReport::BadInput, QStringLiteral("%1 leads out of the project").arg(m_folder));
                return;
            }
            if (!level.isDir()) {
                finish(BundleReport::BadInput,
                    QStringLiteral("%1 is there and is no folder").arg(QDir(project).relativeFilePath(path)));
                return;
            }
        } else if (!QDir().mkdir(path)) {
            finish(BundleReport::BadInput,
                QStringLiteral("the folder %1 could not be made").arg(QDir(project).relativeFilePath(path)));
            return;
        }
    }

    // The package looks through every asset of the app, so the folder and every listed asset count.
    QStringList fontFiles;
    for (const QString &name :
        QDir(path).entryList({ QStringLiteral("*.ttf"), QStringLiteral("*.otf") }, QDir::Files, QDir::Name))
        fontFiles.append(m_folder + QLatin1Char('/') + name);
    fontFiles += FlutterProject::assetFontFiles(project);
    // Comes before the first put(), so a collision leaves no font file behind, though folders made
    // above remain. The request's own family is no hindrance, which lets a later run add variants.
    if (const QString other = suffixCollision(fontFiles, family); !other.isEmpty()) {
        finish(BundleReport::BadInput,
            QStringLiteral(
                "%1 is there, and its name and %2's end alike: the google_fonts package, which finds a "
                "family's file by the end of its name, could draw one family with the other's file")
                .arg(other, family));
        return;
    }
    for (qsizetype i = 0; i < m_request.variants.size(); ++i) {
        // put() returns true for unchanged and kept files as well; a failure stops here and leaves
        // the earlier files in place, listed in the report.
        if (!put(m_folder + QLatin1Char('/') + fileName(family, m_request.variants.at(i)), m_data.at(i))) {
            finish(BundleReport::BadInput, m_report.error);
            return;
        }
    }
    const QString licence = licenceFileName(m_request.entry);
    if (!licence.isEmpty()) {
        const QString relative = m_folder + QLatin1Char('/') + licence;
        if (!put(relative, licenceText(m_request.entry, m_data))) {
            finish(BundleReport::BadInput, m_report.error);
            return;
        }
        // Set also when put() kept a different file under that name, since a licence file is there
        // either way.
        m_report.licenceFile = relative;
    }
    // Every family in the folder, so that pasting these lines keeps each one's notice.
    if (const QStringList licences = licenceFilesIn(path); !licences.isEmpty())
        m_report.licenceSnippet = BundleLines::licence(m_folder, licences);
    // Asks the disk and not the request, so variants from earlier runs count as bundled. With
    // "regular" there before and "700" put now, neither appears in notBundled.
    QStringList bundled;
    for (const QString &v : availableVariants(m_request.entry)) {
        if (QFileInfo::exists(path + QLatin1Char('/') + fileName(family, v)))
            bundled.append(v);
    }
    m_report.notBundled = unbundledVariants(m_request.entry, bundled);
    m_report.runtimeSnippet = m_report.appFont ? BundleLines::appFont(family, m_request.release)
                                               : BundleLines::runtime(family, m_report.notBundled);

    const QString pubspecPath = project + QStringLiteral("/pubspec.yaml");
    // Fonts and licence are in place by now, so the run ends as PubspecByHand with lines to paste
    // and not as BadInput.
    if (QFileInfo(pubspecPath).isSymLink()) {
        // A save follows the link, possibly out of the project.
        m_report.pubspecNote = QStringLiteral("pubspec.yaml was left as it is: it is a symbolic link.");
        m_report.manualLines = manualPubspecLines();
        finish(BundleReport::PubspecByHand);
        return;
    }
    QFile pubspec(pubspecPath);
    if (!pubspec.open(QIODevice::ReadOnly)) {
        finish(BundleReport::BadInput,
            QStringLiteral("pubspec.yaml could not be read (%1)").arg(pubspec.errorString()));
        return;
    }
    const QByteArray before = pubspec.readAll();
    pubspec.close();
    FlutterManifestEditor::Result edit;
    QString entry;
    if (m_report.appFont) {
        // The family under fonts:, and its licence, which rootBundle reads, as an asset.
        QList<FlutterFontsEditor::Font> fonts;
        // Takes each of the family's variants found in the folder, not just those of this run, so
        // that a second run's entry also covers the files of the first.
        for (const QString &v : availableVariants(m_request.entry)) {
            if (QFileInfo::exists(path + QLatin1Char('/') + fileName(family, v)))
                fonts.append({ m_folder + QLatin1Char('/') + fileName(family, v), getVariantFontWeight(v),
                    isItalicVariant(v) });
        }
        edit = FlutterFontsEditor::addFamily(before, family, fonts);
        if (edit.outcome != FlutterManifestEditor::Refused && !m_report.licenceFile.isEmpty()) {
            // Works on the text that already holds the family, so both edits reach pubspec.yaml in
            // the one save below.
            const FlutterManifestEditor::Result licence
                = FlutterManifestEditor::addAssetFile(edit.text, m_report.licenceFile);
            // A refused licence discards the family's edit too, and the user gets both as manual
            // lines. An added one makes the outcome Added even if the family was already listed,
            // as AlreadyListed would skip the save below.
            if (licence.outcome == FlutterManifestEditor::Refused)
                edit = licence;
            else if (licence.outcome == FlutterManifestEditor::Added)
                edit = { FlutterManifestEditor::Added, licence.text, {} };
        }
        entry = QStringLiteral("%1 under flutter: fonts:").arg(family);
    } else {
        edit = FlutterManifestEditor::addAssetFolder(before, m_folder);
        entry = QStringLiteral("%1 under flutter: assets:").arg(FlutterManifestEditor::assetEntry(m_folder));
    }
    switch (edit.outcome) {
    case FlutterManifestEditor::AlreadyListed:
        m_report.pubspecNote = QStringLiteral("pubspec.yaml already lists %1.").arg(entry);
        break;
    case FlutterManifestEditor::Refused:
        m_report.pubspecNote = QStringLiteral("pubspec.yaml was left as it is: %1.").arg(edit.reason);
        m_report.manualLines = manualPubspecLines();
        finish(BundleReport::PubspecByHand);
        return;
    case FlutterManifestEditor::Corrected:
    case FlutterManifestEditor::Added: {
        // A file without write permission is the user's to change, also for a user (root)
        // whom the system would let write it.
        const QFileInfo info(pubspecPath);
        const bool readOnly = !info.isWritable()
            || !(info.permissions()
                & (QFileDevice::WriteOwner | QFileDevice::WriteGroup | QFileDevice::WriteOther));
        QSaveFile save(pubspecPath);
        // readOnly stands first so that a read-only file is not even opened for saving. As in
        // put(), a step that fails before commit() completes leaves the old pubspec.yaml.
        if (readOnly || !save.open(QIODevice::WriteOnly) || save.write(edit.text) != edit.text.size()
            || !save.commit()) {
            m_report.pubspecNote = readOnly
                ? QStringLiteral("pubspec.yaml was left as it is: it is read-only.")
                : QStringLiteral("pubspec.yaml was left as it is: it could not be written (%1).")
                      .arg(save.errorString());
            m_report.manualLines = FlutterManifestEditor::manualLines(m_folder);
            finish(BundleReport::PubspecByHand);
            return;
        }
        // For Corrected, edit.reason holds the entry that lacked its slash, not a reason for
        // refusal, and the note quotes it.
        m_report.pubspecNote = edit.outcome == FlutterManifestEditor::Corrected
            ? QStringLiteral(
                "pubspec.yaml now lists %1 (%2 had no slash, which names one file, not the folder).")
                  .arg(entry, edit.reason)
            : QStringLiteral("pubspec.yaml now lists %1.").arg(entry);
        break;
    }
    }
    finish(BundleReport::Done);
}

QString FlutterBundler::manualPubspecLines() const
{
    if (!m_report.appFont)
        return FlutterManifestEditor::manualLines(m_folder);
    QList<FlutterFontsEditor::Font> fonts;
    for (const QString &v : std::as_const(m_request.variants))
        fonts.append({ m_folder + QLatin1Char('/') + fileName(m_request.entry.nameOrEmpty(), v),
            getVariantFontWeight(v), isItalicVariant(v) });
    QString lines = FlutterFontsEditor::manualLines(m_request.entry.nameOrEmpty(), fonts);
    // For an app font the folder itself is not listed under assets, so the licence needs a line of
    // its own, such as "    - fonts/Lato-OFL.txt".
    if (!m_report.licenceFile.isEmpty())
        lines += QStringLiteral("  assets:\n    - %1\n").arg(m_report.licenceFile);
    return lines;
}

void FlutterBundler::finish(BundleReport::Status status, const QString &error)
{
    // Cleared before the signal goes out, so a directly connected slot already sees isRunning() as
    // false.
    m_running = false;
    m_report.status = status;
    // An empty `error` leaves m_report.error as it is.
    if (!error.isEmpty())
        m_report.error = error;
    Q_EMIT finished(m_report);
}
