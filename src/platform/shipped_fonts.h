#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

// The faces built into the program, so that the heading (Bebas Neue) and the base font
// (Roboto) draw on a first start without network.
namespace ShippedFonts {

struct File
{
    QString family;
    QString variant;
    QString resource; // ":/assets/fonts/..."
};
QList<File> files();
bool contains(const QString &family, const QString &variant);
// The bytes of a file built into the program. Stored uncompressed, they are used where they
// lie, for as long as the program runs: no copy, no new memory for Qt to keep.
QByteArray bytes(const QString &resource);

} // namespace ShippedFonts
