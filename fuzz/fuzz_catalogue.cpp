// The catalogue reader on arbitrary bytes: it either gives records or a CatalogueError.
#include "model/font_info.h"
#include "model/font_rules.h"

#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    try {
        const FontList list
            = FontList::fromRawJson(QByteArray(reinterpret_cast<const char *>(data), qsizetype(size)));
        if (list.items) {
            for (const FontInfo &f : *list.items) {
                getBestVariants(f);
                f.licenseString();
                for (const QString &v : f.variantsOrEmpty()) {
                    getVariantFontWeight(v);
                    getVariantFontWeightString(v);
                }
            }
            // What the reader accepted must survive a write and a second read unchanged.
            const FontList again = FontList::fromRawJson(list.toJson());
            if (again.items != list.items)
                __builtin_trap();
        }
    } catch (const CatalogueError &) { }
    return 0;
}
