/*
 * Builds a set of fonts that can be told apart and serves them over loopback. The constructor
 * loads the source files and makes up the family names; start() then renames a source for each
 * family, registers the copies as routes and writes a manifest of their paths. A family's position
 * in the name list picks its source, its method name and its popularity.
 */
#include "distinct_fonts.h"

#include "platform/font_renamer.h"

#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>

DistinctFonts::DistinctFonts(int families)
    : m_count(families)
{
    const QDir dir(QStringLiteral(GLYPHWICK_TEST_DATA "/fonts/distinct"));
    // Sorting by name keeps the pairing of families and sources the same from run to run, whatever
    // order the file system lists them in.
    for (const QString &name :
        dir.entryList({ QStringLiteral("*.ttf"), QStringLiteral("*.otf") }, QDir::Files, QDir::Name)) {
        QFile f(dir.filePath(name));
        if (f.open(QIODevice::ReadOnly))
            m_sources.append({ name, f.readAll() });
    }
    for (int i = 1; i <= m_count; ++i)
        m_families.append(QStringLiteral("Distinct %1").arg(i, 3, 10, QLatin1Char('0')));
}

bool DistinctFonts::start()
{
    if (m_sources.isEmpty() || !m_dir.isValid() || !m_server.start())
        return false;
    QJsonObject families;
    for (const QString &family : std::as_const(m_families)) {
        const QByteArray renamed = renamedFont(sourceOf(family), family);
        if (renamed.isEmpty())
            return false;
        m_served.insert(urlPath(family), renamed);
        families.insert(family, QJsonObject { { QStringLiteral("regular"), urlPath(family) } });
    }
    // Besides the delay this registers the routes, so it comes after the loop has filled m_served.
    setDelay(0);
    const QJsonObject manifest { { QStringLiteral("base"), m_server.baseUrl().toString() },
        { QStringLiteral("families"), families } };
    QFile f(manifestPath());
    return f.open(QIODevice::WriteOnly) && f.write(QJsonDocument(manifest).toJson()) > 0;
}

void DistinctFonts::setDelay(int ms)
{
    for (auto it = m_served.cbegin(); it != m_served.cend(); ++it) {
        auto r = TestHttpServer::Response::ok(it.value(), "font/ttf");
        r.delayMs = ms;
        m_server.setRoute(it.key(), r);
    }
}

QList<FontInfo> DistinctFonts::catalogue() const
{
    QList<FontInfo> list;
    for (int i = 0; i < m_families.size(); ++i) {
        FontInfo info;
        info.name = m_families.at(i);
        info.method = QStringLiteral("distinct%1").arg(i + 1, 3, 10, QLatin1Char('0'));
        info.popularity = i + 1;
        info.license = QStringLiteral("ofl");
        info.category = QStringLiteral("Sans Serif");
        info.coverage = QStringList { QStringLiteral("latin") };
        info.designers = QStringList { QStringLiteral("Fixture") };
        info.variants = QStringList { QStringLiteral("regular") };
        list.append(info);
    }
    return list;
}

// "Distinct 007" becomes "/s/distinct007/v1/Distinct007-Regular.ttf".
QString DistinctFonts::urlPath(const QString &family) const
{
    QString compact = family;
    compact.remove(QLatin1Char(' '));
    return QStringLiteral("/s/%1/v1/%2-Regular.ttf").arg(compact.toLower(), compact);
}

QByteArray DistinctFonts::sourceOf(const QString &family) const
{
    // Sources are handed out in turn: with 12 of them, the 13th family has index 12 and 12 % 12 =
    // 0, the first source again. An unknown family gives an empty array.
    const qsizetype i = m_families.indexOf(family);
    return i < 0 || m_sources.isEmpty() ? QByteArray() : m_sources.at(i % m_sources.size()).data;
}

QString DistinctFonts::sourceNameOf(const QString &family) const
{
    const qsizetype i = m_families.indexOf(family);
    return i < 0 || m_sources.isEmpty() ? QString() : m_sources.at(i % m_sources.size()).name;
}
