#pragma once

#include <QByteArray>
#include <QList>
#include <QMap>
#include <QPair>
#include <QString>
#include <QStringList>

#include <optional>

// One variation axis of a variable family, as the metadata gives it.
struct FactsAxis
{
    QString tag;
    double min = 0;
    double defaultValue = 0;
    double max = 0;
};

// What the filters and sorts know of one family beyond its catalogue entry.
struct FamilyFactsEntry
{
    QString name;
    int styles = 0;
    QList<FactsAxis> axes; // empty: a static family
    QString dateAdded; // "YYYY-MM-DD"; empty when unknown
    std::optional<int> trending; // 1 = trending most
    QList<int> rangeSets; // indexes into the shared table of subset ranges
};

// Turns families.json and the google-font-metadata package's variable.json and
// google-fonts-v2.json into assets/fontfacts.json. Subsets share their ranges across many
// families (the numbered CJK slices above all), so each distinct range text is written once
// and a family lists the ones its subsets use: the file then stays a few hundred kilobytes
// where the spelled-out unions would be several megabytes.
class FamilyFactsGenerator
{
public:
    bool load(const QByteArray &familiesJson, const QByteArray &variableJson,
        const QByteArray &googleFontsJson, QString *error);

    const QList<FamilyFactsEntry> &entries() const { return m_entries; }
    const QStringList &rangeSets() const { return m_rangeSets; }
    QByteArray factsJson() const;

    // "U+0000-00FF,U+0131" -> "0-ff,131": ranges sorted, merged where they touch.
    static std::optional<QString> compactRanges(const QString &cssRanges);

private:
    QList<FamilyFactsEntry> m_entries;
    QStringList m_rangeSets;
};
