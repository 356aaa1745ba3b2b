// Served font files on arbitrary bytes: the style names, the table check and the renamed
// copy, then Qt's registration of that copy (as the loader does), and the family names read back.
#include "platform/font_data_check.h"
#include "platform/font_renamer.h"

#include <QFontDatabase>
#include <QGuiApplication>

#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static int argc = 1;
    static char arg0[] = "fuzz";
    static char *argv[] = { arg0, nullptr };
    // Never destroyed: at exit Qt's font cache may already be gone before the application.
    static QGuiApplication *app = new QGuiApplication(argc, argv);
    Q_UNUSED(app)

    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    fontStyleNames(bytes); // read from every registered file, and safe on any bytes
    if (!fontTablesInBounds(bytes))
        return 0;
    const QByteArray renamed = renamedFont(bytes, QStringLiteral("Fuzzed Face"));
    if (renamed.isEmpty())
        return 0;
    if (!fontTablesInBounds(renamed))
        __builtin_trap(); // the copy must be as sound as what it was made from
    const int id = QFontDatabase::addApplicationFontFromData(renamed);
    if (id >= 0) {
        QFontDatabase::applicationFontFamilies(id);
        QFontDatabase::removeApplicationFont(id);
    }
    return 0;
}
