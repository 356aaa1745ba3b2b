#pragma once

#include <QString>

// The name the google_fonts package looks for when a family is bundled as an asset: the
// family without its spaces, a hyphen, then the weight word ("Thin" ... "Black") followed by
// "Italic" for an italic, where 400 italic is "Italic" alone. "Open Sans" and "700italic"
// give "OpenSans-BoldItalic". Empty for a variant string that names no style, and for a
// family that would not make a plain file name (anything but ASCII letters, digits, spaces,
// "-" and "_"), so that no catalogue text can ever name a path.
QString flutterFontFileStem(const QString &family, const QString &variant);
