#include "model/flutter_manifest_editor.h"

#include <QList>
#include <QRegularExpression>

#include <optional>

namespace {
// One line as the parser sees it: without its line break.
struct Line
{
    QString text;
    int indent = 0; // leading spaces
    bool blank = false; // empty, spaces only, or only a comment
};

QString withoutComment(const QString &text)
{
    // A # starts a comment at the start or after a blank; inside quotes it is text.
    QChar quote;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (!quote.isNull()) {
            if (c == quote)
                quote = QChar();
        } else if (c == QLatin1Char('"') || c == QLatin1Char('\'')) {
            quote = c;
        } else if (c == QLatin1Char('#') && (i == 0 || text.at(i - 1).isSpace())) {
            return text.left(i);
        }
    }
    return text;
}

QString unquoted(QString s)
{
    s = s.trimmed();
    if (s.size() >= 2
        && ((s.startsWith(QLatin1Char('"')) && s.endsWith(QLatin1Char('"')))
            || (s.startsWith(QLatin1Char('\'')) && s.endsWith(QLatin1Char('\'')))))
        return s.mid(1, s.size() - 2);
    return s;
}

// "key: value" at the start of `content` (already without indentation and comment).
struct KeyValue
{
    QString key;
    QString value;
};
std::optional<KeyValue> keyValue(const QString &content)
{
    static const QRegularExpression re(QStringLiteral(R"(^("[^"]*"|'[^']*'|[^\s#:'"\-?\[{][^:]*?)\s*:(?:\s+(.*))?$)"));
    const QRegularExpressionMatch m = re.match(content);
    if (!m.hasMatch())
        return std::nullopt;
    return KeyValue { unquoted(m.captured(1)), m.captured(2).trimmed() };
}

// Anchors (&a), aliases (*a), merge keys (<<) and tags (!t) can make a key mean something
// other than it reads, or be shared with another place.
bool hasNodeProperties(const QString &content)
{
    static const QRegularExpression re(QStringLiteral(R"((^|[\s\[{,:])[&*!][^\s]|<<\s*:)"));
    QString outsideQuotes;
    QChar quote;
    for (const QChar c : content) {
        if (!quote.isNull()) {
            if (c == quote)
                quote = QChar();
            outsideQuotes += QLatin1Char('x');
        } else if (c == QLatin1Char('"') || c == QLatin1Char('\'')) {
            quote = c;
            outsideQuotes += QLatin1Char('x');
        } else {
            outsideQuotes += c;
        }
    }
    return re.match(outsideQuotes).hasMatch();
}

QString normalizedFolder(QString entry)
{
    entry = unquoted(entry);
    while (entry.startsWith(QLatin1String("./")))
        entry = entry.mid(2);
    while (entry.endsWith(QLatin1Char('/')))
        entry.chop(1);
    return entry;
}

struct Document
{
    QList<QByteArray> raw; // joined with "\n" they give the file back byte for byte
    QList<Line> lines;
    QByteArray eol = "\n";
    bool finalNewline = false;

    explicit Document(const QByteArray &text)
    {
        raw = text.split('\n');
        finalNewline = text.endsWith('\n');
        if (finalNewline)
            raw.removeLast(); // the empty piece after the last break
        if (text.isEmpty())
            raw.clear();
        const qsizetype firstBreak = text.indexOf('\n');
        if (firstBreak > 0 && text.at(firstBreak - 1) == '\r')
            eol = "\r\n";
        for (const QByteArray &r : std::as_const(raw)) {
            Line line;
            line.text = QString::fromUtf8(r.endsWith('\r') ? r.chopped(1) : r);
            while (line.indent < line.text.size() && line.text.at(line.indent) == QLatin1Char(' '))
                ++line.indent;
            line.blank = withoutComment(line.text).trimmed().isEmpty();
            lines.append(line);
        }
    }

    // Inserts `newLines` before line `at` (lines.size(): at the end).
    void insert(qsizetype at, const QStringList &newLines)
    {
        const QByteArray cr = eol == "\r\n" ? QByteArray("\r") : QByteArray();
        // After a last line without a break: that line gets one, the new last line none.
        const bool unterminatedEnd = at == raw.size() && !finalNewline && !raw.isEmpty();
        if (unterminatedEnd && !raw.last().endsWith('\r'))
            raw.last().append(cr);
        for (qsizetype i = 0; i < newLines.size(); ++i) {
            const bool last = unterminatedEnd && i == newLines.size() - 1;
            raw.insert(at + i, newLines.at(i).toUtf8() + (last ? QByteArray() : cr));
        }
    }

    QByteArray text() const
    {
        QByteArray out = raw.join('\n');
        if (finalNewline)
            out.append('\n');
        return out;
    }
};

// The last line of the block that starts at `from` and holds lines indented more than
// `indent` (or, when `sequenceAtIndent`, also "- " items at `indent`); -1 when it holds none.
qsizetype lastLineOfBlock(const Document &doc, qsizetype from, int indent, bool sequenceAtIndent)
{
    qsizetype last = -1;
    for (qsizetype i = from; i < doc.lines.size(); ++i) {
        const Line &l = doc.lines.at(i);
        if (l.blank)
            continue;
        const bool item = sequenceAtIndent && l.indent == indent && l.text.mid(l.indent).startsWith(QLatin1Char('-'));
        if (l.indent <= indent && !item)
            break;
        last = i;
    }
    return last;
}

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

FlutterManifestEditor::Result FlutterManifestEditor::addAssetFolder(const QByteArray &text, const QString &folder)
{
    Document doc(text);
    const QString entry = assetEntry(folder);
    const auto where = [](qsizetype i) { return QStringLiteral("line %1").arg(i + 1); };

    // The top level: a block mapping, one document.
    qsizetype flutter = -1;
    bool seenContent = false;
    int unit = 0; // the file's indentation step, from its first indented line
    for (qsizetype i = 0; i < doc.lines.size(); ++i) {
        const Line &l = doc.lines.at(i);
        if (l.blank)
            continue;
        const QString content = withoutComment(l.text).trimmed();
        if (unit == 0 && l.indent > 0)
            unit = l.indent;
        if (l.indent > 0)
            continue;
        if (content == QLatin1String("---") || content == QLatin1String("...") || content.startsWith(QLatin1Char('%'))) {
            if (seenContent)
                return refused(text, where(i) + QStringLiteral(": a second YAML document"));
            continue;
        }
        if (l.text.startsWith(QLatin1Char('\t')))
            return refused(text, where(i) + QStringLiteral(": a tab"));
        const auto kv = keyValue(content);
        if (!kv)
            return refused(text, where(i) + QStringLiteral(": not a \"key: value\" line of a block mapping"));
        seenContent = true;
        if (kv->key == QLatin1String("<<"))
            return refused(text, where(i) + QStringLiteral(": a merge key at the top level"));
        if (kv->key != QLatin1String("flutter"))
            continue;
        if (flutter >= 0)
            return refused(text, where(i) + QStringLiteral(": a second flutter: section"));
        if (!kv->value.isEmpty())
            return refused(text, where(i) + QStringLiteral(": flutter: is not a block section"));
        flutter = i;
    }
    if (!seenContent)
        return refused(text, QStringLiteral("no top-level mapping"));
    if (unit == 0)
        unit = 2;
    const QString pad(unit, QLatin1Char(' '));

    if (flutter < 0) {
        QStringList add;
        if (!doc.lines.isEmpty() && !doc.lines.last().text.trimmed().isEmpty())
            add << QString();
        add << QStringLiteral("flutter:") << pad + QStringLiteral("assets:") << pad + pad + QStringLiteral("- ") + entry;
        doc.insert(doc.raw.size(), add);
        return { Added, doc.text(), {} };
    }

    // The section: every line after flutter: up to the next top-level line.
    const qsizetype sectionEnd = lastLineOfBlock(doc, flutter + 1, 0, false);
    int childIndent = 0;
    qsizetype assets = -1;
    for (qsizetype i = flutter + 1; i <= sectionEnd; ++i) {
        const Line &l = doc.lines.at(i);
        if (l.text.contains(QLatin1Char('\t')))
            return refused(text, where(i) + QStringLiteral(": a tab in the flutter: section"));
        if (l.blank)
            continue;
        const QString content = withoutComment(l.text).trimmed();
        if (hasNodeProperties(content))
            return refused(text, where(i) + QStringLiteral(": an anchor, alias, tag or merge key in the flutter: section"));
        if (childIndent == 0)
            childIndent = l.indent;
        // Deeper lines belong to a child; "- " items at this indentation to a list.
        if (l.indent != childIndent || content.startsWith(QLatin1String("- ")) || content == QLatin1String("-"))
            continue;
        const auto kv = keyValue(content);
        if (!kv)
            return refused(text, where(i) + QStringLiteral(": the flutter: section is not a block mapping"));
        if (kv->key != QLatin1String("assets"))
            continue;
        if (assets >= 0)
            return refused(text, where(i) + QStringLiteral(": a second assets: list"));
        if (!kv->value.isEmpty())
            return refused(text, where(i) + QStringLiteral(": assets: is not a block list"));
        assets = i;
    }
    if (childIndent == 0)
        childIndent = unit;
    const QString childPad(childIndent, QLatin1Char(' '));

    if (assets < 0) {
        // After the section's last line with content, before the comments and blank lines
        // that may lead to the next section.
        const qsizetype after = sectionEnd >= 0 ? sectionEnd : flutter;
        doc.insert(after + 1,
            { childPad + QStringLiteral("assets:"), childPad + QString(unit, QLatin1Char(' ')) + QStringLiteral("- ") + entry });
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
        if (!content.startsWith(QLatin1Char('-')) || (content.size() > 1 && content.at(1) != QLatin1Char(' ')))
            return refused(text, where(i) + QStringLiteral(": assets: is not a block list"));
        QString value = content.mid(1).trimmed();
        if (const auto kv = keyValue(value); kv && kv->key == QLatin1String("path"))
            value = kv->value;
        if (normalizedFolder(value) == normalizedFolder(folder)) {
            if (unquoted(value).endsWith(QLatin1Char('/')))
                return { AlreadyListed, text, {} };
            // Without the slash Flutter looks for one file of that name and bundles nothing
            // of the folder; only the value changes, its comment and line ending stay.
            const qsizetype at = l.text.indexOf(value, l.indent + 1);
            QByteArray &raw = doc.raw[i];
            const bool cr = raw.endsWith('\r');
            raw = (l.text.left(at) + entry + l.text.mid(at + value.size())).toUtf8() + (cr ? "\r" : "");
            return { Corrected, doc.text(), where(i) + QStringLiteral(": ") + value };
        }
    }
    if (itemIndent < 0)
        itemIndent = childIndent + unit;
    doc.insert((listEnd >= 0 ? listEnd : assets) + 1, { QString(itemIndent, QLatin1Char(' ')) + QStringLiteral("- ") + entry });
    return { Added, doc.text(), {} };
}
