#pragma once

#include "model/theme_switch.h"

#include <QSize>
#include <QString>
#include <QStringList>
#include <QUrl>

#include <optional>
#include <variant>

// The page a run shows first (--page), checked before the window exists.
struct StartPage
{
    enum Kind
    {
        Main,
        Favorites,
        Comparison,
        Settings,
        EditExampleText,
        Search,
        Category,
        Script,
        Designer,
        Sheet,
        Detail
    };
    Kind kind = Main;
    QString value; // the search text, filter value or catalogue method
    bool expanded = false; // detail: the style bar starts expanded
    // Main: the style filters in force from the start ("styles:8+", "variable", "italics",
    // "covers"; "filter=styles:8+,variable" sets two).
    QStringList styleFilters;

    // "main", "favorites", "filter=category:Serif", "filter=variable", "detail=roboto,expanded", ...; nothing
    // when the text names no page.
    static std::optional<StartPage> parse(const QString &text);
};

// What the command line asked for.
struct Options
{
    QString screenshot; // empty: a window
    StartPage page;
    std::optional<ThemeSwitch::Brightness> theme;
    QSize size { 420, 800 };
    bool sizeGiven = false; // --size wins over the place the window was last closed at
    QString configDir;
    QString cacheDir;
    QString catalogue;
    QUrl fontBase;
    QUrl serviceBase;
    QString googleFonts; // --google-fonts: the release copies are for
    QString project; // --project: a Flutter project folder, linked for this run only
};

// The toolkit's own choices that decide whether a window can open, read before the
// application object exists (the last -platform and -display values; empty when not given).
struct ToolkitChoices
{
    QString platform;
    QString display;
};
ToolkitChoices toolkitChoices(int argc, char **argv);
// Whether --screenshot is on the line: such a run renders offscreen, which must be chosen
// before the application object exists.
bool asksForScreenshot(int argc, char **argv);

// Reads `args` (QCoreApplication::arguments(): argv[0] first, the toolkit's own options taken
// out) and the GLYPHWICK_FONT_BASE / GLYPHWICK_SERVICE_BASE
// variables. An int is the exit code of a run that ends here: 0 after --help or --version
// (printed on stdout), 2 after one line on stderr naming the wrong value.
std::variant<Options, int> parseCommandLine(const QStringList &args);
