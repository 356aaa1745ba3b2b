#pragma once

#include <QString>
#include <QStringList>

// The lines a bundling run prints for the user to paste into the app's main().
namespace BundleLines {

// The line that turns off downloads, with its import; `missing` the family's styles that
// are not bundled, which then throw at run time.
QString runtime(const QString &family = {}, const QStringList &missing = {});
// Registers every licence file of the bundle folder with the app's licence page.
QString licence(const QString &folder, const QStringList &licenceFiles);
// What the app writes for a family bundled as an app font.
QString appFont(const QString &family, const QString &release);

} // namespace BundleLines
