/*
 * Reads a block-style YAML file line by line, without a full parser, so that lines can be added
 * around bytes that stay as they were. A Document holds the file twice: the raw pieces that text()
 * joins again, and the decoded lines that the searches look at. readTopLevel finds the flutter:
 * line and the indentation step, and findSectionKey takes both to look for one key in that
 * section. Both report a form they do not handle in problem, which has to be checked before the
 * other results are used.
 */
#include "model/yaml_block_document.h"

#include <QRegularExpression>

namespace YamlBlock {

// One open quote is tracked at a time, so the other kind inside it is plain text. The blank before
// the # stays in the result, so callers trim; a#b comes back whole.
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
    // A lone quote mark starts and ends with itself; the size check keeps it from being taken for
    // a pair.
    if (s.size() >= 2
        && ((s.startsWith(QLatin1Char('"')) && s.endsWith(QLatin1Char('"')))
            || (s.startsWith(QLatin1Char('\'')) && s.endsWith(QLatin1Char('\'')))))
        return s.mid(1, s.size() - 2);
    return s;
}

std::optional<KeyValue> keyValue(const QString &content)
{
    static const QRegularExpression re(
        QStringLiteral(R"(^("[^"]*"|'[^']*'|[^\s#:'"\-?\[{][^:]*?)\s*:(?:\s+(.*))?$)"));
    const QRegularExpressionMatch m = re.match(content);
    if (!m.hasMatch())
        return std::nullopt;
    return KeyValue { unquoted(m.captured(1)), m.captured(2).trimmed() };
}

bool hasNodeProperties(const QString &content)
{
    // &, * and ! count only where a value can start and with no blank after them: "key: &a" and
    // "[*a]" match, "a&b" and "2 * 3" do not.
    static const QRegularExpression re(QStringLiteral(R"((^|[\s\[{,:])[&*!][^\s]|<<\s*:)"));
    QString outsideQuotes;
    QChar quote;
    for (const QChar c : content) {
        if (!quote.isNull()) {
            if (c == quote)
                quote = QChar();
            // Quoted characters become x instead of vanishing: without them "a 'q'&b" would close
            // up to "a &b" and match.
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
    // Both ends loop, so "././fonts//" becomes "fonts"; "./" alone becomes empty.
    while (entry.startsWith(QLatin1String("./")))
        entry = entry.mid(2);
    while (entry.endsWith(QLatin1Char('/')))
        entry.chop(1);
    return entry;
}

Document::Document(const QByteArray &text)
{
    raw = text.split('\n');
    finalNewline = text.endsWith('\n');
    if (finalNewline)
        raw.removeLast(); // the empty piece after the last break
    // split gives one empty piece for empty input, which would count as a line.
    if (text.isEmpty())
        raw.clear();
    // The first break decides the ending of inserted lines, even in a file that mixes both kinds.
    const qsizetype firstBreak = text.indexOf('\n');
    if (firstBreak > 0 && text.at(firstBreak - 1) == '\r')
        eol = "\r\n";
    // One entry per raw piece, in the same order, so an index found in lines also fits raw.
    for (const QByteArray &r : std::as_const(raw)) {
        Line line;
        line.text = QString::fromUtf8(r.endsWith('\r') ? r.chopped(1) : r);
        while (line.indent < line.text.size() && line.text.at(line.indent) == QLatin1Char(' '))
            ++line.indent;
        line.blank = withoutComment(line.text).trimmed().isEmpty();
        lines.append(line);
    }
}

// Changes raw only. Indices taken from lines no longer fit raw from the insertion point on, so
// several insertions have to go from the bottom of the file up.
void Document::insert(qsizetype at, const QStringList &newLines)
{
    const QByteArray cr = eol == "\r\n" ? QByteArray("\r") : QByteArray();
    // After a last line without a break: that line gets one, the new last line none.
    const bool unterminatedEnd = at == raw.size() && !finalNewline && !raw.isEmpty();
    // With c inserted at 2 into "a\r\nb", b gets its \r here and c goes in without one:
    // "a\r\nb\r\nc".
    if (unterminatedEnd && !raw.last().endsWith('\r'))
        raw.last().append(cr);
    for (qsizetype i = 0; i < newLines.size(); ++i) {
        const bool last = unterminatedEnd && i == newLines.size() - 1;
        raw.insert(at + i, newLines.at(i).toUtf8() + (last ? QByteArray() : cr));
    }
}

QByteArray Document::text() const
{
    QByteArray out = raw.join('\n');
    if (finalNewline)
        out.append('\n');
    return out;
}

qsizetype lastLineOfBlock(const Document &doc, qsizetype from, int indent, bool sequenceAtIndent)
{
    qsizetype last = -1;
    for (qsizetype i = from; i < doc.lines.size(); ++i) {
        const Line &l = doc.lines.at(i);
        // Blank and comment lines neither end the block nor extend it, so those after its last
        // content line stay outside the result.
        if (l.blank)
            continue;
        // YAML lets list items stand at the indentation of their key, so they can belong to the
        // block without being indented more.
        const bool item
            = sequenceAtIndent && l.indent == indent && l.text.mid(l.indent).startsWith(QLatin1Char('-'));
        if (l.indent <= indent && !item)
            break;
        last = i;
    }
    return last;
}

TopLevel readTopLevel(const Document &doc)
{
    TopLevel top;
    const auto where = [](qsizetype i) { return QStringLiteral("line %1").arg(i + 1); };
    bool seenContent = false;
    int unit = 0; // from the file's first indented line
    for (qsizetype i = 0; i < doc.lines.size(); ++i) {
        const Line &l = doc.lines.at(i);
        if (l.blank)
            continue;
        const QString content = withoutComment(l.text).trimmed();
        if (unit == 0 && l.indent > 0)
            unit = l.indent;
        if (l.indent > 0)
            continue;
        if (content == QLatin1String("---") || content == QLatin1String("...")
            || content.startsWith(QLatin1Char('%'))) {
            if (seenContent) {
                top.problem = where(i) + QStringLiteral(": a second YAML document");
                return top;
            }
            continue;
        }
        // A tab does not count as indentation and content is trimmed, so without this check a
        // tab-indented flutter: would pass for a top-level key.
        if (l.text.startsWith(QLatin1Char('\t'))) {
            top.problem = where(i) + QStringLiteral(": a tab");
            return top;
        }
        const auto kv = keyValue(content);
        if (!kv) {
            top.problem = where(i) + QStringLiteral(": not a \"key: value\" line of a block mapping");
            return top;
        }
        seenContent = true;
        if (kv->key == QLatin1String("<<")) {
            top.problem = where(i) + QStringLiteral(": a merge key at the top level");
            return top;
        }
        if (kv->key != QLatin1String("flutter"))
            continue;
        if (top.flutter >= 0) {
            top.problem = where(i) + QStringLiteral(": a second flutter: section");
            return top;
        }
        if (!kv->value.isEmpty()) {
            top.problem = where(i) + QStringLiteral(": flutter: is not a block section");
            return top;
        }
        top.flutter = i;
    }
    if (!seenContent)
        top.problem = QStringLiteral("no top-level mapping");
    top.unit = unit == 0 ? 2 : unit;
    return top;
}

// Needs the flutter line of a readTopLevel that found one: with -1 the search would start at the
// file's first line.
SectionKey findSectionKey(const Document &doc, qsizetype flutter, int unit, const QString &key)
{
    SectionKey found;
    const auto where = [](qsizetype i) { return QStringLiteral("line %1").arg(i + 1); };
    // The section: every line after flutter: up to the next top-level line.
    found.sectionEnd = lastLineOfBlock(doc, flutter + 1, 0, false);
    for (qsizetype i = flutter + 1; i <= found.sectionEnd; ++i) {
        const Line &l = doc.lines.at(i);
        // Tested before blank lines are skipped, so a tab in a comment counts too.
        if (l.text.contains(QLatin1Char('\t'))) {
            found.problem = where(i) + QStringLiteral(": a tab in the flutter: section");
            return found;
        }
        if (l.blank)
            continue;
        const QString content = withoutComment(l.text).trimmed();
        if (hasNodeProperties(content)) {
            found.problem
                = where(i) + QStringLiteral(": an anchor, alias, tag or merge key in the flutter: section");
            return found;
        }
        // Lines of the section are indented by at least one space, so 0 still means that no child
        // has been seen.
        if (found.childIndent == 0)
            found.childIndent = l.indent;
        // Deeper lines belong to a child; "- " items at this indentation to a list.
        if (l.indent != found.childIndent || content.startsWith(QLatin1String("- "))
            || content == QLatin1String("-"))
            continue;
        const auto kv = keyValue(content);
        if (!kv) {
            found.problem = where(i) + QStringLiteral(": the flutter: section is not a block mapping");
            return found;
        }
        if (kv->key != key)
            continue;
        if (found.line >= 0) {
            found.problem = where(i) + QStringLiteral(": a second %1: list").arg(key);
            return found;
        }
        if (!kv->value.isEmpty()) {
            found.problem = where(i) + QStringLiteral(": %1: is not a block list").arg(key);
            return found;
        }
        found.line = i;
    }
    // An empty section has no child to take the indentation from, so the file's step serves.
    if (found.childIndent == 0)
        found.childIndent = unit;
    return found;
}

} // namespace YamlBlock
