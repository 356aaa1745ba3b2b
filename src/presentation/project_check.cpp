/*
 * Scans the Dart files under a project's lib folder for GoogleFonts calls and reports those the
 * chosen google_fonts release cannot serve. readUses turns each call it can name into a Use, and
 * run then judges the collected uses one by one. The files are all read before any use is judged,
 * because a single assignment of allowRuntimeFetching = false, in whichever file, puts the uses of
 * the whole project under the stricter check against bundled font files. The result depends on the
 * font catalogue only through the variantsOf callback, for which catalogueVariants has the right
 * signature.
 */
#include "presentation/project_check.h"

#include "model/catalogue.h"
#include "model/flutter_font_names.h"
#include "model/flutter_project.h"
#include "model/font_rules.h"
#include "model/google_fonts_releases.h"
#include "presentation/flutter_bundler.h"
#include "presentation/google_fonts_target.h"
#include "util/method_name.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

namespace {
// The package's members that name no family.
const QStringList notFamilies { QStringLiteral("config"), QStringLiteral("asMap"),
    QStringLiteral("pendingFonts"), QStringLiteral("getFont"), QStringLiteral("getTextTheme") };

// The text between the call's "(" at `open` and its matching ")".
QString callArguments(const QString &text, qsizetype open)
{
    // The scan starts on the opening parenthesis itself, so depth is 1 after the first step and
    // returns to 0 at its partner. For "(fontSize: f(2), x)" the inner pair goes to 2 and back,
    // and the result is "fontSize: f(2), x".
    int depth = 0;
    for (qsizetype i = open; i < text.size(); ++i) {
        if (text.at(i) == QLatin1Char('('))
            ++depth;
        else if (text.at(i) == QLatin1Char(')') && --depth == 0)
            return text.mid(open + 1, i - open - 1);
    }
    // A call that is never closed yields all the remaining text.
    return text.mid(open + 1);
}

// One call found in the code. The defaults stand for a call that passes no weight or style.
struct Use
{
    QString file;
    int line;
    QString call; // "GoogleFonts.lato()" as the finding names it
    QString family;
    int weight = 400;
    bool italic = false;
    bool styleKnown = true; // the weight and style are written out (or left at their defaults)
};

void readUses(const QString &path, const QString &relative, QList<Use> *uses, bool *fetchingOff)
{
    // A file that cannot be opened adds no uses and leaves the flag as it was.
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return;
    const QString text = QString::fromUtf8(file.readAll());
    static const QRegularExpression off(QStringLiteral(R"(allowRuntimeFetching\s*=\s*false)"));
    static const QRegularExpression call(QStringLiteral(R"(GoogleFonts\s*\.\s*([A-Za-z_]\w*)\s*\()"));
    // Anchored to the start of the arguments, so only a literal first argument counts. The
    // back-reference makes the closing quote match the opening one: 'Open Sans', fontSize: 12
    // captures Open Sans.
    static const QRegularExpression named(QStringLiteral(R"(^\s*(['"])(.*?)\1)"));
    static const QRegularExpression weight(
        QStringLiteral(R"(fontWeight\s*:\s*FontWeight\s*\.\s*(w[1-9]00|bold|normal)\b)"));
    static const QRegularExpression anyWeight(QStringLiteral(R"(fontWeight\s*:)"));
    static const QRegularExpression italic(QStringLiteral(R"(fontStyle\s*:\s*FontStyle\s*\.\s*italic\b)"));
    // On the first line lastIndexOf gives -1, so lineStart becomes 0.
    const auto inComment = [&text](qsizetype at) {
        const qsizetype lineStart = text.lastIndexOf(QLatin1Char('\n'), at) + 1;
        return text.mid(lineStart, at - lineStart).contains(QLatin1String("//"));
    };
    // The flag is only ever raised here, so a later file cannot undo what an earlier one set.
    for (auto it = off.globalMatch(text); it.hasNext();) {
        if (!inComment(it.next().capturedStart()))
            *fetchingOff = true;
    }
    for (auto it = call.globalMatch(text); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        if (inComment(m.capturedStart()))
            continue;
        QString method = m.captured(1);
        // The pattern ends with the parenthesis, so the last captured character is where
        // callArguments must start.
        const QString args = callArguments(text, m.capturedEnd() - 1);
        Use use { relative, int(text.left(m.capturedStart()).count(QLatin1Char('\n'))) + 1,
            QStringLiteral("GoogleFonts.%1()").arg(method), {} };
        // Tested before notFamilies, which lists these two methods as well: with a literal name
        // they do ask for a family.
        if (method == QLatin1String("getFont") || method == QLatin1String("getTextTheme")) {
            const QRegularExpressionMatch n = named.match(args);
            if (!n.hasMatch())
                continue; // a name the code computes
            use.family = n.captured(2);
            use.call = QStringLiteral("GoogleFonts.%1('%2')").arg(method, use.family);
        } else if (notFamilies.contains(method)) {
            continue;
        } else {
            // latoTextTheme asks for the family of lato. The length test keeps a bare TextTheme
            // from becoming an empty name, and use.call, built earlier, still shows the method as
            // written.
            if (method.endsWith(QLatin1String("TextTheme")) && method.size() > 9)
                method.chop(9);
            use.family = GoogleFontsReleases::instance().familyOfMethod(method);
            if (use.family.isEmpty())
                use.family = familyOfMethod(method);
        }
        // w700 becomes 700 by dropping the letter. A fontWeight in another form, such as a
        // variable, leaves the style unknown: run still checks the family but not the file.
        if (const QRegularExpressionMatch w = weight.match(args); w.hasMatch()) {
            const QString v = w.captured(1);
            use.weight = v == QLatin1String("bold") ? 700
                : v == QLatin1String("normal")      ? 400
                                                    : v.mid(1).toInt();
        } else if (anyWeight.match(args).hasMatch()) {
            use.styleKnown = false;
        }
        use.italic = italic.match(args).hasMatch();
        uses->append(use);
    }
}
} // namespace

QStringList ProjectCheck::catalogueVariants(const QString &family)
{
    // A family the catalogue does not hold gives an empty list, which makes run fall back on the
    // style asked for.
    const Catalogue &catalogue = Catalogue::instance();
    const QString method = familyToMethodName(family);
    return catalogue.contains(method) ? catalogue.fontInfo(method).variantsOrEmpty() : QStringList();
}

ProjectCheck ProjectCheck::run(const QString &projectDir, const QString &release,
    const std::function<QStringList(const QString &family)> &variantsOf)
{
    ProjectCheck check;
    check.release = release;
    QList<Use> uses;
    const QDir project(projectDir);
    QStringList files;
    QDirIterator it(project.filePath(QStringLiteral("lib")), { QStringLiteral("*.dart") }, QDir::Files,
        QDirIterator::Subdirectories);
    while (it.hasNext())
        files.append(it.next());
    // Sorted so that the findings come in the same order whatever order the directory is walked
    // in.
    files.sort();
    for (const QString &path : std::as_const(files))
        readUses(path, project.relativeFilePath(path), &uses, &check.runtimeFetchingOff);
    check.uses = int(uses.size());
    QStringList bundled;
    // The project's font assets are needed only when fetching is off. "Lato-Bold.ttf" is kept as
    // "Lato-Bold", to be compared with a file stem.
    if (check.runtimeFetchingOff) {
        for (const QString &file : FlutterProject::assetFontFiles(projectDir))
            bundled.append(QFileInfo(file).completeBaseName());
    }
    for (const Use &use : std::as_const(uses)) {
        if (use.family.isEmpty()) {
            check.findings.append({ use.file, use.line,
                QStringLiteral("%1 names no family any google_fonts release has").arg(use.call) });
            continue;
        }
        // An absent family gets this one finding and no second one about its file. The arguments
        // go into the text in one pass, so a percent sign in a name taken from the Dart code is
        // not expanded again.
        if (const QString note = absenceNote(use.family, release); !note.isEmpty()) {
            check.findings.append(
                { use.file, use.line, QStringLiteral("%1: %2 is %3").arg(use.call, use.family, note) });
            continue;
        }
        if (!check.runtimeFetchingOff || !use.styleKnown)
            continue;
        // The file the package looks for: the face its rule picks among the family's variants.
        const QString asked = FlutterBundler::variantFor(use.weight, use.italic);
        const QString drawn = packageClosestVariant(variantsOf(use.family), use.weight, use.italic);
        // With no known variants to choose from, the style asked for names the file.
        const QString stem = flutterFontFileStem(use.family, drawn.isEmpty() ? asked : drawn);
        // Compared by ending, so an asset with a prefix before the stem still counts. With no
        // bundled fonts this is false for each use that gets here.
        const bool found = std::any_of(
            bundled.cbegin(), bundled.cend(), [&](const QString &s) { return s.endsWith(stem); });
        if (!found)
            check.findings.append({ use.file, use.line,
                QStringLiteral(
                    "%1 %2: no bundled %3 file, and allowRuntimeFetching is false: it throws at run time")
                    .arg(use.call, asked, stem) });
    }
    return check;
}
