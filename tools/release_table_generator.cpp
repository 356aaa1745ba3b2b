/*
 * Condenses family lists per release into one record per family, saying from which release until
 * which it was present. load() checks the input and collects the releases in file order, the
 * sorted union of their families and the method names. releaseTableJson() then scans the releases
 * for each family, so "first" and "after" mean positions in that order. load() adds to the members
 * without emptying them, so each object takes one input.
 */
#include "release_table_generator.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonParseError>
#include <QRegularExpression>
#include <QSet>

#include <algorithm>

namespace {
QByteArray jsonText(const QString &text)
{
    // QJsonDocument escapes a lone string the way a JSON reader expects.
    const QByteArray array = QJsonDocument(QJsonArray { text }).toJson(QJsonDocument::Compact);
    // The string is wrapped in an array to make a valid document, and the two brackets are cut off
    // again: ["Saira"] becomes "Saira".
    return array.mid(1, array.size() - 2);
}
} // namespace

QString ReleaseTableGenerator::widthParent(const QString &family)
{
    // The lazy first group leaves an optional Semi, Extra or Ultra to the suffix, so "Saira Semi
    // Condensed" gives "Saira" and not "Saira Semi".
    static const QRegularExpression width(
        QStringLiteral("^(.+?) (?:(?:Semi|Extra|Ultra) )?(?:Condensed|Expanded)$"));
    const QRegularExpressionMatch m = width.match(family);
    return m.hasMatch() ? m.captured(1) : QString();
}

bool ReleaseTableGenerator::load(const QByteArray &json, QString *error)
{
    QJsonParseError parseError;
    const QJsonObject root = QJsonDocument::fromJson(json, &parseError).object();
    if (parseError.error != QJsonParseError::NoError) {
        *error = QStringLiteral("families_by_version.json: ") + parseError.errorString();
        return false;
    }
    const QJsonArray sets = root.value(QLatin1String("familySets")).toArray();
    const QJsonArray versions = root.value(QLatin1String("versions")).toArray();
    if (sets.isEmpty() || versions.isEmpty()) {
        *error = QStringLiteral("families_by_version.json: no versions or family sets");
        return false;
    }
    QSet<QString> all;
    for (const QJsonValue &v : versions) {
        const QJsonObject o = v.toObject();
        // The default of -1 makes a missing or non-numeric index fail the range check below
        // instead of passing as set 0.
        const int set = o.value(QLatin1String("families")).toInt(-1);
        if (set < 0 || set >= sets.size() || o.value(QLatin1String("version")).toString().isEmpty()) {
            *error = QStringLiteral("families_by_version.json: a version without a known family set");
            return false;
        }
        Release r { o.value(QLatin1String("version")).toString(), o.value(QLatin1String("date")).toString(),
            {} };
        for (const QJsonValue &f : sets.at(set).toArray())
            r.families.append(f.toString());
        all.unite(QSet<QString>(r.families.cbegin(), r.families.cend()));
        m_releases.append(r);
    }
    m_allFamilies = QStringList(all.cbegin(), all.cend());
    // QSet has no stable order between runs; sorting is what keeps the output byte-identical.
    std::sort(m_allFamilies.begin(), m_allFamilies.end());
    const QJsonObject methods = root.value(QLatin1String("methods")).toObject();
    for (auto it = methods.constBegin(); it != methods.constEnd(); ++it)
        m_methods.insert(it.key(), it.value().toString());
    return true;
}

QByteArray ReleaseTableGenerator::releaseTableJson() const
{
    QByteArray out = "{\n\"releases\": [\n";
    for (qsizetype i = 0; i < m_releases.size(); ++i) {
        out += "  {\"version\": " + jsonText(m_releases.at(i).version) + ", \"date\": "
            + jsonText(m_releases.at(i).date) + '}' + (i + 1 < m_releases.size() ? ",\n" : "\n");
    }
    out += "],\n\"families\": {\n";
    // One set per release, at the same index as in m_releases, for quick lookups in the scans
    // below.
    QList<QSet<QString>> present;
    for (const Release &r : m_releases)
        present.append(QSet<QString>(r.families.cbegin(), r.families.cend()));
    for (qsizetype f = 0; f < m_allFamilies.size(); ++f) {
        const QString &name = m_allFamilies.at(f);
        qsizetype from = 0;
        // Needs no bounds check, because every name in m_allFamilies came from at least one
        // release.
        while (!present.at(from).contains(name))
            ++from;
        // Stops at the first gap: with four releases and a family in those at 1 and 2, from is 1
        // and until is 3. A family still in the last release ends with until equal to the size and
        // gets no "until" key.
        qsizetype until = from;
        while (until < present.size() && present.at(until).contains(name))
            ++until;
        out += "  " + jsonText(name) + ": {\"method\": " + jsonText(m_methods.value(name))
            + ", \"from\": " + jsonText(m_releases.at(from).version);
        if (until < present.size()) {
            out += ", \"until\": " + jsonText(m_releases.at(until).version);
            // Only a width family whose parent the removing release has became that parent's axis.
            const QString parent = widthParent(name);
            if (!parent.isEmpty() && present.at(until).contains(parent))
                out += ", \"axisOf\": " + jsonText(parent);
        }
        out += '}';
        out += f + 1 < m_allFamilies.size() ? ",\n" : "\n";
    }
    out += "}\n}\n";
    return out;
}
