#include "platform/system_fonts.h"

#if GLYPHWICK_FONTCONFIG
#include <fontconfig/fontconfig.h>
#endif

void preferDesktopFontFiles()
{
#if GLYPHWICK_FONTCONFIG
    static const char rules[] = "<fontconfig><selectfont><rejectfont>"
                                "<glob>*.woff2</glob><glob>*.woff</glob>"
                                "</rejectfont></selectfont></fontconfig>";
    // The system's own configuration, with the rule added before the font list is built.
    FcConfig *config = FcInitLoadConfig();
    if (!config)
        return;
    if (!FcConfigParseAndLoadFromMemory(config, reinterpret_cast<const FcChar8 *>(rules), FcFalse)
        || !FcConfigBuildFonts(config) || !FcConfigSetCurrent(config)) {
        FcConfigDestroy(config);
        return;
    }
    // Kept for the rest of the run: some fontconfig versions take the caller's reference
    // here, others their own.
#endif
}
