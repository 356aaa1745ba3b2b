#pragma once

#include <QString>

// One family's part of a TextTheme: its catalogue method and the weight and style shown;
// where the target google_fonts release lacks the family, its name and that release (it is
// then drawn as an app font, by name).
struct ThemeFamily
{
    QString method;
    int weight = 400;
    bool italic = false;
    QString name;
    QString missingFrom;
};

namespace TextThemeSnippet {

// The package's TextTheme function of a family ("lato" -> "latoTextTheme"); the one place
// that names it, so that a check against the project's google_fonts version goes here.
QString textThemeMethod(const QString &method);

// A Dart expression for ThemeData(textTheme: ...): the body family's TextTheme over the
// app's own, with display, headline and title styles in the title family and body and
// label styles in the body family, each with its weight written out. A family the release
// lacks is named with fontFamily instead, and a last comment line says to bundle it.
QString snippet(const ThemeFamily &title, const ThemeFamily &body);

} // namespace TextThemeSnippet
