/*
 * Gives the font loader a head start along two paths. One hands it a background read that returns
 * a map of cached files to their bytes; the other walks a list file and passes it downloads to
 * begin. Both build a file's URL with FontManifest::fileUrl and look that URL up in the disk
 * cache, so the base must be chosen the same way in both or the lookups miss.
 */
#include "app/first_screen_fonts.h"

#include "platform/font_file_cache.h"
#include "platform/font_manifest.h"
#include "platform/font_variant_match.h"
#include "platform/web_font_loader.h"
#include "util/background_reads.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <utility>

void FirstScreenFonts::readCacheAhead(WebFontLoader &loader, std::function<QStringList()> firstFamilies)
{
    // An empty std::function throws when called, and here that would happen on the other thread,
    // so it is turned away first.
    if (loader.readingCacheAhead() || !firstFamilies)
        return;
    loader.useCacheReadAhead(BackgroundReads::run(
        [manifest = loader.manifestAhead(), explicitBase = loader.explicitFontBase(),
            cache = loader.fileCache(), shipped = loader.shippedFamilies(), firstFamilies] {
            QHash<QString, QByteArray> read;
            const FontManifest &m = manifest.get();
            const QUrl base = m.resolvedBase(explicitBase);
            for (const QString &family : firstFamilies()) {
                if (shipped.contains(family))
                    continue;
                // What a card asks for: the regular weight, upright.
                const QString path = m.pathOf(family, matchFontVariant(m.variantsOf(family), 400, false));
                if (path.isEmpty())
                    continue;
                const QUrl url = FontManifest::fileUrl(base, path);
                // Files with no bytes stay out of the map, so an entry means real data. The key is
                // the cache's file name, not the URL.
                if (QByteArray bytes = cache.read(url); !bytes.isEmpty())
                    read.insert(cache.fileOf(url), std::move(bytes));
            }
            return read;
        }));
}

void FirstScreenFonts::fetchAhead(WebFontLoader &loader, int cards, const QString &listPath)
{
    if (!loader.networkEnabled())
        return;
    QFile file(listPath);
    if (!file.open(QIODevice::ReadOnly))
        return;
    // Unreadable JSON gives an empty object, hence no entries and an empty fetch.
    const QJsonObject list = QJsonDocument::fromJson(file.readAll()).object();
    // The manifest is still being read: the list carries the same base.
    const QUrl base = loader.explicitFontBase().isEmpty() ? QUrl(list.value(QLatin1String("base")).toString())
                                                          : loader.explicitFontBase();
    const FontFileCache cache = loader.fileCache();
    const QJsonArray entries = list.value(QLatin1String("files")).toArray();
    QList<WebFontLoader::AheadFile> files;
    // Skipped entries still count towards `cards`: with 8 cards and 3 of the first 8 files cached,
    // 5 are fetched, not 8.
    for (qsizetype i = 0; i < std::min<qsizetype>(cards, entries.size()); ++i) {
        const QJsonObject f = entries.at(i).toObject();
        const QString family = f.value(QLatin1String("family")).toString();
        const QString variant = f.value(QLatin1String("variant")).toString();
        const QUrl url = FontManifest::fileUrl(base, f.value(QLatin1String("path")).toString());
        if (WebFontLoader::isShippedFile(family, variant) || cache.contains(url))
            continue;
        files.append({ family, variant, url });
    }
    loader.fetchAhead(files);
}
