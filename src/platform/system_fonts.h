#pragma once

// Makes this process see the desktop files (TrueType, OpenType) of installed font families
// and not their web copies (WOFF, WOFF2) that some packages install beside them, such as
// the icon fonts. Qt takes the last file it lists of a family, and FreeType inflates a web
// file in full each time it opens it: some 10 ms before the first frame. Call it once,
// on any thread, before anything uses fonts. Only in a build with fontconfig; elsewhere Qt's
// own font database lists the system's families as the platform gives them.
void preferDesktopFontFiles();
