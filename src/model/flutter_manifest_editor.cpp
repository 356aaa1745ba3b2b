/*
 * Puts one asset entry, a folder or a file, into pubspec text, or finds that it is covered
 * already. Both public calls end in addAsset, which goes from the flutter: key to its assets: key
 * to the list items and adds whatever is missing from the first gap on. The insert comes after the
 * last lookup, since it shifts the line numbers the lookups returned. Refused and AlreadyListed
 * hand back the input itself.
 */
#include "model/flutter_manifest_editor.h"

#include "model/yaml_block_document.h"

using namespace YamlBlock;

namespace {
FlutterManifestEditor::Result refused(const QByteArray &text, const QString &reason)
{
    return { FlutterManifestEditor::Refused, text, reason };
}
} // namespace

QString FlutterManifestEditor::assetEntry(const QString &folder)
{
    return normalizedFolder(folder) + QLatin1Char('/');
}

QString FlutterManifestEditor::manualLines(const QString &folder)
{
    return QStringLiteral("flutter:\n  assets:\n    - %1\n").arg(assetEntry(folder));
}

FlutterManifestEditor::Result FlutterManifestEditor::addAssetFolder(
    const QByteArray &text, const QString &folder)
{
    return addAsset(text, folder, true);
}

FlutterManifestEditor::Result FlutterManifestEditor::addAssetFile(const QByteArray &text, const QString &path)
{
    return addAsset(text, path, false);
}

FlutterManifestEditor::Result FlutterManifestEditor::addAsset(
    const QByteArray &text, const QString &folder, bool isFolder)
{
    Document doc(text);
    // Only a folder gets the closing slash, which is how Flutter tells it from a file.
    const QString entry = isFolder ? assetEntry(folder) : normalizedFolder(folder);
    // "fonts/Lato-OFL.txt" gives the parent "fonts"; a file at the top of the project gives an
    // empty one.
    const QString parent = normalizedFolder(folder).section(QLatin1Char('/'), 0, -2);
    const auto where = [](qsizetype i) { return QStringLiteral("line %1").arg(i + 1); };

    const TopLevel top = readTopLevel(doc);
    if (!top.problem.isEmpty())
        return refused(text, top.problem);
    const qsizetype flutter = top.flutter;
    const int unit = top.unit;
    const QString pad(unit, QLatin1Char(' '));

    if (flutter < 0) {
        QStringList add;
        if (!doc.lines.isEmpty() && !doc.lines.last().text.trimmed().isEmpty())
            add << QString();
        // With a unit of 2 the key stands at 2 and the dash at 4.
        add << QStringLiteral("flutter:") << pad + QStringLiteral("assets:")
            << pad + pad + QStringLiteral("- ") + entry;
        doc.insert(doc.raw.size(), add);
        return { Added, doc.text(), {} };
    }

    const SectionKey section = findSectionKey(doc, flutter, unit, QStringLiteral("assets"));
    if (!section.problem.isEmpty())
        return refused(text, section.problem);
    const qsizetype sectionEnd = section.sectionEnd;
    const int childIndent = section.childIndent;
    const qsizetype assets = section.line;
    const QString childPad(childIndent, QLatin1Char(' '));

    if (assets < 0) {
        // After the section's last line with content, before the comments and blank lines
        // that may lead to the next section.
        const qsizetype after = sectionEnd >= 0 ? sectionEnd : flutter;
        doc.insert(after + 1,
            { childPad + QStringLiteral("assets:"),
                childPad + QString(unit, QLatin1Char(' ')) + QStringLiteral("- ") + entry });
        return { Added, doc.text(), {} };
    }

    const qsizetype listEnd = lastLineOfBlock(doc, assets + 1, childIndent, true);
    int itemIndent = -1;
    for (qsizetype i = assets + 1; i <= listEnd; ++i) {
        const Line &l = doc.lines.at(i);
        if (l.blank)
            continue;
        const QString content = withoutComment(l.text).trimmed();
        if (itemIndent < 0)
            itemIndent = l.indent;
        if (l.indent != itemIndent)
            continue; // the rest of a mapping item
        // A dash alone is an item without a value and passes. "-fonts" is plain text to YAML, not
        // an item, so it is refused like any other content without a dash.
        if (!content.startsWith(QLatin1Char('-'))
            || (content.size() > 1 && content.at(1) != QLatin1Char(' ')))
            return refused(text, where(i) + QStringLiteral(": assets: is not a block list"));
        QString value = content.mid(1).trimmed();
        // An item may be a mapping: "- path: fonts/" is compared by its path value.
        if (const auto kv = keyValue(value); kv && kv->key == QLatin1String("path"))
            value = kv->value;
        // Only the direct parent counts, because a folder entry does not reach into subfolders:
        // "assets/" does not cover "assets/fonts/Lato-OFL.txt", whose parent is "assets/fonts".
        if (!isFolder && unquoted(value).endsWith(QLatin1Char('/')) && normalizedFolder(value) == parent)
            return { AlreadyListed, text, {} };
        if (normalizedFolder(value) == normalizedFolder(folder)) {
            // For a file the equal path is enough; a folder must also have its slash, or the entry
            // is corrected below.
            if (!isFolder || unquoted(value).endsWith(QLatin1Char('/')))
                return { AlreadyListed, text, {} };
            // Without the slash Flutter looks for one file of that name and bundles nothing
            // of the folder; only the value changes, its comment and line ending stay.
            const qsizetype at = l.text.indexOf(value, l.indent + 1);
            QByteArray &raw = doc.raw[i];
            // The line is rebuilt from its text, so a carriage return is noted first and put back
            // to keep a CRLF ending.
            const bool cr = raw.endsWith('\r');
            // "    - google_fonts # mine" has the value at 6 with length 12, so the slash lands
            // before the comment and the rest is copied over.
            raw = (l.text.left(at) + entry + l.text.mid(at + value.size())).toUtf8() + (cr ? "\r" : "");
            return { Corrected, doc.text(), where(i) + QStringLiteral(": ") + value };
        }
    }
    // An empty assets: key has no item to copy the column from, so the entry goes one step deeper
    // than the key.
    if (itemIndent < 0)
        itemIndent = childIndent + unit;
    doc.insert((listEnd >= 0 ? listEnd : assets) + 1,
        { QString(itemIndent, QLatin1Char(' ')) + QStringLiteral("- ") + entry });
    return { Added, doc.text(), {} };
}
