#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

// What a Flutter project's Dart code asks of google_fonts that its release cannot give: each
// GoogleFonts.<method>( and GoogleFonts.getFont('...') in lib/**/*.dart whose family the
// release lacks, and, where the code sets allowRuntimeFetching = false, each used style whose
// file (as the package picks and names it) is not among the project's font assets.
struct ProjectFinding
{
    QString file; // relative to the project, e.g. "lib/main.dart"
    int line = 0;
    QString text; // what is wrong, one sentence
    QString toString() const { return QStringLiteral("%1:%2: %3").arg(file).arg(line).arg(text); }
};

struct ProjectCheck
{
    QString release; // the release the code was checked against
    int uses = 0; // GoogleFonts calls found
    bool runtimeFetchingOff = false;
    QList<ProjectFinding> findings;

    // `variantsOf` gives a family's catalogue variants (empty: unknown, the style asked for
    // is taken as the file the package looks for).
    static ProjectCheck run(const QString &projectDir, const QString &release,
        const std::function<QStringList(const QString &family)> &variantsOf);
    // The catalogue's variants of a family, by name (the catalogue must be loaded).
    static QStringList catalogueVariants(const QString &family);
};
