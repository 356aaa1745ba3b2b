/*
 * Inspects a Flutter project on disk without changing it. read classifies the folder by testing
 * for the directory, the pubspec, the lock file and the google_fonts entry in that order, so the
 * state names the first thing that is missing. assetFontFiles works apart from that: it parses the
 * pubspec's assets: list and returns the font files it reaches, as paths relative to the project.
 */
#include "model/flutter_project.h"

#include "model/yaml_block_document.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

QString FlutterProject::lockedVersion(const QString &lockText)
{
    // pub writes the lock file itself, always in this block form: a package two blanks in
    // under "packages:", its keys four blanks in.
    const QStringList lines = lockText.split(QLatin1Char('\n'));
    // Exactly four blanks are asked for, so a deeper key of the same name does not match, and the
    // capture leaves the quotes out.
    static const QRegularExpression version(QStringLiteral(R"re(^    version:\s*"?([^"\s]+)"?\s*$)re"));
    bool inPackages = false;
    bool inGoogleFonts = false;
    for (QString line : lines) {
        if (line.endsWith(QLatin1Char('\r')))
            line.chop(1);
        // Skipping blank lines also keeps the at(2) below in range: a line that starts with two
        // blanks and has content must have a third character.
        if (line.trimmed().isEmpty() || line.trimmed().startsWith(QLatin1Char('#')))
            continue;
        // An unindented line starts a new section, so both flags are set afresh and a
        // google_fonts: key outside packages: is not taken.
        if (!line.startsWith(QLatin1Char(' '))) {
            inPackages = line.trimmed() == QLatin1String("packages:");
            inGoogleFonts = false;
        } else if (inPackages && line.startsWith(QLatin1String("  ")) && line.at(2) != QLatin1Char(' ')) {
            // The next package's line clears the flag, so its version cannot be mistaken for this
            // one's.
            inGoogleFonts = line.trimmed() == QLatin1String("google_fonts:");
        } else if (inGoogleFonts) {
            const QRegularExpressionMatch m = version.match(line);
            if (m.hasMatch())
                return m.captured(1);
        }
    }
    return QString();
}

FlutterProject FlutterProject::read(const QString &folder)
{
    FlutterProject p;
    p.folder = folder;
    // The state keeps its initial value here, as it does for an empty folder name.
    if (folder.isEmpty() || !QFileInfo(folder).isDir())
        return p;
    const QDir dir(folder);
    if (!QFileInfo::exists(dir.filePath(QStringLiteral("pubspec.yaml")))) {
        p.state = NoPubspec;
        return p;
    }
    QFile lock(dir.filePath(QStringLiteral("pubspec.lock")));
    // A lock file that exists but cannot be read also counts as NoLock.
    if (!lock.open(QIODevice::ReadOnly)) {
        p.state = NoLock;
        return p;
    }
    p.version = lockedVersion(QString::fromUtf8(lock.readAll()));
    p.state = p.version.isEmpty() ? NoGoogleFonts : Found;
    return p;
}

QStringList FlutterProject::assetFontFiles(const QString &projectDir)
{
    QFile file(QDir(projectDir).filePath(QStringLiteral("pubspec.yaml")));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    using namespace YamlBlock;
    const Document doc(file.readAll());
    const TopLevel top = readTopLevel(doc);
    // Trouble with the pubspec is not reported: it gives the same empty list as a project without
    // assets.
    if (!top.problem.isEmpty() || top.flutter < 0)
        return {};
    const SectionKey assets = findSectionKey(doc, top.flutter, top.unit, QStringLiteral("assets"));
    if (assets.line < 0)
        return {};
    const QDir project(projectDir);
    QStringList files;
    // The suffix is compared in lower case, so "A.TTF" counts, and isFile drops entries whose file
    // is not on disk.
    const auto addFont = [&](const QFileInfo &info) {
        const QString suffix = info.suffix().toLower();
        if ((suffix == QLatin1String("ttf") || suffix == QLatin1String("otf")) && info.isFile())
            files.append(project.relativeFilePath(info.filePath()));
    };
    const qsizetype end = lastLineOfBlock(doc, assets.line + 1, assets.childIndent, true);
    for (qsizetype i = assets.line + 1; i <= end; ++i) {
        // Lines without a dash, such as the further keys of a mapping item, name no path and are
        // skipped.
        QString value = withoutComment(doc.lines.at(i).text).trimmed();
        if (!value.startsWith(QLatin1String("- ")))
            continue;
        value = value.mid(2).trimmed();
        if (const auto kv = keyValue(value); kv && kv->key == QLatin1String("path"))
            value = kv->value;
        value = unquoted(value);
        const QFileInfo info(QDir(projectDir).filePath(value));
        if (value.endsWith(QLatin1Char('/'))) {
            // Flutter takes a folder's own files, not its subfolders'.
            for (const QFileInfo &f : QDir(info.filePath()).entryInfoList(QDir::Files))
                addFont(f);
        } else {
            addFont(info);
        }
    }
    // A font listed by itself and through its folder, "fonts/A.ttf" and "fonts/", is found twice;
    // the first place is kept.
    files.removeDuplicates();
    return files;
}
