/*
 * Writes the Dart text that builds a TextTheme from two font families. snippet() opens a copyWith
 * call on a base theme in the body family, styleLine() gives one named argument per text style,
 * and the call is closed before a note may follow. Whether missingFrom is empty picks the
 * GoogleFonts call or the plain fontFamily form, for the base and for each style line alike.
 */
#include "presentation/text_theme_snippet.h"

#include "presentation/snippets.h"

#include <QStringList>

namespace {

QString styleLine(const QString &role, const ThemeFamily &family)
{
    // Both forms leave the Dart call open so that an italic argument can still follow; the return
    // closes it. Role "bodyLarge" with method "lato" and weight 400 gives "bodyLarge:
    // GoogleFonts.lato(textStyle: textTheme.bodyLarge, fontWeight: FontWeight.w400),".
    QString line = family.missingFrom.isEmpty()
        ? QStringLiteral("    %1: GoogleFonts.%2(textStyle: textTheme.%1, fontWeight: FontWeight.w%3")
              .arg(role, family.method)
              .arg(family.weight)
        : QStringLiteral("    %1: textTheme.%1?.copyWith(fontFamily: %2, fontWeight: FontWeight.w%3")
              .arg(role, dartString(family.name))
              .arg(family.weight);
    if (family.italic)
        line += QStringLiteral(", fontStyle: FontStyle.italic");
    return line + QStringLiteral("),");
}

} // namespace

namespace TextThemeSnippet {

QString textThemeMethod(const QString &method)
{
    return method + QStringLiteral("TextTheme");
}

QString snippet(const ThemeFamily &title, const ThemeFamily &body)
{
    static const char *const titleRoles[] = { "displayLarge", "displayMedium", "displaySmall",
        "headlineLarge", "headlineMedium", "headlineSmall", "titleLarge", "titleMedium", "titleSmall" };
    static const char *const bodyRoles[]
        = { "bodyLarge", "bodyMedium", "bodySmall", "labelLarge", "labelMedium", "labelSmall" };
    QStringList lines { QStringLiteral("final textTheme = Theme.of(context).textTheme;"),
        body.missingFrom.isEmpty()
            ? QStringLiteral("final appTextTheme = GoogleFonts.%1(textTheme).copyWith(")
                  .arg(textThemeMethod(body.method))
            : QStringLiteral("final appTextTheme = textTheme.apply(fontFamily: %1).copyWith(")
                  .arg(dartString(body.name)) };
    // The base theme is in the body family, so only these lines bring in the title family.
    for (const char *role : titleRoles)
        lines.append(styleLine(QLatin1String(role), title));
    for (const char *role : bodyRoles)
        lines.append(styleLine(QLatin1String(role), body));
    lines.append(QStringLiteral(");"));
    const QString note = appFontNote({ SnippetFamily(title.method, title.name, title.missingFrom),
        SnippetFamily(body.method, body.name, body.missingFrom) });
    if (!note.isEmpty())
        lines.append(note);
    return lines.join(QLatin1Char('\n'));
}

} // namespace TextThemeSnippet
