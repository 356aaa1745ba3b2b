// Writes the shipped catalogue from the gathered Google Fonts data:
//   assets/fontlist.json        one entry per family, most popular first
//   assets/fontfiles.json       the web-font loader's manifest (variant -> font file)
//   assets/firstfiles.json      the files of the first screen, fetched before its cards exist
//   assets/THIRD_PARTY_NOTICES.md  the notices of the data's sources (what the file holds
//                                   below its hand-written marker stays)
//   src/model/designer_list.cpp     designerList(): the 208 designers credited on the most families
//   assets/fontfacts.json       per family: styles, variation axes, date added, trending rank
//                               and the Unicode ranges of its subsets (with --metadata)
//   assets/google_fonts_versions.json  which google_fonts release has which family (from
//                                      --google-fonts families_by_version.json)
// Run it through scripts/gen-catalogue; the same input always gives byte-identical files.
//
// Rules:
// - Order: by the data's popularity rank (1 = most popular); unranked families follow by name.
// - "method" is the program's own familyToMethodName(); "url" the specimen page, blanks as "+".
// - "license", "popularity" and "designers" are left out where the data has none (nothing is
//   made up); the run prints which families lack them.
// - "pairings": a family that takes part in a curated two-family heading + body pairing of
//   pairings.json lists its partners, deduplicated, in file order (pairings of a family with
//   itself and pairings naming fonts outside the catalogue are skipped). Every other family
//   gets up to 8 suggestions: ranked families of a contrasting category (Sans Serif -> Serif;
//   Serif and Monospace -> Sans Serif; Display and Handwriting -> Sans Serif or Serif) made for
//   the same primary script, most popular first, never the family itself. The primary script
//   is the family's first subset other than latin(-ext), cyrillic(-ext), greek(-ext),
//   vietnamese, math, symbols and menu, else "latin" (the data sorts subsets alphabetically,
//   so its first subset is often just "cyrillic").
#include "catalogue_generator.h"
#include "family_facts_generator.h"
#include "release_table_generator.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QSaveFile>
#include <QTextStream>

#include <cstdlib>

namespace {

bool readFile(const QString &path, QByteArray *data)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        qCritical("gen_catalogue: cannot read %s: %s", qPrintable(path), qPrintable(file.errorString()));
        return false;
    }
    *data = file.readAll();
    return true;
}

bool writeFile(const QString &path, const QByteArray &data)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(data) != data.size() || !file.commit()) {
        qCritical("gen_catalogue: cannot write %s: %s", qPrintable(path), qPrintable(file.errorString()));
        return false;
    }
    return true;
}

QString listed(const QStringList &names)
{
    return names.isEmpty() ? QStringLiteral("none") : names.join(QLatin1String(", "));
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QCommandLineParser parser;
    parser.setApplicationDescription(
        QStringLiteral("Generates the shipped font catalogue from Google Fonts data."));
    parser.addHelpOption();
    parser.addPositionalArgument(QStringLiteral("families"), QStringLiteral("families.json of the data set"));
    parser.addPositionalArgument(QStringLiteral("pairings"), QStringLiteral("pairings.json of the data set"));
    const QCommandLineOption outOption(QStringLiteral("out"),
        QStringLiteral("Source tree to write into (default: current folder)."), QStringLiteral("dir"),
        QStringLiteral("."));
    parser.addOption(outOption);
    const QCommandLineOption metadataOption(QStringLiteral("metadata"),
        QStringLiteral("The unpacked npm package google-font-metadata (its data/ folder is read)."),
        QStringLiteral("dir"));
    parser.addOption(metadataOption);
    const QCommandLineOption releasesOption(QStringLiteral("google-fonts"),
        QStringLiteral("families_by_version.json of the google_fonts package's releases; writes "
                       "assets/google_fonts_versions.json."),
        QStringLiteral("file"));
    parser.addOption(releasesOption);
    parser.process(app);
    if (parser.positionalArguments().size() != 2)
        parser.showHelp(EXIT_FAILURE);

    QByteArray families;
    QByteArray pairings;
    if (!readFile(parser.positionalArguments().at(0), &families)
        || !readFile(parser.positionalArguments().at(1), &pairings))
        return EXIT_FAILURE;

    CatalogueGenerator generator;
    QString error;
    if (!generator.load(families, pairings, &error)) {
        qCritical("gen_catalogue: %s", qPrintable(error));
        return EXIT_FAILURE;
    }

    const QDir out(parser.value(outOption));
    if (parser.isSet(releasesOption)) {
        QByteArray releases;
        ReleaseTableGenerator table;
        if (!readFile(parser.value(releasesOption), &releases))
            return EXIT_FAILURE;
        if (!table.load(releases, &error)) {
            qCritical("gen_catalogue: %s", qPrintable(error));
            return EXIT_FAILURE;
        }
        if (!writeFile(
                out.filePath(QStringLiteral("assets/google_fonts_versions.json")), table.releaseTableJson()))
            return EXIT_FAILURE;
    }
    const QString noticesPath = out.filePath(QStringLiteral("assets/THIRD_PARTY_NOTICES.md"));
    QByteArray notices;
    if (QFile::exists(noticesPath) && !readFile(noticesPath, &notices))
        return EXIT_FAILURE;
    if (!writeFile(out.filePath(QStringLiteral("assets/fontlist.json")), generator.fontListJson())
        || !writeFile(out.filePath(QStringLiteral("assets/fontfiles.json")), generator.fontFilesJson())
        || !writeFile(out.filePath(QStringLiteral("assets/firstfiles.json")), generator.firstFilesJson())
        || !writeFile(
            noticesPath, CatalogueGenerator::withKeptNotices(generator.thirdPartyNotices(), notices))
        || !writeFile(
            out.filePath(QStringLiteral("src/model/designer_list.cpp")), generator.designerListSource()))
        return EXIT_FAILURE;

    if (parser.isSet(metadataOption)) {
        const QDir metadata(parser.value(metadataOption));
        QByteArray variable;
        QByteArray googleFonts;
        if (!readFile(metadata.filePath(QStringLiteral("data/variable.json")), &variable)
            || !readFile(metadata.filePath(QStringLiteral("data/google-fonts-v2.json")), &googleFonts))
            return EXIT_FAILURE;
        FamilyFactsGenerator facts;
        if (!facts.load(families, variable, googleFonts, &error)) {
            qCritical("gen_catalogue: %s", qPrintable(error));
            return EXIT_FAILURE;
        }
        if (!writeFile(out.filePath(QStringLiteral("assets/fontfacts.json")), facts.factsJson()))
            return EXIT_FAILURE;
    }

    const CatalogueReport &r = generator.report();
    QTextStream report(stdout);
    report << "families: " << r.families << '\n'
           << "pairings from the curated set: " << r.pairingsFromData
           << ", suggested: " << r.pairingsSuggested << ", none found: " << r.withoutSuggestions.size()
           << " (" << listed(r.withoutSuggestions) << ")\n"
           << "without popularity: " << r.withoutPopularity.size() << " (" << listed(r.withoutPopularity)
           << ")\n"
           << "without licence: " << r.withoutLicense.size() << " (" << listed(r.withoutLicense) << ")\n"
           << "without designers: " << r.withoutDesigners.size() << " (" << listed(r.withoutDesigners)
           << ")\n"
           << "without font files: " << r.withoutFiles.size() << " (" << listed(r.withoutFiles) << ")\n"
           << "file URLs off fonts.gstatic.com: " << r.foreignFileUrls.size() << '\n'
           << "duplicate methods: " << r.duplicateMethods.size() << " (" << listed(r.duplicateMethods)
           << ")\n";
    return EXIT_SUCCESS;
}
