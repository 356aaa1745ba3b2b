// The rules applied here (order, licence, category, pairings) are described at the top
// of gen_catalogue.cpp and in the README's "Catalogue" section.
#include "catalogue_generator.h"
#include "generated_text.h"

#include "platform/font_variant_match.h"

#include "util/method_name.h"

#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonParseError>
#include <QMap>
#include <QSet>
#include <QUrl>

#include <algorithm>

using GeneratedText::cppString;
using GeneratedText::jsonString;
using GeneratedText::jsonStringArray;

namespace {

const QString gstaticHost = QStringLiteral("https://fonts.gstatic.com");

bool parseObject(const QByteArray &text, const char *what, QJsonObject *object, QString *error)
{
    QJsonParseError parseError;
    const QJsonDocument doc = QJsonDocument::fromJson(text, &parseError);
    if (parseError.error != QJsonParseError::NoError || !doc.isObject()) {
        *error = QStringLiteral("%1: not a JSON object (%2 at offset %3)")
                     .arg(QLatin1String(what), parseError.errorString())
                     .arg(parseError.offset);
        return false;
    }
    *object = doc.object();
    return true;
}

// Empty when the value is missing; an error when it is there but not a list of strings.
bool stringList(const QJsonValue &value, QStringList *out)
{
    out->clear();
    if (value.isUndefined() || value.isNull())
        return true;
    if (!value.isArray())
        return false;
    for (const QJsonValue &item : value.toArray()) {
        if (!item.isString())
            return false;
        out->append(item.toString());
    }
    return true;
}

// Code-unit order: the same on every machine and locale.
bool byName(const CatalogueEntry &a, const CatalogueEntry &b)
{
    return QString::compare(a.name, b.name, Qt::CaseSensitive) < 0;
}

} // namespace

QStringList CatalogueGenerator::partnerCategories(const QString &category)
{
    const QString sans = QStringLiteral("Sans Serif");
    const QString serif = QStringLiteral("Serif");
    if (category == sans)
        return { serif };
    if (category == serif || category == QLatin1String("Monospace"))
        return { sans };
    // Display and handwriting faces are for titles: a plain text face carries the body.
    return { sans, serif };
}

QString CatalogueGenerator::primaryScript(const QStringList &subsets)
{
    // Nearly every family carries Latin, and pan-European ones Cyrillic and Greek too, so those
    // say little. A single other script names the family's purpose (Noto Sans JP: japanese),
    // unless the family also has both Cyrillic and Greek: then it is a Latin face that covers
    // one more script (Open Sans: hebrew). Several other scripts mean a pan-script family.
    // A Chinese, Japanese or Korean subset always leads: no Latin face adds one in passing.
    static const QSet<QString> companions { QStringLiteral("latin"), QStringLiteral("latin-ext"),
        QStringLiteral("cyrillic"), QStringLiteral("cyrillic-ext"), QStringLiteral("greek"),
        QStringLiteral("greek-ext"), QStringLiteral("vietnamese"), QStringLiteral("math"),
        QStringLiteral("symbols"), QStringLiteral("symbols2"), QStringLiteral("menu") };
    QStringList others;
    for (const QString &subset : subsets) {
        if (!companions.contains(subset))
            others.append(subset);
    }
    for (const QString &script : std::as_const(others)) {
        if (script.startsWith(QLatin1String("chinese-")) || script == QLatin1String("japanese")
            || script == QLatin1String("korean"))
            return script;
    }
    const bool latin = subsets.contains(QLatin1String("latin"));
    const bool european
        = subsets.contains(QLatin1String("cyrillic")) && subsets.contains(QLatin1String("greek"));
    if (others.size() == 1 && !(latin && european))
        return others.first();
    if (others.size() > 1 && !latin)
        return others.first();
    if (latin || subsets.isEmpty())
        return QStringLiteral("latin");
    return subsets.first();
}

QString CatalogueGenerator::specimenUrl(const QString &family)
{
    QString path = QString::fromLatin1(QUrl::toPercentEncoding(family, " "));
    path.replace(QLatin1Char(' '), QLatin1Char('+'));
    return QStringLiteral("https://fonts.google.com/specimen/") + path;
}

bool CatalogueGenerator::load(const QByteArray &familiesJson, const QByteArray &pairingsJson, QString *error)
{
    m_entries.clear();
    m_report = {};

    static const QHash<QString, QString> categories {
        { QStringLiteral("sans-serif"), QStringLiteral("Sans Serif") },
        { QStringLiteral("serif"), QStringLiteral("Serif") },
        { QStringLiteral("display"), QStringLiteral("Display") },
        { QStringLiteral("handwriting"), QStringLiteral("Handwriting") },
        { QStringLiteral("monospace"), QStringLiteral("Monospace") },
    };
    static const QSet<QString> licenses { QStringLiteral("ofl"), QStringLiteral("apache2"),
        QStringLiteral("ufl") };

    QJsonObject root;
    if (!parseObject(familiesJson, "families.json", &root, error))
        return false;
    m_familiesSource = root.value(QLatin1String("source")).toString();
    if (!root.value(QLatin1String("families")).isArray()) {
        *error = QStringLiteral("families.json: no \"families\" array");
        return false;
    }
    const QJsonArray families = root.value(QLatin1String("families")).toArray();
    QSet<QString> seen;
    for (qsizetype i = 0; i < families.size(); ++i) {
        const QJsonObject family = families.at(i).toObject();
        const auto fail = [&](const QString &what) {
            *error = QStringLiteral("families.json: family %1 (%2): %3")
                         .arg(i)
                         .arg(family.value(QLatin1String("family")).toString(), what);
            return false;
        };
        CatalogueEntry entry;
        entry.name = family.value(QLatin1String("family")).toString();
        if (entry.name.isEmpty())
            return fail(QStringLiteral("no \"family\" name"));
        if (seen.contains(entry.name))
            return fail(QStringLiteral("listed twice"));
        seen.insert(entry.name);
        entry.method = familyToMethodName(entry.name);
        entry.url = specimenUrl(entry.name);

        const QJsonValue popularity = family.value(QLatin1String("popularity"));
        if (popularity.isDouble()) {
            const double value = popularity.toDouble();
            if (value != double(qint64(value)))
                return fail(QStringLiteral("\"popularity\" is not a whole number"));
            entry.popularity = qint64(value);
        } else if (!popularity.isUndefined() && !popularity.isNull()) {
            return fail(QStringLiteral("\"popularity\" is not a number"));
        }

        entry.license = family.value(QLatin1String("license")).toString();
        if (!entry.license.isEmpty() && !licenses.contains(entry.license))
            return fail(QStringLiteral("unknown licence \"%1\"").arg(entry.license));

        const QString category = family.value(QLatin1String("category")).toString();
        entry.category = categories.value(category);
        if (entry.category.isEmpty())
            return fail(QStringLiteral("unknown category \"%1\"").arg(category));

        if (!stringList(family.value(QLatin1String("subsets")), &entry.coverage))
            return fail(QStringLiteral("\"subsets\" is not a list of strings"));
        if (!stringList(family.value(QLatin1String("variants")), &entry.variants))
            return fail(QStringLiteral("\"variants\" is not a list of strings"));
        QStringList designers;
        if (!stringList(family.value(QLatin1String("designers")), &designers))
            return fail(QStringLiteral("\"designers\" is not a list of strings"));
        designers.removeAll(QString());
        if (!designers.isEmpty())
            entry.designers = designers;

        const QJsonObject files = family.value(QLatin1String("files")).toObject();
        // The manifest follows the variant order of the data, not the object's sorted keys.
        for (const QString &variant : std::as_const(entry.variants)) {
            const QString url = files.value(variant).toString();
            if (url.isEmpty())
                continue;
            if (url.startsWith(gstaticHost + QLatin1Char('/'))) {
                entry.files.append({ variant, url.mid(gstaticHost.size()) });
            } else {
                entry.files.append({ variant, url });
                m_report.foreignFileUrls.append(url);
            }
        }
        for (auto it = files.begin(); it != files.end(); ++it) {
            if (!entry.variants.contains(it.key()))
                return fail(QStringLiteral("file for unlisted variant \"%1\"").arg(it.key()));
        }
        m_entries.append(entry);
    }

    // Ranked families first (1 = most popular), then the unranked ones by name.
    std::stable_sort(
        m_entries.begin(), m_entries.end(), [](const CatalogueEntry &a, const CatalogueEntry &b) {
            if (a.popularity && b.popularity)
                return *a.popularity != *b.popularity ? *a.popularity < *b.popularity : byName(a, b);
            if (a.popularity || b.popularity)
                return bool(a.popularity);
            return byName(a, b);
        });

    QJsonObject pairingsRoot;
    if (!parseObject(pairingsJson, "pairings.json", &pairingsRoot, error))
        return false;
    m_pairingsSource = pairingsRoot.value(QLatin1String("source")).toString();
    m_pairingsLicense = pairingsRoot.value(QLatin1String("license")).toString();
    QList<QPair<QString, QString>> dataPairs;
    for (const QJsonValue &value : pairingsRoot.value(QLatin1String("pairings")).toArray()) {
        const QJsonObject pairing = value.toObject();
        dataPairs.append({ pairing.value(QLatin1String("heading")).toString(),
            pairing.value(QLatin1String("body")).toString() });
    }
    applyPairings(dataPairs);

    QSet<QString> methods;
    for (const CatalogueEntry &entry : std::as_const(m_entries)) {
        ++m_report.families;
        if (!entry.popularity)
            m_report.withoutPopularity.append(entry.name);
        if (!entry.designers)
            m_report.withoutDesigners.append(entry.name);
        if (entry.license.isEmpty())
            m_report.withoutLicense.append(entry.name);
        if (entry.files.isEmpty())
            m_report.withoutFiles.append(entry.name);
        if (methods.contains(entry.method))
            m_report.duplicateMethods.append(entry.method);
        methods.insert(entry.method);
        if (entry.pairingsFromData)
            ++m_report.pairingsFromData;
        else if (entry.pairings.isEmpty())
            m_report.withoutSuggestions.append(entry.name);
        else
            ++m_report.pairingsSuggested;
    }
    return true;
}

void CatalogueGenerator::applyPairings(const QList<QPair<QString, QString>> &dataPairs)
{
    QHash<QString, qsizetype> byFamily;
    for (qsizetype i = 0; i < m_entries.size(); ++i)
        byFamily.insert(m_entries.at(i).name, i);

    // Curated two-family pairings: each side lists the other, in file order. A pairing of a
    // family with itself, or with a family outside the catalogue, suggests no partner.
    for (const auto &[heading, body] : dataPairs) {
        if (heading == body || !byFamily.contains(heading) || !byFamily.contains(body))
            continue;
        for (const auto &[self, partner] : { qMakePair(heading, body), qMakePair(body, heading) }) {
            CatalogueEntry &entry = m_entries[byFamily.value(self)];
            entry.pairingsFromData = true;
            if (!entry.pairings.contains(partner))
                entry.pairings.append(partner);
        }
    }

    // Everyone else: the most popular ranked families of a contrasting category made for the
    // same script. m_entries is already in popularity order, so a walk finds them in rank order.
    QHash<QString, QString> scripts;
    for (const CatalogueEntry &entry : std::as_const(m_entries))
        scripts.insert(entry.name, primaryScript(entry.coverage));
    const auto suggest = [this, &scripts](CatalogueEntry &entry, const QString &script) {
        const QStringList wanted = partnerCategories(entry.category);
        for (const CatalogueEntry &candidate : std::as_const(m_entries)) {
            if (entry.pairings.size() >= suggestedPairings || !candidate.popularity)
                break;
            if (candidate.name != entry.name && wanted.contains(candidate.category)
                && scripts.value(candidate.name) == script)
                entry.pairings.append(candidate.name);
        }
    };
    for (CatalogueEntry &entry : m_entries) {
        if (entry.pairingsFromData)
            continue;
        suggest(entry, scripts.value(entry.name));
        // A script with no partner of the other kind (many Noto families): the sample texts
        // are Latin, so a family that also covers Latin is paired with Latin faces.
        if (entry.pairings.isEmpty() && entry.coverage.contains(QLatin1String("latin")))
            suggest(entry, QStringLiteral("latin"));
    }
}

QByteArray CatalogueGenerator::fontListJson() const
{
    QByteArray out = "{\"items\":[\n";
    for (qsizetype i = 0; i < m_entries.size(); ++i) {
        const CatalogueEntry &e = m_entries.at(i);
        out += "{\"name\":" + jsonString(e.name);
        out += ",\"method\":" + jsonString(e.method);
        out += ",\"url\":" + jsonString(e.url);
        if (e.popularity)
            out += ",\"popularity\":" + QByteArray::number(*e.popularity);
        if (!e.license.isEmpty())
            out += ",\"license\":" + jsonString(e.license);
        out += ",\"category\":" + jsonString(e.category);
        out += ",\"coverage\":" + jsonStringArray(e.coverage);
        if (e.designers)
            out += ",\"designers\":" + jsonStringArray(*e.designers);
        out += ",\"pairings\":" + jsonStringArray(e.pairings);
        out += ",\"variants\":" + jsonStringArray(e.variants);
        out += i + 1 < m_entries.size() ? "},\n" : "}\n";
    }
    return out + "]}\n";
}

QByteArray CatalogueGenerator::fontFilesJson() const
{
    QList<CatalogueEntry> sorted = m_entries;
    std::sort(sorted.begin(), sorted.end(), byName);
    QByteArray out = "{\"base\":" + jsonString(gstaticHost) + ",\"families\":{\n";
    for (qsizetype i = 0; i < sorted.size(); ++i) {
        const CatalogueEntry &e = sorted.at(i);
        out += jsonString(e.name) + ":{";
        for (qsizetype f = 0; f < e.files.size(); ++f) {
            if (f)
                out += ',';
            out += jsonString(e.files.at(f).first) + ':' + jsonString(e.files.at(f).second);
        }
        out += i + 1 < sorted.size() ? "},\n" : "}\n";
    }
    return out + "}}\n";
}

QByteArray CatalogueGenerator::firstFilesJson(int count) const
{
    QByteArray out = "{\"base\":" + jsonString(gstaticHost) + ",\"files\":[\n";
    int written = 0;
    for (const CatalogueEntry &e : m_entries) {
        if (written == count)
            break;
        QStringList variants;
        for (const auto &file : e.files)
            variants.append(file.first);
        const QString variant = matchFontVariant(variants, 400, false);
        if (variant.isEmpty())
            continue;
        const auto file = std::find_if(
            e.files.cbegin(), e.files.cend(), [&variant](const auto &f) { return f.first == variant; });
        out += written++ ? ",\n" : "";
        out += "{\"family\":" + jsonString(e.name) + ",\"variant\":" + jsonString(variant)
            + ",\"path\":" + jsonString(file->second) + '}';
    }
    return out + "\n]}\n";
}

QStringList CatalogueGenerator::topDesigners(int count) const
{
    QMap<QString, int> credits;
    for (const CatalogueEntry &entry : m_entries) {
        const QStringList designers = entry.designers.value_or(QStringList());
        for (const QString &name : QSet<QString>(designers.cbegin(), designers.cend()))
            ++credits[name];
    }
    QList<QPair<QString, int>> ranked;
    for (auto it = credits.cbegin(); it != credits.cend(); ++it)
        ranked.append({ it.key(), it.value() });
    std::sort(ranked.begin(), ranked.end(), [](const auto &a, const auto &b) {
        return a.second != b.second ? a.second > b.second : QString::compare(a.first, b.first) < 0;
    });
    QStringList names;
    for (qsizetype i = 0; i < ranked.size() && i < count; ++i)
        names.append(ranked.at(i).first);
    std::sort(
        names.begin(), names.end(), [](const QString &a, const QString &b) { return a.compare(b) < 0; });
    return names;
}

QByteArray CatalogueGenerator::designerListSource() const
{
    QByteArray out = "// Generated by tools/gen_catalogue (scripts/gen-catalogue) from the designers of the\n"
                     "// shipped catalogue: the "
        + QByteArray::number(designerCount)
        + " credited on the most families, ties by name. Do not edit by hand.\n"
          "#include \"model/vocabularies.h\"\n"
          "\n"
          "const QStringList &designerList()\n"
          "{\n"
          "    static const QStringList list {\n";
    for (const QString &name : topDesigners())
        out += "        " + cppString(name) + ",\n";
    return out
        + "    };\n"
          "    return list;\n"
          "}\n";
}

QByteArray CatalogueGenerator::withKeptNotices(const QByteArray &generated, const QByteArray &existing)
{
    const qsizetype marker = existing.indexOf(keptMarker);
    const QByteArray kept = marker < 0 ? QByteArray() : existing.mid(marker + qstrlen(keptMarker));
    return generated + '\n' + keptMarker + kept;
}

QByteArray CatalogueGenerator::thirdPartyNotices() const
{
    const QByteArray mit
        = "> Permission is hereby granted, free of charge, to any person obtaining a copy of this software "
          "and\n"
          "> associated documentation files (the \"Software\"), to deal in the Software without "
          "restriction,\n"
          "> including without limitation the rights to use, copy, modify, merge, publish, distribute,\n"
          "> sublicense, and/or sell copies of the Software, and to permit persons to whom the Software is\n"
          "> furnished to do so, subject to the following conditions:\n"
          ">\n"
          "> The above copyright notice and this permission notice shall be included in all copies or\n"
          "> substantial portions of the Software.\n"
          ">\n"
          "> THE SOFTWARE IS PROVIDED \"AS IS\", WITHOUT WARRANTY OF ANY KIND, EXPRESS OR IMPLIED, "
          "INCLUDING\n"
          "> BUT NOT LIMITED TO THE WARRANTIES OF MERCHANTABILITY, FITNESS FOR A PARTICULAR PURPOSE AND\n"
          "> NONINFRINGEMENT. IN NO EVENT SHALL THE AUTHORS OR COPYRIGHT HOLDERS BE LIABLE FOR ANY CLAIM,\n"
          "> DAMAGES OR OTHER LIABILITY, WHETHER IN AN ACTION OF CONTRACT, TORT OR OTHERWISE, ARISING FROM,\n"
          "> OUT OF OR IN CONNECTION WITH THE SOFTWARE OR THE USE OR OTHER DEALINGS IN THE SOFTWARE.\n";
    QByteArray out
        = "# Third-party notices\n"
          "\n"
          "`fontlist.json`, `fontfiles.json` and `fontfacts.json` in this folder are generated by\n"
          "`tools/gen_catalogue`\n"
          "(run `scripts/gen-catalogue`) from Google Fonts family data gathered from the MIT-licensed\n"
          "sources below. The fonts themselves are not part of this program: they are fetched from the\n"
          "Google Fonts service at run time under their own licences (the `license` of each entry).\n"
          "\n"
          "## google-font-metadata\n"
          "\n"
          "npm package `google-font-metadata` 6.0.8. Taken from it: the family names, categories,\n"
          "variants and subsets (`data/api-response.json`, a Google Fonts Developer API snapshot), most\n"
          "licence codes (`data/licenses.json`), the font file addresses of `fontfiles.json` and the\n"
          "Unicode ranges of `fontfacts.json` (`data/google-fonts-v2.json`) and its variation axes\n"
          "(`data/variable.json`).\n"
          "\n"
          "> MIT License\n"
          ">\n"
          "> Copyright (c) 2020 Lotus\n"
          ">\n"
        + mit
        + "\n"
          "## ui-ux-pro-max-skill\n"
          "\n"
          "`nextlevelbuilder/ui-ux-pro-max-skill`, `src/ui-ux-pro-max/data/google-fonts.csv` (commit\n"
          "56a1e8f) and `src/ui-ux-pro-max/data/typography.csv` (commit 2aec7af). Taken from it: the\n"
          "designers, popularity and trending ranks and dates added of the families (as published on\n"
          "the Google Fonts site) and\n"
          "the curated heading + body pairings used for the `pairings` of the families they name.\n"
          "\n"
          "> MIT License\n"
          ">\n"
          "> Copyright (c) 2024 Next Level Builder\n"
          ">\n"
        + mit
        + "\n"
          "## Other data\n"
          "\n"
          "Licence codes of 38 families missing from `licenses.json`, and corrections of 3, were read\n"
          "from the `METADATA.pb` files of the google/fonts repository. The data set also holds file\n"
          "addresses from the MIT-licensed npm package `@expo-google-fonts/font-directory`; they are not\n"
          "used. `method`, `url` and the pairings of families outside the curated set are computed by\n"
          "the generator (see the README, section Catalogue).\n";
    if (!m_familiesSource.isEmpty() || !m_pairingsSource.isEmpty()) {
        out += "\n## Provenance as recorded in the data\n\n";
        if (!m_familiesSource.isEmpty())
            out += "- Families: " + m_familiesSource.toUtf8() + "\n";
        if (!m_pairingsSource.isEmpty())
            out += "- Pairings: " + m_pairingsSource.toUtf8() + "\n";
        if (!m_pairingsLicense.isEmpty())
            out += "- Pairings licence: " + m_pairingsLicense.toUtf8() + "\n";
    }
    return out;
}
