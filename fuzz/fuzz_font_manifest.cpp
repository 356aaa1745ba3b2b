// The font manifest reader on arbitrary bytes: whatever the file holds, lookups answer.
#include "web_font_loader.h"

#include <QFile>
#include <QGuiApplication>
#include <QTemporaryDir>

#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static int argc = 1;
    static char arg0[] = "fuzz";
    static char *argv[] = { arg0, nullptr };
    static QGuiApplication app(argc, argv);
    static QTemporaryDir dir;
    Q_UNUSED(app)

    const QString path = dir.filePath(QStringLiteral("fontfiles.json"));
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return 0;
    f.write(reinterpret_cast<const char *>(data), qint64(size));
    f.close();

    WebFontLoader &loader = WebFontLoader::instance();
    loader.setManifestPath(path);
    loader.isKnown(QStringLiteral("Lato"));
    loader.isKnown(QString());
    loader.variants(QStringLiteral("Lato"));
    loader.fontBase();
    return 0;
}
