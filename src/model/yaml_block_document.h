#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

// What the pubspec.yaml editors share: a block-style YAML file read line by line, so that
// lines can be inserted or one value replaced while every other byte stays as it was.
namespace YamlBlock {

// One line as the editors see it: without its line break.
struct Line
{
    QString text;
    int indent = 0; // leading spaces
    bool blank = false; // empty, spaces only, or only a comment
};

QString withoutComment(const QString &text);
QString unquoted(QString s);
// "key: value" at the start of `content` (already without indentation and comment).
struct KeyValue
{
    QString key;
    QString value;
};
std::optional<KeyValue> keyValue(const QString &content);
// Anchors (&a), aliases (*a), merge keys (<<) and tags (!t) can make a key mean something
// other than it reads, or be shared with another place.
bool hasNodeProperties(const QString &content);
// "./google_fonts/" and "google_fonts" alike: "google_fonts".
QString normalizedFolder(QString entry);

struct Document
{
    QList<QByteArray> raw; // joined with "\n" they give the file back byte for byte
    QList<Line> lines;
    QByteArray eol = "\n";
    bool finalNewline = false;

    explicit Document(const QByteArray &text);
    // Inserts `newLines` before line `at` (lines.size(): at the end).
    void insert(qsizetype at, const QStringList &newLines);
    QByteArray text() const;
};

// The last line of the block that starts at `from` and holds lines indented more than
// `indent` (or, when `sequenceAtIndent`, also "- " items at `indent`); -1 when it holds none.
qsizetype lastLineOfBlock(const Document &doc, qsizetype from, int indent, bool sequenceAtIndent);

// The top level of a pubspec.yaml: one block mapping in one document.
struct TopLevel
{
    qsizetype flutter = -1; // the flutter: line; -1 when there is none
    int unit = 2; // the file's indentation step
    QString problem; // why the file is not edited; empty when it can be
};
TopLevel readTopLevel(const Document &doc);
// The flutter: section's direct keys: their indentation and the line of `key` (-1: absent).
struct SectionKey
{
    int childIndent = 0;
    qsizetype line = -1;
    qsizetype sectionEnd = -1;
    QString problem;
};
SectionKey findSectionKey(const Document &doc, qsizetype flutter, int unit, const QString &key);

} // namespace YamlBlock
