#pragma once

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

#include <optional>

// One family of the generated catalogue, before it is written out.
struct CatalogueEntry
{
    QString name;
    QString method;
    QString url;
    std::optional<qint64> popularity;
    QString license; // empty: unknown, the key is left out
    QString category;
    QStringList coverage;
    std::optional<QStringList> designers; // absent: the data credits nobody
    QStringList pairings;
    bool pairingsFromData = false;
    QStringList variants;
    QList<QPair<QString, QString>> files; // variant -> path on fonts.gstatic.com (or absolute URL)
};

// What a run found worth telling whoever regenerates the catalogue.
struct CatalogueReport
{
    int families = 0;
    QStringList withoutPopularity;
    QStringList withoutDesigners;
    QStringList withoutLicense;
    QStringList withoutFiles;
    QStringList foreignFileUrls; // file URLs not on fonts.gstatic.com, kept absolute
    int pairingsFromData = 0;
    int pairingsSuggested = 0;
    QStringList withoutSuggestions;
    QStringList duplicateMethods;
};

// Turns the gathered Google Fonts data (families.json, pairings.json) into the files the
// program ships. Every output is a pure function of the two inputs, so a re-run is byte-identical.
class CatalogueGenerator
{
public:
    static constexpr int designerCount = 208;
    static constexpr int suggestedPairings = 8;
    static constexpr int firstFiles = 60; // a maximised full-HD window's first cards

    // False with `error` set when the data cannot be read or holds something unexpected.
    bool load(const QByteArray &familiesJson, const QByteArray &pairingsJson, QString *error);

    const QList<CatalogueEntry> &entries() const { return m_entries; }
    const CatalogueReport &report() const { return m_report; }

    QByteArray fontListJson() const;
    QByteArray fontFilesJson() const;
    // The file a card asks for (the regular style) of the first `count` families that have
    // files, in catalogue order: what the program downloads before its first cards exist.
    QByteArray firstFilesJson(int count = firstFiles) const;
    // The designers credited on the most families, ties by name, then sorted by name.
    QStringList topDesigners(int count = designerCount) const;
    QByteArray designerListSource() const;
    QByteArray thirdPartyNotices() const;
    // The notices file to write: `generated`, then whatever the file `existing` holds below its
    // keptMarker line (the notices of what the program ships besides the catalogue), and the
    // marker, so that a rerun keeps them.
    static QByteArray withKeptNotices(const QByteArray &generated, const QByteArray &existing);
    static constexpr char keptMarker[]
        = "<!-- Written by hand below this line; scripts/gen-catalogue keeps it. -->\n";

    // The contrasting categories a family's suggested partners come from.
    static QStringList partnerCategories(const QString &category);
    // The script a family is made for: its first subset that is not one of the
    // Latin/Cyrillic/Greek companions almost every family carries.
    static QString primaryScript(const QStringList &subsets);
    static QString specimenUrl(const QString &family);

private:
    void applyPairings(const QList<QPair<QString, QString>> &dataPairs);

    QList<CatalogueEntry> m_entries;
    CatalogueReport m_report;
    QString m_familiesSource;
    QString m_pairingsSource;
    QString m_pairingsLicense;
};
