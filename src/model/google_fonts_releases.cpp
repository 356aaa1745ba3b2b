/*
 * Loads the release table from JSON and answers which families a given package release holds.
 * read() turns version texts into positions in m_versions, and presence() compares those positions
 * instead of parsing versions again. The releases therefore have to be read before the families,
 * and their order in the file has to be oldest first. releaseFor() maps a project's version to a
 * listed one, whose exact text presence() then looks up.
 */
#include "model/google_fonts_releases.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QVersionNumber>

namespace {
QString sourcePath = QStringLiteral(":/assets/google_fonts_versions.json");
}

void GoogleFontsReleases::setSourcePath(const QString &path)
{
    sourcePath = path;
}

const GoogleFontsReleases &GoogleFontsReleases::instance()
{
    // The table is read once, on the first call; a path set after that no longer changes it.
    static const GoogleFontsReleases table = read(sourcePath);
    return table;
}

GoogleFontsReleases GoogleFontsReleases::read(const QString &path)
{
    GoogleFontsReleases t;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return t;
    const QJsonObject root = QJsonDocument::fromJson(file.readAll()).object();
    for (const QJsonValue &r : root.value(QLatin1String("releases")).toArray())
        t.m_versions.append(r.toObject().value(QLatin1String("version")).toString());
    const QJsonObject families = root.value(QLatin1String("families")).toObject();
    for (auto it = families.constBegin(); it != families.constEnd(); ++it) {
        const QJsonObject o = it.value().toObject();
        Family f;
        f.method = o.value(QLatin1String("method")).toString();
        f.from = int(t.m_versions.indexOf(o.value(QLatin1String("from")).toString()));
        // A family whose first release is not in the list has no position to compare, so it is
        // left out of both maps.
        if (f.from < 0)
            continue;
        if (o.contains(QLatin1String("until")))
            f.until = int(t.m_versions.indexOf(o.value(QLatin1String("until")).toString()));
        f.axisOf = o.value(QLatin1String("axisOf")).toString();
        if (!f.method.isEmpty())
            t.m_byMethod.insert(f.method, it.key());
        t.m_families.insert(it.key(), f);
    }
    return t;
}

int GoogleFontsReleases::compareVersions(const QString &a, const QString &b)
{
    const int c = QVersionNumber::compare(QVersionNumber::fromString(a), QVersionNumber::fromString(b));
    return (c > 0) - (c < 0);
}

std::optional<QString> GoogleFontsReleases::releaseFor(const QString &version) const
{
    // "8.2.1+1" or "9.0.0-dev.1" are read by their numbers; a pre-release of a known number
    // is taken as that release.
    const QVersionNumber wanted = QVersionNumber::fromString(version.trimmed());
    // A lone number such as "9" is refused; at least major and minor are needed.
    if (wanted.isNull() || wanted.segmentCount() < 2)
        return std::nullopt;
    std::optional<QString> best;
    for (const QString &v : m_versions) {
        // The last match wins, which is the newest because the list runs oldest first: with 6.1.0,
        // 6.2.0 and 7.0.0 listed, "6.2.5" gives 6.2.0.
        if (QVersionNumber::compare(QVersionNumber::fromString(v), wanted) <= 0)
            best = v;
    }
    return best;
}

GoogleFontsReleases::Presence GoogleFontsReleases::presence(
    const QString &family, const QString &release) const
{
    Presence p;
    const auto it = m_families.constFind(family);
    const int at = int(m_versions.indexOf(release));
    if (it == m_families.cend())
        return p;
    p.addedIn = m_versions.value(it->from);
    if (it->until >= 0) {
        p.removedIn = m_versions.value(it->until);
        p.axisOf = it->axisOf;
    }
    // The range is half-open: from 3 and until 7 means present at positions 3 to 6. An unlisted
    // release has position -1 and is never present, though addedIn and removedIn are still filled.
    p.present = at >= it->from && (it->until < 0 || at < it->until);
    return p;
}

QString GoogleFontsReleases::familyOfMethod(const QString &method) const
{
    return m_byMethod.value(method);
}

QString GoogleFontsReleases::methodOf(const QString &family) const
{
    return m_families.value(family).method;
}
