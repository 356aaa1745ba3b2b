/*
 * Turns a JSON manifest into flat lookup tables and answers from them which path and address a
 * font file has. read() fills the tables in one pass: the family map points at a run of file
 * entries, and each entry at a slice of one path buffer. pathOf() and variantsOf() walk such a
 * run, while resolvedBase() and fileUrl() make the address.
 */
#include "platform/font_manifest.h"

#include "platform/log.h"
#include "util/file_bytes.h"

#include <QFile>

#include <simdjson.h>

#include <string_view>
#include <unordered_map>

FontManifest FontManifest::read(const QString &path)
{
    FontManifest m;
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) {
        qCDebug(lcPlatform).noquote() << "font manifest unreadable:" << path;
        return m;
    }
    const QByteArray bytes = fileBytes(f);
    simdjson::dom::parser parser;
    simdjson::dom::object root;
    // get() returns an error code, so a true result here and below means failure.
    if (parser.parse(bytes.constData(), size_t(bytes.size())).get(root))
        return m;
    std::string_view base;
    if (!root["base"].get(base))
        m.m_base = QUrl(QString::fromUtf8(base.data(), qsizetype(base.size())));
    simdjson::dom::object families;
    if (root["families"].get(families))
        return m;
    // The keys are views into the parser's memory, so this map must not outlive `parser`. Its
    // values let all entries of one style share a single string.
    std::unordered_map<std::string_view, QString> variantNames;
    m.m_families.reserve(qsizetype(families.size()));
    m.m_paths.reserve(bytes.size() / 2);
    for (const simdjson::dom::key_value_pair family : families) {
        const qsizetype first = m.m_files.size();
        simdjson::dom::object variants;
        if (!family.value.get(variants)) {
            for (const simdjson::dom::key_value_pair variant : variants) {
                auto name = variantNames.find(variant.key);
                if (name == variantNames.end()) {
                    const QString text = QString::fromUtf8(variant.key.data(), qsizetype(variant.key.size()));
                    name = variantNames.emplace(variant.key, text).first;
                }
                std::string_view filePath;
                if (variant.value.get(filePath))
                    filePath = {};
                // The start is the buffer's length before the append: two paths of 6 and 8 bytes
                // start at 0 and 6.
                m.m_files.append({ name->second, m.m_paths.size(), qsizetype(filePath.size()) });
                m.m_paths.append(filePath.data(), qsizetype(filePath.size()));
            }
        }
        // A repeated family replaces the earlier run, whose entries stay in `m_files`
        // unreferenced. A family that is not an object gets a count of 0, so contains() still
        // finds it.
        m.m_families.insert(QString::fromUtf8(family.key.data(), qsizetype(family.key.size())),
            { first, m.m_files.size() - first });
    }
    return m;
}

QString FontManifest::pathOf(const QString &family, const QString &variant) const
{
    const auto it = m_families.constFind(family);
    if (it == m_families.cend())
        return {};
    // From the end: the last of a repeated style counts.
    for (qsizetype i = it->first + it->second - 1; i >= it->first; --i) {
        // An empty path in the last match is returned as it is, with no fallback to an earlier
        // entry.
        const File &file = m_files.at(i);
        if (file.variant == variant)
            return QString::fromUtf8(m_paths.constData() + file.pathStart, file.pathLength);
    }
    return {};
}

QStringList FontManifest::variantsOf(const QString &family) const
{
    QStringList list;
    if (const auto it = m_families.constFind(family); it != m_families.cend()) {
        for (qsizetype i = it->first; i < it->first + it->second; ++i) {
            if (!list.contains(m_files.at(i).variant))
                list.append(m_files.at(i).variant);
        }
    }
    return list;
}

QUrl FontManifest::resolvedBase(const QUrl &explicitBase) const
{
    if (!explicitBase.isEmpty())
        return explicitBase;
    return m_base.isEmpty() ? QUrl(QStringLiteral("https://fonts.gstatic.com")) : m_base;
}

QUrl FontManifest::fileUrl(const QUrl &base, const QString &path)
{
    QString text = base.toString();
    if (text.endsWith(QLatin1Char('/')))
        text.chop(1);
    // No slash is added, so `path` has to begin with one.
    return QUrl(text + path);
}
