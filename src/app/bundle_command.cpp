/*
 * Runs the bundle subcommand without a window: the command's words become a BundleRequest, the
 * catalogue supplies the family, and FlutterBundler does the work on the project. The options are
 * checked before the catalogue is asked for, so a wrong one ends the run early. The rest is driven
 * by callbacks: the catalogue's answer completes the request and starts the bundler, whose
 * finished signal prints the report. Both callbacks leave the exit status in one shared variable
 * and quit one local event loop, where the function waits for them.
 */
#include "app/bundle_command.h"

#include "app/subcommand_line.h"
#include "model/catalogue.h"
#include "platform/web_font_loader.h"
#include "presentation/flutter_bundler.h"
#include "presentation/google_fonts_target.h"
#include "util/web_url.h"

#include <QCommandLineParser>
#include <QDir>
#include <QEventLoop>
#include <QGuiApplication>
#include <QTextStream>

namespace {
const char usage[] = R"(Usage: glyphwick bundle METHOD --into PROJECT_DIR [options]
Copies the font files of the catalogue entry METHOD (e.g. lato) into a Flutter project, named
as the google_fonts package looks for them, with the family's licence, and lists the folder
under flutter: assets: in pubspec.yaml, so that the app needs no download at run time.
A family the app's google_fonts release lacks becomes an app font instead: its files go
into fonts/ and pubspec.yaml lists them under flutter: fonts:.

  --into PROJECT_DIR          the Flutter project (the folder holding pubspec.yaml)
  --project PROJECT_DIR       the same as --into
  --google-fonts VERSION      the google_fonts release the app uses (default: the one in
                              the project's pubspec.lock, else the newest this program knows)
  --variants V,V,...          e.g. regular,700,italic (default: the family's best variants)
  --all                       every variant of the family
  --dir FOLDER                the folder inside the project (default google_fonts,
                              fonts for an app font)
  --force                     replace files of the same name whose bytes differ
  --font-base URL             fetch font files from this http(s) URL prefix
  --cache-dir DIR             the font cache's folder
  --catalogue FILE            read this catalogue file instead of the shipped one
  -h, --help                  print this text

Exit status: 0 done, 1 the catalogue cannot be read, 2 a wrong argument or a failed run
(nothing written but the files it names), 3 the files are written but pubspec.yaml needs
the printed lines by hand.
)";
} // namespace

int runBundleCommand(const QStringList &args, QTextStream &out, QTextStream &err)
{
    using SubcommandLine::valued;
    QCommandLineParser parser;
    parser.addOptions({ valued("into", "PROJECT_DIR"), valued("variants", "V"),
        QCommandLineOption(QStringLiteral("all")), valued("dir", "FOLDER"),
        QCommandLineOption(QStringLiteral("force")), valued("font-base", "URL"), valued("cache-dir", "DIR"),
        valued("catalogue", "FILE"), valued("project", "PROJECT_DIR"), valued("google-fonts", "VERSION") });
    // Gives either an exit code, which ends the run here, or the METHOD word to go on with.
    const auto line = SubcommandLine::parseMethod(
        parser, args, "bundle", usage, "glyphwick bundle lato --into ~/my_app", out, err);
    if (const int *code = std::get_if<int>(&line))
        return *code;
    const QString method = std::get<QString>(line);
    // Reports through SubcommandLine::failure and hands back its exit code, so that a check can be
    // a single return.
    const auto fail
        = [&err](const QString &message) { return SubcommandLine::failure(err, "bundle", message); };
    if (parser.isSet(QStringLiteral("into")) && parser.isSet(QStringLiteral("project")))
        return fail(QStringLiteral("--into and --project name the same folder: give one"));
    // At most one of the two is set by now. An option that was not given reads as an empty string,
    // so the next check covers a missing folder and an empty one alike.
    const QString projectDir = parser.isSet(QStringLiteral("project"))
        ? parser.value(QStringLiteral("project"))
        : parser.value(QStringLiteral("into"));
    if (projectDir.isEmpty())
        return fail(QStringLiteral("wants --into PROJECT_DIR, the Flutter project's folder"));
    if (parser.isSet(QStringLiteral("all")) && parser.isSet(QStringLiteral("variants")))
        return fail(QStringLiteral("--all and --variants do not go together"));

    WebFontLoader &loader = WebFontLoader::instance();
    // The option wins over the environment variable, and they differ in strictness: a bad URL in
    // the option ends the run, while a variable that is unset or no web URL is passed over and the
    // loader keeps its own base.
    if (parser.isSet(QStringLiteral("font-base"))) {
        const QUrl base(parser.value(QStringLiteral("font-base")));
        if (!isWebUrl(base))
            return fail(QStringLiteral("--font-base wants an http or https URL, not \"%1\"")
                            .arg(parser.value(QStringLiteral("font-base"))));
        loader.setFontBase(base);
    } else if (const QUrl base(qEnvironmentVariable("GLYPHWICK_FONT_BASE")); isWebUrl(base)) {
        loader.setFontBase(base);
    }
    if (parser.isSet(QStringLiteral("cache-dir"))) {
        // QDir reads an empty path as the current directory, so without this check an empty value
        // would put the cache wherever the command was started.
        if (parser.value(QStringLiteral("cache-dir")).isEmpty())
            return fail(QStringLiteral("--cache-dir wants a folder, not \"\""));
        loader.setCacheDir(QDir(parser.value(QStringLiteral("cache-dir"))).absolutePath());
    }
    // Has to come before getFontList below, which loads the catalogue.
    if (parser.isSet(QStringLiteral("catalogue")))
        Catalogue::setSourcePath(parser.value(QStringLiteral("catalogue")));

    BundleRequest request;
    request.projectDir = QDir(projectDir).absolutePath();
    // A project not resolved yet (no lock file, no google_fonts in it) bundles for the newest.
    const QString version = parser.value(QStringLiteral("google-fonts"));
    // A version given by hand is resolved alone; the project folder is passed only when there is
    // none.
    auto target = TargetRelease::resolve(version, version.isEmpty() ? request.projectDir : QString());
    // A version the user typed must resolve or the run fails. A project that does not resolve is
    // no error here: the second call, with neither version nor project, asks for the default
    // release, and the std::get below relies on it giving one.
    if (const QString *problem = std::get_if<QString>(&target)) {
        if (!version.isEmpty())
            return fail(*problem);
        target = TargetRelease::resolve(QString(), QString());
    }
    request.release = std::get<TargetRelease>(target).release;
    // Set only when asked for, so that otherwise the request keeps its default folder.
    if (parser.isSet(QStringLiteral("dir")))
        request.folder = parser.value(QStringLiteral("dir"));
    request.force = parser.isSet(QStringLiteral("force"));

    // Negative means that no result is in yet; the callbacks below replace it with the exit
    // status.
    int code = -1;
    QEventLoop loop;
    FlutterBundler bundler;
    // The lambdas hold references to locals of this function. That works because the function
    // stays in the loop until one of them has set the code.
    QObject::connect(&bundler, &FlutterBundler::finished, &loop, [&](const BundleReport &report) {
        // Bad input goes to the error stream alone. Other outcomes, including those with a
        // non-zero exit code, print the summary and the Dart lines to the output stream.
        if (report.status == BundleReport::BadInput) {
            err << "glyphwick bundle: " << report.summary() << Qt::endl;
        } else {
            out << report.summary() << '\n';
            if (!report.kept.isEmpty())
                out << "(--force replaces the kept files.)\n";
            out << (report.appFont ? "\nIn the app's widgets:\n\n" : "\nIn main(), before runApp():\n\n")
                << report.runtimeSnippet << '\n';
            if (!report.licenceSnippet.isEmpty())
                out << '\n' << report.licenceSnippet << '\n';
            out.flush();
        }
        code = report.exitCode();
        loop.quit();
    });
    // An empty list means that the catalogue could not be read, which is status 1; an unknown
    // method counts as a wrong argument and goes through fail.
    Catalogue::instance().getFontList(&loop, [&](const FontInfoList &list, const QString &error) {
        if (!list) {
            err << "glyphwick bundle: cannot load the catalogue: " << error << Qt::endl;
            code = 1;
            loop.quit();
            return;
        }
        if (!Catalogue::instance().contains(method)) {
            code = fail(QStringLiteral("no catalogue entry with method \"%1\"").arg(method));
            loop.quit();
            return;
        }
        request.entry = Catalogue::instance().fontInfo(method);
        // --all comes first, then the user's list, then the family's defaults. Empty pieces of the
        // list are dropped: "regular,,700" asks for two variants.
        if (parser.isSet(QStringLiteral("all")))
            request.variants = FlutterBundler::availableVariants(request.entry);
        else if (parser.isSet(QStringLiteral("variants")))
            request.variants
                = parser.value(QStringLiteral("variants")).split(QLatin1Char(','), Qt::SkipEmptyParts);
        else
            request.variants = FlutterBundler::defaultVariants(request.entry);
        // The request is complete only here, with its entry and variants filled in. The code stays
        // negative until the finished signal arrives.
        bundler.start(request);
    });
    // The callbacks may already have run inside the calls above. A quit() before exec() has no
    // effect, so entering the loop with a result in hand would wait for a signal that has already
    // passed.
    if (code < 0)
        loop.exec();
    // The command ends with what it fetched in the cache: the next one fetches nothing.
    loader.waitForCacheWrites();
    return code;
}

std::optional<int> maybeRunBundleCommand(int argc, char **argv)
{
    // The argc test has to come first, as there may be no argv[1] to compare.
    if (argc < 2 || qstrcmp(argv[1], "bundle") != 0)
        return std::nullopt;
    // Qt's font database checks the files; it needs a platform, but no display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // Built after the variable is set, because the constructor is what loads the platform plugin.
    QGuiApplication app(argc, argv);
    // Qt derives an application's standard folders from these two names, so they are set before
    // the command runs.
    QCoreApplication::setApplicationName(QStringLiteral("Glyphwick"));
    QCoreApplication::setOrganizationName(QStringLiteral("Glyphwick"));
    QTextStream out(stdout);
    QTextStream err(stderr);
    // Drops the program name and the word "bundle".
    return runBundleCommand(QCoreApplication::arguments().mid(2), out, err);
}
