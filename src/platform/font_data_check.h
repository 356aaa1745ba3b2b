#pragma once

#include <QByteArray>
#include <QStringList>

// Whether every table that an OpenType/TrueType file (or each font of a collection) lists
// lies inside the data, and every name its naming table lists inside that table. Qt registers a font whose
// tables run past the end, and FreeType would then read outside it only when a glyph needs them; such data is
// refused up front. Data of another kind (WOFF, WOFF2) is left to Qt: true.
bool fontTablesInBounds(const QByteArray &data);
// The same test for the naming table alone.
bool fontNameTableInBounds(const QByteArray &table);

// The style names that the naming table of an OpenType/TrueType file (the first font of a
// collection) gives its face, in the order fontconfig prefers them: Windows, Unicode, then
// Macintosh names; WWS, typographic, then legacy subfamily; English first. Files of one family
// may share their weight and style and differ only in this name. Empty for a variable font
// (each instance has its own), for a file without such names and for other data.
QStringList fontStyleNames(const QByteArray &data);
// The same, from the naming table alone and whether the face is a variable font.
QStringList fontStyleNames(const QByteArray &nameTable, bool variable);

// The copyright notice (name ID 0) of an OpenType/TrueType file (the first font of a
// collection), English Windows record first; empty when it has none.
QString fontCopyright(const QByteArray &data);
