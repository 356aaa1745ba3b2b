/*
 * Merges font declarations into pubspec text through an in-memory line document. addFamily looks
 * for flutter:, then its fonts: key, then the family's item, then the files listed there, and the
 * first level that is missing decides how much gets inserted. Each edit is a single insert
 * followed by the return, because line numbers found earlier no longer hold once lines have moved.
 * A refusal or a complete list returns the caller's own bytes, and manualLines builds its text
 * with the same line helpers.
 */
#include "model/flutter_fonts_editor.h"

#include "model/yaml_block_document.h"

#include <QRegularExpression>

using namespace YamlBlock;

namespace {
FlutterFontsEditor::Result refused(const QByteArray &text, const QString &reason)
{
    return { FlutterManifestEditor::Refused, text, reason };
}

// Whatever starts with a digit, sign or dot is quoted too, so "8bit" gets quotes and "Roboto" does
// not; "No" is caught in any letter case.
QString familyScalar(const QString &family)
{
    // A name YAML would read as a boolean, null or number is quoted; the rest stays plain.
    static const QRegularExpression special(
        QStringLiteral("^(?:true|false|yes|no|on|off|null|~|[-+.0-9].*)$"),
        QRegularExpression::CaseInsensitiveOption);
    return special.match(family).hasMatch() ? QLatin1Char('"') + family + QLatin1Char('"') : family;
}

// "- asset: x" and its weight and style lines, the dash at `indent`.
QStringList fontLines(const FlutterFontsEditor::Font &font, int indent)
{
    const QString pad(indent, QLatin1Char(' '));
    QStringList lines { pad + QStringLiteral("- asset: ") + font.asset,
        pad + QStringLiteral("  weight: ") + QString::number(font.weight) };
    // Upright is Flutter's default style, so it needs no line.
    if (font.italic)
        lines << pad + QStringLiteral("  style: italic");
    return lines;
}

// `indent` is the column of the family's dash. Its keys stand two further, in line with the word
// after "- ", and the font dashes one `unit` beyond those: 4 and 2 put the dash at 4, fonts: at 6
// and the assets at 8.
QStringList familyLines(
    const QString &family, const QList<FlutterFontsEditor::Font> &fonts, int indent, int unit)
{
    const QString pad(indent, QLatin1Char(' '));
    QStringList lines { pad + QStringLiteral("- family: ") + familyScalar(family),
        pad + QStringLiteral("  fonts:") };
    for (const FlutterFontsEditor::Font &f : fonts)
        lines << fontLines(f, indent + 2 + unit);
    return lines;
}
} // namespace

QString FlutterFontsEditor::manualLines(const QString &family, const QList<Font> &fonts)
{
    return (QStringList { QStringLiteral("flutter:"), QStringLiteral("  fonts:") }
               + familyLines(family, fonts, 4, 2))
               .join(QLatin1Char('\n'))
        + QLatin1Char('\n');
}

FlutterFontsEditor::Result FlutterFontsEditor::addFamily(
    const QByteArray &text, const QString &family, const QList<Font> &fonts)
{
    Document doc(text);
    const auto where = [](qsizetype i) { return QStringLiteral("line %1").arg(i + 1); };
    const TopLevel top = readTopLevel(doc);
    if (!top.problem.isEmpty())
        return refused(text, top.problem);
    const int unit = top.unit;
    const QString pad(unit, QLatin1Char(' '));
    if (top.flutter < 0) {
        QStringList add;
        // A blank line sets the new section off, unless the text is empty or ends in a blank line
        // already.
        if (!doc.lines.isEmpty() && !doc.lines.last().text.trimmed().isEmpty())
            add << QString();
        add << QStringLiteral("flutter:") << pad + QStringLiteral("fonts:")
            << familyLines(family, fonts, 2 * unit, unit);
        doc.insert(doc.raw.size(), add);
        return { FlutterManifestEditor::Added, doc.text(), {} };
    }
    const SectionKey section = findSectionKey(doc, top.flutter, unit, QStringLiteral("fonts"));
    if (!section.problem.isEmpty())
        return refused(text, section.problem);
    if (section.line < 0) {
        // A negative sectionEnd leaves no last line to insert after, so the list goes directly
        // below the flutter: key.
        const qsizetype after = section.sectionEnd >= 0 ? section.sectionEnd : top.flutter;
        doc.insert(after + 1,
            QStringList { QString(section.childIndent, QLatin1Char(' ')) + QStringLiteral("fonts:") }
                + familyLines(family, fonts, section.childIndent + unit, unit));
        return { FlutterManifestEditor::Added, doc.text(), {} };
    }

    // The families: "- family: X" items, each with a "fonts:" list of "- asset: y" items.
    const qsizetype listEnd = lastLineOfBlock(doc, section.line + 1, section.childIndent, true);
    // The first line with content sets the column of the items; lines in other columns, such as a
    // family's own keys, are passed over.
    int itemIndent = -1;
    qsizetype familyLine = -1;
    for (qsizetype i = section.line + 1; i <= listEnd; ++i) {
        const Line &l = doc.lines.at(i);
        if (l.blank)
            continue;
        const QString content = withoutComment(l.text).trimmed();
        if (itemIndent < 0)
            itemIndent = l.indent;
        if (l.indent != itemIndent)
            continue;
        const auto kv
            = content.startsWith(QLatin1String("- ")) ? keyValue(content.mid(2).trimmed()) : std::nullopt;
        if (!kv)
            return refused(text, where(i) + QStringLiteral(": fonts: is not a block list of families"));
        // The loop goes on after a match: later items must still pass the block-list test, and of
        // two items with this name the later one gets the files.
        if (kv->key == QLatin1String("family") && unquoted(kv->value) == family)
            familyLine = i;
    }
    // An empty fonts: key has no item to copy the column from, so the file's own indentation step
    // is used.
    if (itemIndent < 0)
        itemIndent = section.childIndent + unit;
    if (familyLine < 0) {
        doc.insert((listEnd >= 0 ? listEnd : section.line) + 1, familyLines(family, fonts, itemIndent, unit));
        return { FlutterManifestEditor::Added, doc.text(), {} };
    }

    // The family is there: its own fonts: list gets the files it lacks.
    const int keyIndent = itemIndent + 2;
    const qsizetype familyEnd = lastLineOfBlock(doc, familyLine + 1, itemIndent, false);
    qsizetype fontsKey = -1;
    QStringList listed;
    int assetIndent = -1;
    for (qsizetype i = familyLine + 1; i <= familyEnd; ++i) {
        const Line &l = doc.lines.at(i);
        if (l.blank)
            continue;
        const QString content = withoutComment(l.text).trimmed();
        // Counts only in the column of the family key and with nothing behind the colon; a flow
        // list such as "fonts: []" has no lines to insert among and is refused.
        if (l.indent == keyIndent && content.startsWith(QLatin1String("fonts:"))) {
            if (!keyValue(content) || !keyValue(content)->value.isEmpty())
                return refused(
                    text, where(i) + QStringLiteral(": the fonts: of %1 is not a block list").arg(family));
            fontsKey = i;
            continue;
        }
        const auto kv
            = content.startsWith(QLatin1String("- ")) ? keyValue(content.mid(2).trimmed()) : std::nullopt;
        if (fontsKey >= 0 && kv && kv->key == QLatin1String("asset")) {
            if (assetIndent < 0)
                assetIndent = l.indent;
            // Both sides of the later comparison are normalised, so that equivalent spellings of
            // one path match.
            listed << normalizedFolder(kv->value);
        }
    }
    if (fontsKey < 0)
        return refused(text, where(familyLine) + QStringLiteral(": %1 has no fonts: list").arg(family));
    QStringList add;
    // Only the path decides: a file listed with another weight or style keeps its lines as they
    // are.
    for (const Font &f : fonts) {
        // Asset items already there set the column. Without them, a family dash at 4 and a unit of
        // 2 give 6 + 2 = 8, the same column familyLines uses.
        if (!listed.contains(normalizedFolder(f.asset)))
            add << fontLines(f, assetIndent >= 0 ? assetIndent : keyIndent + unit);
    }
    if (add.isEmpty())
        return { FlutterManifestEditor::AlreadyListed, text, {} };
    doc.insert((familyEnd >= 0 ? familyEnd : fontsKey) + 1, add);
    return { FlutterManifestEditor::Added, doc.text(), {} };
}
