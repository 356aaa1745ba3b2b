/*
 * Fills fixed Dart templates with family names, styles and file paths and returns them as text.
 * The functions keep no state and do not depend on each other, so they can be called in any order.
 */
#include "presentation/bundle_lines.h"

#include <QStringList>

namespace BundleLines {

QString runtime(const QString &family, const QStringList &missing)
{
    QString text = QStringLiteral("// import 'package:google_fonts/google_fonts.dart';\n"
                                  "GoogleFonts.config.allowRuntimeFetching = false;");
    // With nothing missing the two code lines stand alone; otherwise a comment line naming the
    // styles follows them.
    if (!missing.isEmpty())
        text += QStringLiteral("\n// Not bundled, so these styles of %1 then throw at run time: %2. "
                               "Bundle them too (every style) or leave this line out.")
                    .arg(family, missing.join(QStringLiteral(", ")));
    return text;
}

// The family fills both %1 places, the comment and the fontFamily value.
QString appFont(const QString &family, const QString &release)
{
    return QStringLiteral(
        "// %1 is not in google_fonts %2, so it is an app font: no GoogleFonts call, no download.\n"
        "TextStyle(fontFamily: '%1')")
        .arg(family, release);
}

QString licence(const QString &folder, const QStringList &licenceFiles)
{
    // Each path becomes a quoted Dart string: folder "fonts" with a.txt and b.txt gives
    // ['fonts/a.txt', 'fonts/b.txt']. An empty list gives [], and the Dart loop then registers
    // nothing.
    QStringList paths;
    for (const QString &file : licenceFiles)
        paths.append(QLatin1Char('\'') + folder + QLatin1Char('/') + file + QLatin1Char('\''));
    return QStringLiteral(
        "// import 'package:flutter/foundation.dart'; // LicenseRegistry, LicenseEntryWithLineBreaks\n"
        "// import 'package:flutter/services.dart'; // rootBundle\n"
        "LicenseRegistry.addLicense(() async* {\n"
        "  for (final path in [%1]) {\n"
        "    final license = await rootBundle.loadString(path);\n"
        "    yield LicenseEntryWithLineBreaks(['google_fonts'], license);\n"
        "  }\n"
        "});")
        .arg(paths.join(QStringLiteral(", ")));
}

} // namespace BundleLines
