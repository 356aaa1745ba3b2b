#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

class QIODevice;

// A copy of an OpenType/TrueType file (not a collection) whose naming table gives the face
// `family` as its only family, full and PostScript name; its style names and every other
// table stay as they were. Qt, fontconfig and FreeType then know the face by that name alone,
// so a name no other file has can never resolve to another file. Empty for other data or a
// file whose tables do not lie inside it.
QByteArray renamedFont(const QByteArray &data, const QString &family);

// The same copy, read from `in` (seekable, size known) and written to `out` (seekable), a
// slice at a time: memory does not grow with the file. False, with part of a copy written,
// for data renamedFont() refuses or a failed read or write. `styleNames`, when given, gets the
// file's style names as fontStyleNames() reads them.
bool writeRenamedFont(
    QIODevice &in, const QString &family, QIODevice &out, QStringList *styleNames = nullptr);
