#include <QDirIterator>
#include <QRegularExpression>
#include <QtTest>

namespace {
struct Offender
{
    int line;
    QString snippet;
};

// Blanks comments and the insides of string literals (keeping the quotes), so that braces
// and words in them do not count; offsets stay those of the original text.
QString masked(const QString &source)
{
    QString out = source;
    const qsizetype n = source.size();
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = source.at(i);
        if (c == u'/' && i + 1 < n && source.at(i + 1) == u'/') {
            for (; i < n && source.at(i) != u'\n'; ++i)
                out[i] = u' ';
        } else if (c == u'/' && i + 1 < n && source.at(i + 1) == u'*') {
            for (; i < n && !(source.at(i) == u'*' && i + 1 < n && source.at(i + 1) == u'/'); ++i)
                if (source.at(i) != u'\n')
                    out[i] = u' ';
            if (i + 1 < n)
                out[i] = out[i + 1] = u' ';
            ++i;
        } else if (c == u'"' || c == u'\'' || c == u'`') {
            for (++i; i < n && source.at(i) != c; ++i) {
                if (source.at(i) == u'\\' && i + 1 < n)
                    out[i++] = u'x';
                out[i] = u'x';
            }
        }
    }
    return out;
}

// The statements written directly in the object that opens at `open` (its own properties,
// not those of its children), each as masked text.
QStringList ownStatements(const QString &text, qsizetype open, qsizetype *end)
{
    QStringList statements;
    QString current;
    int depth = 0; // braces, brackets and parentheses below the object's own level
    qsizetype i = open + 1;
    for (; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (depth == 0 && c == u'}')
            break;
        if (c == u'{' || c == u'(' || c == u'[')
            ++depth;
        else if (c == u'}' || c == u')' || c == u']')
            --depth;
        if (depth == 0 && (c == u'\n' || c == u';')) {
            statements.append(current.trimmed());
            current.clear();
        } else {
            current.append(c); // a child's text stays part of the statement holding it
        }
    }
    statements.append(current.trimmed());
    *end = i;
    return statements;
}

// A text is safe as written only when it is a string literal, optionally inside qsTr().
bool isLiteral(const QString &value)
{
    static const QRegularExpression literal(QStringLiteral(R"(^(qsTr\(\s*)?("x*"|'x*')\s*\)?$)"));
    return literal.match(value.trimmed()).hasMatch();
}

// Every Text or Label object whose text is not a literal and which does not say
// Text.PlainText.
QList<Offender> offenders(const QString &source)
{
    const QString text = masked(source);
    static const QRegularExpression opening(QStringLiteral(R"((?<![\w.])(Text|Label)\s*\{)"));
    QList<Offender> found;
    for (auto it = opening.globalMatch(text); it.hasNext();) {
        const auto m = it.next();
        qsizetype end = 0;
        const QStringList statements = ownStatements(text, m.capturedEnd() - 1, &end);
        QString value;
        bool plain = false;
        for (const QString &s : statements) {
            if (s.startsWith(QLatin1String("text:")))
                value = s.mid(5);
            if (s.startsWith(QLatin1String("textFormat:"))
                && s.mid(11).trimmed() == QLatin1String("Text.PlainText"))
                plain = true;
        }
        if (!value.isNull() && !plain && !isLiteral(value)) {
            const int line = int(source.left(m.capturedStart()).count(u'\n')) + 1;
            found.append(
                { line, source.mid(m.capturedStart(), end - m.capturedStart() + 1).simplified().left(80) });
        }
    }
    return found;
}
} // namespace

// Every label showing catalogue, user or network text must draw it as plain text: a Qt
// Quick Text in the default format would render markup and fetch <img> URLs.
class TestPlainText : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void checker_data()
    {
        QTest::addColumn<QString>("qml");
        QTest::addColumn<int>("flagged");
        QTest::newRow("bound text without format") << "Label { text: model.name }" << 1;
        QTest::newRow("bound text, plain") << "Label { text: model.name; textFormat: Text.PlainText }" << 0;
        QTest::newRow("plain on its own line")
            << "Text {\n  textFormat: Text.PlainText\n  text: a + b\n}" << 0;
        QTest::newRow("rich format is no plain") << "Text { text: a; textFormat: Text.RichText }" << 1;
        QTest::newRow("literal") << "Label { text: \"size\" }" << 0;
        QTest::newRow("translated literal") << "Label { text: qsTr(\"Cancel\") }" << 0;
        QTest::newRow("literal joined with data")
            << "Label { text: qsTr(\"License: \") + info.license }" << 1;
        QTest::newRow("child's format does not count")
            << "Label { text: name\n  Text { text: \"x\"; textFormat: Text.PlainText } }" << 1;
        QTest::newRow("nested objects are checked") << "Item { Column { Text { text: user } } }" << 1;
        QTest::newRow("multi-line binding") << "Label {\n text: {\n return a\n }\n}" << 1;
        QTest::newRow("no text at all") << "Label { color: \"red\" }" << 0;
        QTest::newRow("braces in strings and comments")
            << "Label { text: \"}\" // }\n textFormat: Text.PlainText }\nLabel { text: \"{\" }" << 0;
        QTest::newRow("FontLabel is not a Label") << "FontLabel { text: user }" << 0;
        QTest::newRow("enum values are no objects") << "Label { elide: Text.ElideRight; text: \"a\" }" << 0;
    }
    void checker()
    {
        QFETCH(QString, qml);
        QFETCH(int, flagged);
        QCOMPARE(offenders(qml).size(), flagged);
    }

    void everyUiFileIsPlain()
    {
        const QString root = QStringLiteral(GLYPHWICK_TEST_DATA "/../../src/ui");
        QDirIterator files(root, { QStringLiteral("*.qml") }, QDir::Files, QDirIterator::Subdirectories);
        int seen = 0;
        QStringList problems;
        while (files.hasNext()) {
            QFile file(files.next());
            QVERIFY2(file.open(QIODevice::ReadOnly), qPrintable(file.fileName()));
            ++seen;
            for (const Offender &o : offenders(QString::fromUtf8(file.readAll())))
                problems.append(QStringLiteral("%1:%2: %3")
                                    .arg(QDir(root).relativeFilePath(file.fileName()))
                                    .arg(o.line)
                                    .arg(o.snippet));
        }
        QVERIFY2(seen > 10, "the ui folder was not found");
        QVERIFY2(problems.isEmpty(), qPrintable(QLatin1String("\n") + problems.join(QLatin1Char('\n'))));
    }
};

QTEST_GUILESS_MAIN(TestPlainText)
#include "tst_plain_text.moc"
