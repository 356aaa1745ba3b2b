#pragma once

#include <QByteArray>

// Whether every table that an OpenType/TrueType file (or each font of a collection) lists
// lies inside the data, and every name its naming table lists inside that table. Qt registers a font whose
// tables run past the end, and FreeType would then read outside it only when a glyph needs them; such data is
// refused up front. Data of another kind (WOFF, WOFF2) is left to Qt: true.
bool fontTablesInBounds(const QByteArray &data);
