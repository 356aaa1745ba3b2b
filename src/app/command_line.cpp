/*
 * Turns the program's arguments into an Options value, or into an exit code when the run should
 * end at once. Two small scanners read the raw argv for the toolkit's platform and display and for
 * a screenshot request, without needing an application object. parseCommandLine does the full
 * reading: help and version first, then each option's value, with StartPage::parse for the page,
 * and the first bad value ends it with a message and code 2. Nothing is applied here; the caller
 * gets the values.
 */
#include "app/command_line.h"

#include "model/app_info.h"
#include "model/google_fonts_releases.h"
#include "model/style_rules.h"
#include "util/web_url.h"

#include <QCommandLineParser>
#include <QDir>
#include <QFileInfo>
#include <QHash>

#include <cstdio>
#include <cstring>

// Splits the text at the first "=" into a kind and an argument, and gives nothing for a page it
// does not know or an argument that does not fit. Only the first "=" counts: "search=a=b" searches
// for "a=b".
std::optional<StartPage> StartPage::parse(const QString &text)
{
    const qsizetype eq = text.indexOf(QLatin1Char('='));
    const QString kind = eq < 0 ? text : text.left(eq);
    const QString arg = eq < 0 ? QString() : text.mid(eq + 1);
    const auto page = [](Kind k, const QString &value = {}, bool expanded = false) {
        return std::optional<StartPage>(StartPage { k, value, expanded });
    };
    // Without "=" only these pages exist. The reverse holds too: "main=x" matches none of the
    // kinds below, and "search" alone is no page.
    if (eq < 0) {
        static const QHash<QString, Kind> plain { { QStringLiteral("main"), Main },
            { QStringLiteral("favorites"), Favorites }, { QStringLiteral("comparison"), Comparison },
            { QStringLiteral("settings"), Settings },
            { QStringLiteral("edit-example-text"), EditExampleText } };
        if (const auto it = plain.constFind(kind); it != plain.cend())
            return page(*it);
        return std::nullopt;
    }
    // An empty text is accepted: "search=" opens the search page with nothing typed.
    if (kind == QLatin1String("search"))
        return page(Search, arg);
    if (kind == QLatin1String("filter")) {
        static const QHash<QString, Kind> filters { { QStringLiteral("category"), Category },
            { QStringLiteral("script"), Script }, { QStringLiteral("designer"), Designer } };
        // With no colon the index is -1, and left(-1) gives the whole text. So "category" alone is
        // still found in the table and is then refused below for its missing name.
        const qsizetype colon = arg.indexOf(QLatin1Char(':'));
        const auto it = filters.constFind(arg.left(colon));
        // Whatever is not one of the three named filters is read as a comma-separated list of
        // style keys.
        if (it == filters.cend()) {
            StartPage styled;
            StyleRules::Choice choice;
            styled.styleFilters = arg.split(QLatin1Char(','));
            for (const QString &key : std::as_const(styled.styleFilters)) {
                // The choice is only a scratch value to test the keys on; the page carries the
                // keys themselves. One unknown key refuses the whole list.
                if (!StyleRules::applyFilterKey(key, &choice))
                    return std::nullopt;
            }
            return styled;
        }
        // A filter needs a name after the colon. In "category:" the colon is at 8 and the size is
        // 9, so the last test refuses it.
        if (colon < 0 || it == filters.cend() || colon == arg.size() - 1)
            return std::nullopt;
        // Only the first colon separates, so a name may hold others.
        return page(*it, arg.mid(colon + 1));
    }
    // Takes exactly one method; a comma would mean a list or a detail page's suffix.
    if (kind == QLatin1String("sheet") && !arg.isEmpty() && !arg.contains(QLatin1Char(',')))
        return page(Sheet, arg);
    if (kind == QLatin1String("detail")) {
        const QStringList parts = arg.split(QLatin1Char(','));
        // split() gives at least one piece, even for "detail=", so constFirst() has something to
        // read. "lato" gives one piece and a collapsed page, "lato,expanded" two and an expanded
        // one; any other second piece, or a third, is refused.
        if (parts.constFirst().isEmpty() || parts.size() > 2
            || (parts.size() == 2 && parts.at(1) != QLatin1String("expanded")))
            return std::nullopt;
        return page(Detail, parts.constFirst(), parts.size() == 2);
    }
    return std::nullopt;
}

namespace {
// The value after `-name` or `--name` (the toolkit reads either), the last one given.
QString lastValueOf(int argc, char **argv, const char *name)
{
    QString value;
    // Stops one short of the end: an option as the last word has no value to read.
    for (int i = 1; i + 1 < argc; ++i) {
        const char *a = argv[i];
        // Steps over the first of two dashes, so that both spellings meet the same comparison.
        if (a[0] == '-' && a[1] == '-')
            ++a;
        // The increment also moves past the value, so that it is not taken for an option itself.
        // Later matches overwrite earlier ones.
        if (a[0] == '-' && std::strcmp(a + 1, name) == 0)
            value = QString::fromLocal8Bit(argv[++i]);
    }
    return value;
}
} // namespace

ToolkitChoices toolkitChoices(int argc, char **argv)
{
    // An option that was not given leaves an empty string.
    return { lastValueOf(argc, argv, "platform"), lastValueOf(argc, argv, "display") };
}

bool asksForScreenshot(int argc, char **argv)
{
    // Looks for the option only and leaves its value to parseCommandLine. The single-dash forms
    // are there because the parser reads them as the long option too. The "=" in the prefixes
    // keeps a longer word such as "--screenshots" from matching.
    for (int i = 1; i < argc; ++i) {
        const QByteArray a(argv[i]);
        if (a == "--screenshot" || a == "-screenshot" || a.startsWith("--screenshot=")
            || a.startsWith("-screenshot="))
            return true;
    }
    return false;
}

// Gives the options, or the exit code to end with: 0 after help or version, 2 after an error,
// whose message has then been printed. `args` starts with the program's name, as
// QCommandLineParser expects.
std::variant<Options, int> parseCommandLine(const QStringList &args)
{
    Options o;
    QCommandLineParser parser;
    parser.setApplicationDescription(
        QStringLiteral("Choose Google Fonts for Flutter apps.\n"
                       "'glyphwick snippet --help' tells how to print a snippet without a window,\n"
                       "'glyphwick bundle --help' how to put a family into a Flutter project."));
    // "-name" is one unknown option, not -n -a -m -e.
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    // Not addHelpOption(): its --help-all would list the toolkit's options, which the
    // toolkit has taken out of the arguments by now.
    const QCommandLineOption helpOpt(
        QStringList { QStringLiteral("h"), QStringLiteral("help") }, QStringLiteral("Displays this help."));
    parser.addOption(helpOpt);
    const QCommandLineOption versionOpt = parser.addVersionOption();
    const QCommandLineOption screenshotOpt(QStringLiteral("screenshot"),
        QStringLiteral("Render the window offscreen to FILE.png and exit."), QStringLiteral("FILE.png"));
    // Kept in one string because both the help text and the error for an unknown page show it.
    const QString pageNames = QStringLiteral(
        "main, favorites, comparison, settings, edit-example-text, search=TEXT, filter=category:NAME, "
        "filter=script:NAME, filter=designer:NAME, filter=styles:any|4+|8+|12+|variable|italics|covers "
        "(several joined with \",\"), sheet=METHOD, detail=METHOD[,expanded]");
    // The default makes value() give "main" when the option is absent, so the page text goes
    // through the same parse either way.
    const QCommandLineOption pageOpt(QStringLiteral("page"),
        QStringLiteral("The page to show first: %1.").arg(pageNames), QStringLiteral("PAGE"),
        QStringLiteral("main"));
    const QCommandLineOption themeOpt(QStringLiteral("theme"),
        QStringLiteral("Start in the light or dark theme instead of the stored one; switching later is "
                       "stored as usual."),
        QStringLiteral("light|dark"));
    // value() gives this default when the option is absent; sizeGiven below is what tells the two
    // cases apart.
    const QCommandLineOption sizeOpt(QStringLiteral("size"),
        QStringLiteral("Window size, 100x100 to 10000x10000; without it the window opens as it was "
                       "last closed, at first 420x800."),
        QStringLiteral("WxH"), QStringLiteral("420x800"));
    const QCommandLineOption configOpt(QStringLiteral("config-dir"),
        QStringLiteral("Keep the preferences in DIR instead of the user's place."), QStringLiteral("DIR"));
    const QCommandLineOption cacheOpt(
        QStringLiteral("cache-dir"), QStringLiteral("Cache downloaded fonts in DIR."), QStringLiteral("DIR"));
    const QCommandLineOption catalogueOpt(QStringLiteral("catalogue"),
        QStringLiteral("Read this catalogue file instead of the shipped one."), QStringLiteral("FILE"));
    const QCommandLineOption fontBaseOpt(QStringLiteral("font-base"),
        QStringLiteral("Fetch font files from this http(s) URL prefix instead of the Google Fonts file host "
                       "(also GLYPHWICK_FONT_BASE)."),
        QStringLiteral("URL"));
    const QCommandLineOption serviceBaseOpt(QStringLiteral("service-base"),
        QStringLiteral("Ask this http(s) URL instead of the maker's service for updates and other apps "
                       "(also GLYPHWICK_SERVICE_BASE)."),
        QStringLiteral("URL"));
    const QCommandLineOption googleFontsOpt(QStringLiteral("google-fonts"),
        QStringLiteral("Copy code that compiles with this google_fonts release (default: the linked "
                       "project's, else the newest known); families it lacks are copied as app fonts."),
        QStringLiteral("VERSION"));
    const QCommandLineOption projectOpt(QStringLiteral("project"),
        QStringLiteral("For this run, link the Flutter project DIR instead of the one the settings page "
                       "names: its pubspec.lock gives the google_fonts release."),
        QStringLiteral("DIR"));
    parser.addOptions({ screenshotOpt, pageOpt, themeOpt, sizeOpt, configOpt, cacheOpt, catalogueOpt,
        fontBaseOpt, serviceBaseOpt, googleFontsOpt, projectOpt });

    // The result is kept and looked at only after help and version, which therefore work beside a
    // wrong option.
    const bool parsed = parser.parse(args);
    // As QCommandLineParser::process would, with our own exit codes and error lines.
    if (parser.isSet(helpOpt)) {
        QString help = parser.helpText();
        // The usage line names the program as it is typed, not by the path it was started with.
        const qsizetype lineEnd = help.indexOf(QLatin1Char('\n'));
        // Replaces the text up to the line break but not the break itself, so the lines after it
        // stay as they are.
        help.replace(0, lineEnd, QStringLiteral("Usage: glyphwick [options]"));
        help += QStringLiteral(
            "\nEnvironment:\n"
            "  GLYPHWICK_FONT_BASE, GLYPHWICK_SERVICE_BASE\n"
            "                          as --font-base and --service-base; the option wins\n"
            "  QT_QPA_PLATFORM         the toolkit's platform plugin (as -platform); a window\n"
            "                          on xcb or wayland needs DISPLAY or WAYLAND_DISPLAY\n"
            "  QSG_RENDER_LOOP         the toolkit's render loop (default here: basic)\n"
            "  GLYPHWICK_SOFTWARE_GL_RENDERER=0\n"
            "                          keep OpenGL where it rasterises on the CPU (otherwise\n"
            "                          the software renderer draws; QT_QUICK_BACKEND wins)\n"
            "  GLYPHWICK_STARTUP_OVERLAP=0\n"
            "                          start-up does each step in turn (for measuring)\n"
            "  QT_LOGGING_RULES        e.g. \"glyphwick.*.debug=false\" silences the debug lines\n"
            "  QT_MESSAGE_PATTERN      the debug lines' form; %{category} shows their category\n"
            "  XDG_CONFIG_HOME, XDG_CACHE_HOME (Linux)\n"
            "                          where the preferences (Glyphwick/glyphwick.ini) and the\n"
            "                          downloaded fonts (Glyphwick/fonts) go\n");
        std::fputs(qPrintable(help), stdout);
        return 0;
    }
    if (parser.isSet(versionOpt)) {
        std::printf("Glyphwick %s\n", qPrintable(AppInfo::appVersion()));
        return 0;
    }
    // Returns the code, so that a check can print and leave in one statement.
    const auto fail = [](const QString &message) {
        std::fprintf(stderr, "glyphwick: %s\n", qPrintable(message));
        return 2;
    };
    if (!parsed)
        return fail(parser.errorText());
    if (!parser.positionalArguments().isEmpty())
        return fail(QStringLiteral("unexpected argument \"%1\" (see glyphwick --help)")
                        .arg(parser.positionalArguments().constFirst()));

    // The options for which an empty value has to be caught here: QDir, for one, would turn an
    // empty folder into the current directory. Page, size, theme and the two URLs have their own
    // checks below. The pairs hold references, so the options must outlive the table.
    const std::pair<const QCommandLineOption &, const char *> paths[] { { screenshotOpt, "a file name" },
        { configOpt, "a folder" }, { cacheOpt, "a folder" }, { catalogueOpt, "a file" },
        { googleFontsOpt, "a version" }, { projectOpt, "a folder" } };
    for (const auto &[option, what] : paths) {
        if (parser.isSet(option) && parser.value(option).isEmpty())
            return fail(QStringLiteral("--%1 wants %2, not \"\"")
                            .arg(option.names().constFirst(), QLatin1String(what)));
    }
    o.screenshot = parser.value(screenshotOpt);
    // Converted only when given; absolutePath() of an unset, empty value would name the current
    // directory instead of leaving the default.
    if (parser.isSet(configOpt))
        o.configDir = QDir(parser.value(configOpt)).absolutePath();
    if (parser.isSet(cacheOpt))
        o.cacheDir = QDir(parser.value(cacheOpt)).absolutePath();
    o.catalogue = parser.value(catalogueOpt);
    if (parser.isSet(googleFontsOpt)) {
        o.googleFonts = parser.value(googleFontsOpt);
        const GoogleFontsReleases &releases = GoogleFontsReleases::instance();
        // Refused here, before a window opens; the message names the oldest and newest known
        // release. What is stored is the version as typed.
        if (!releases.releaseFor(o.googleFonts))
            return fail(QStringLiteral("--google-fonts wants a release from %1 to %2, not \"%3\"")
                            .arg(releases.versions().value(0), releases.newest(), o.googleFonts));
    }
    if (parser.isSet(projectOpt)) {
        o.project = QDir(parser.value(projectOpt)).absolutePath();
        // Tests only that the folder exists, not that it holds a pubspec.yaml.
        if (!QFileInfo(o.project).isDir())
            return fail(QStringLiteral("--project wants a Flutter project folder, not \"%1\"")
                            .arg(parser.value(projectOpt)));
    }
    const QString pageText = parser.value(pageOpt);
    const std::optional<StartPage> page = StartPage::parse(pageText);
    if (!page)
        return fail(QStringLiteral("--page: no page \"%1\" (%2)").arg(pageText, pageNames));
    o.page = *page;

    const QString sizeText = parser.value(sizeOpt);
    // "420x800" gives two pieces. value() gives an empty string for a missing piece, which toInt()
    // then refuses, and the count refuses extra ones such as "420x800x2". Both limits are allowed
    // values: 100 and 10000 pass, 99 and 10001 do not.
    const QStringList wh = sizeText.split(QLatin1Char('x'));
    bool okW = false, okH = false;
    const int w = wh.value(0).toInt(&okW), h = wh.value(1).toInt(&okH);
    if (wh.size() != 2 || !okW || !okH || w < 100 || h < 100 || w > 10000 || h > 10000)
        return fail(QStringLiteral("--size wants WxH from 100x100 to 10000x10000, e.g. 420x800, not \"%1\"")
                        .arg(sizeText));
    o.size = QSize(w, h);
    o.sizeGiven = parser.isSet(sizeOpt);

    // Without the option the theme in the options stays at its default.
    if (parser.isSet(themeOpt)) {
        const QString t = parser.value(themeOpt);
        if (t != QLatin1String("light") && t != QLatin1String("dark"))
            return fail(QStringLiteral("--theme wants light or dark, not \"%1\"").arg(t));
        o.theme = t == QLatin1String("dark") ? ThemeSwitch::Dark : ThemeSwitch::Light;
    }

    // An option wins over its environment variable; a set but empty variable counts as unset.
    const auto urlOf = [&](const QCommandLineOption &option, const char *variable, QUrl &url) {
        const bool given = parser.isSet(option);
        const QString text = given ? parser.value(option) : qEnvironmentVariable(variable);
        // Nothing was asked for, so the URL is left untouched. An option given with an empty value
        // does not leave here: it goes on to the test below.
        if (!given && text.isEmpty())
            return true;
        url = QUrl(text);
        if (isWebUrl(url))
            return true;
        // Names the place the bad text came from, the option or the variable, so that the user
        // knows which to correct.
        const QString source
            = given ? QStringLiteral("--") + option.names().constFirst() : QString::fromLatin1(variable);
        // Called for its message only; the code 2 is returned by the statement after this lambda.
        fail(QStringLiteral("%1 wants an http or https URL, not \"%2\"").arg(source, text));
        return false;
    };
    // The font URL is tested first, and if it is bad the service URL is not looked at, so a single
    // message is printed.
    if (!urlOf(fontBaseOpt, "GLYPHWICK_FONT_BASE", o.fontBase)
        || !urlOf(serviceBaseOpt, "GLYPHWICK_SERVICE_BASE", o.serviceBase))
        return 2;
    return o;
}
