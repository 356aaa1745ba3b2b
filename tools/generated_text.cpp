/*
 * Turns strings into quoted, escaped literals for generated JSON and C++; the functions keep no
 * state, so equal input gives equal bytes.
 */
#include "generated_text.h"

namespace GeneratedText {

QByteArray jsonString(const QString &text)
{
    QString out;
    out.reserve(text.size() + 2);
    out += QLatin1Char('"');
    for (const QChar c : text) {
        switch (c.unicode()) {
        case '"':
            out += QLatin1String("\\\"");
            break;
        case '\\':
            out += QLatin1String("\\\\");
            break;
        case '\n':
            out += QLatin1String("\\n");
            break;
        case '\t':
            out += QLatin1String("\\t");
            break;
        default:
            if (c.unicode() < 0x20)
                out += QStringLiteral("\\u%1").arg(c.unicode(), 4, 16, QLatin1Char('0'));
            else
                out += c;
        }
    }
    out += QLatin1Char('"');
    return out.toUtf8();
}

QByteArray jsonStringArray(const QStringList &list)
{
    QByteArray out = "[";
    for (qsizetype i = 0; i < list.size(); ++i) {
        if (i)
            out += ',';
        out += jsonString(list.at(i));
    }
    return out + ']';
}

QByteArray cppString(const QString &text)
{
    QString escaped = text;
    // Backslashes are doubled before quotes are escaped, so a"b becomes a\"b; the reverse order
    // would double the new backslash and end the literal early.
    escaped.replace(QLatin1Char('\\'), QLatin1String("\\\\"))
        .replace(QLatin1Char('"'), QLatin1String("\\\""));
    return "QStringLiteral(\"" + escaped.toUtf8() + "\")";
}

} // namespace GeneratedText
