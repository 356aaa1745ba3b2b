// The font manifest reader on arbitrary bytes: whatever the file holds, lookups answer.
#include "platform/font_manifest.h"

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>

#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static int argc = 1;
    static char arg0[] = "fuzz";
    static char *argv[] = { arg0, nullptr };
    static QCoreApplication app(argc, argv);
    // One folder serves the whole process, so each input overwrites the same fontfiles.json
    // instead of leaving a new folder behind.
    static QTemporaryDir dir;
    Q_UNUSED(app)

    const QString path = dir.filePath(QStringLiteral("fontfiles.json"));
    QFile f(path);
    // Truncate matters because the path is reused: a 10-byte input after a 500-byte one would
    // otherwise keep 490 old bytes at its end.
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return 0;
    f.write(reinterpret_cast<const char *>(data), qint64(size));
    // Closing flushes the buffered bytes, so the read below sees the complete input.
    f.close();

    const FontManifest manifest = FontManifest::read(path);
    manifest.contains(QStringLiteral("Lato"));
    manifest.contains(QString());
    for (const QString &variant : manifest.variantsOf(QStringLiteral("Lato")))
        manifest.pathOf(QStringLiteral("Lato"), variant);
    FontManifest::fileUrl(
        manifest.resolvedBase({}), manifest.pathOf(QStringLiteral("Lato"), QStringLiteral("regular")));
    return 0;
}
