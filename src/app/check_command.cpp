/*
 * Runs the check subcommand: it settles which google_fonts release to check against, loads the
 * catalogue, and prints what ProjectCheck finds in the project's Dart code. Arguments and project
 * folder are tested first, each failure ending the run with a message. The check itself runs
 * inside the catalogue's callback, because it needs the families' variants, and it leaves the exit
 * status in a variable that the function waits for in a local event loop.
 */
#include "app/check_command.h"

#include "app/subcommand_line.h"
#include "model/catalogue.h"
#include "presentation/google_fonts_target.h"
#include "presentation/project_check.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDir>
#include <QEventLoop>
#include <QFileInfo>
#include <QTextStream>

namespace {
const char usage[] = R"(Usage: glyphwick check --project DIR [options]
Reads the Dart files of the Flutter project DIR (lib/**/*.dart) for GoogleFonts.<family>( and
GoogleFonts.getFont('...') and lists every use that the project's google_fonts release
(from its pubspec.lock) lacks; where the code sets allowRuntimeFetching = false, also every
style used whose file is not among the project's font assets, which then throws at run time.

  --project DIR               the Flutter project (the folder holding pubspec.yaml)
  --google-fonts VERSION      check against this release instead of the lock file's
  --catalogue FILE            read this catalogue file instead of the shipped one
  -h, --help                  print this text

Exit status: 0 nothing found, 1 findings (one line each: file:line: what), 2 a wrong
argument or a project that cannot be read.
)";
} // namespace

int runCheckCommand(const QStringList &args, QTextStream &out, QTextStream &err)
{
    using SubcommandLine::valued;
    QCommandLineParser parser;
    parser.addOptions(
        { valued("project", "DIR"), valued("google-fonts", "VERSION"), valued("catalogue", "FILE"),
            QCommandLineOption(QStringList { QStringLiteral("h"), QStringLiteral("help") }) });
    // The parser takes the first word for the program's name and skips it, so one is put in front;
    // without it the first real argument would be lost.
    const bool parsed = parser.parse(QStringList { QStringLiteral("glyphwick") } + args);
    // Looked at before the parse result, so that --help prints the text and gives 0 even beside an
    // unknown option.
    if (parser.isSet(QStringLiteral("help"))) {
        out << usage;
        out.flush();
        return 0;
    }
    const auto fail
        = [&err](const QString &message) { return SubcommandLine::failure(err, "check", message); };
    if (!parsed)
        return fail(parser.errorText());
    if (!parser.positionalArguments().isEmpty())
        return fail(QStringLiteral("unexpected argument \"%1\" (see glyphwick check --help)")
                        .arg(parser.positionalArguments().constFirst()));
    const QString dir = parser.value(QStringLiteral("project"));
    // Covers a missing option and an empty value; QDir would turn the empty one into the current
    // directory.
    if (dir.isEmpty())
        return fail(QStringLiteral("wants --project DIR, the Flutter project's folder"));
    const QString project = QDir(dir).absolutePath();
    const QString version = parser.value(QStringLiteral("google-fonts"));
    // With --google-fonts the project's lock file is not asked. Without it a project that does not
    // resolve ends the run: there is no falling back to the newest release, as a check against a
    // guessed release would mean little.
    const auto target = TargetRelease::resolve(version, version.isEmpty() ? project : QString());
    if (const QString *problem = std::get_if<QString>(&target))
        return fail(*problem);
    // When the version was given by hand, the folder has not been looked at until this point.
    if (!QFileInfo(QDir(project).filePath(QStringLiteral("pubspec.yaml"))).isFile())
        return fail(QStringLiteral("%1 has no pubspec.yaml: not a Flutter project").arg(project));
    // Has to be set before getFontList loads the catalogue.
    if (parser.isSet(QStringLiteral("catalogue")))
        Catalogue::setSourcePath(parser.value(QStringLiteral("catalogue")));

    // The catalogue gives each family's variants: the file the package picks for a weight.
    int code = -1;
    QEventLoop loop;
    Catalogue::instance().getFontList(&loop, [&](const FontInfoList &list, const QString &error) {
        if (!list) {
            err << "glyphwick check: cannot load the catalogue: " << error << Qt::endl;
            // Not 1 as in the bundle command, since 1 means findings here.
            code = 2;
        } else {
            // The std::get cannot throw: a target holding a problem text has already returned
            // above.
            const ProjectCheck check = ProjectCheck::run(
                project, std::get<TargetRelease>(target).release, ProjectCheck::catalogueVariants);
            for (const ProjectFinding &f : check.findings)
                out << f.toString() << '\n';
            // One use and one finding give "1 use of google_fonts checked against", the release,
            // then "1 finding."; the other counts, zero included, take the plural.
            out << check.uses << (check.uses == 1 ? " use" : " uses") << " of google_fonts checked against "
                << check.release << ": " << check.findings.size()
                << (check.findings.size() == 1 ? " finding" : " findings") << ".\n";
            out.flush();
            code = check.findings.isEmpty() ? 0 : 1;
        }
        loop.quit();
    });
    // Skipped when the callback ran within getFontList: its quit() came before exec() and would
    // not end a loop entered now.
    if (code < 0)
        loop.exec();
    return code;
}

std::optional<int> maybeRunCheckCommand(int argc, char **argv)
{
    if (argc < 2 || qstrcmp(argv[1], "check") != 0)
        return std::nullopt;
    // No window and no font database are used, so the core application is enough and no platform
    // plugin is loaded.
    QCoreApplication app(argc, argv);
    QTextStream out(stdout);
    QTextStream err(stderr);
    return runCheckCommand(QCoreApplication::arguments().mid(2), out, err);
}
