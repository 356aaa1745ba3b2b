/*
 * Lists the font files built into the program from one table, which both files() and contains()
 * read, and hands out the bytes of a resource path such as files() gives.
 */
#include "platform/shipped_fonts.h"

#include <QFile>
#include <QResource>

#include <algorithm>

namespace {
const struct
{
    const char *family;
    const char *variant;
    const char *file;
} shippedFonts[] = {
    { "Bebas Neue", "regular", "BebasNeue-Regular.otf" },
    { "Roboto", "regular", "Roboto-Regular.ttf" },
    { "Roboto", "italic", "Roboto-Italic.ttf" },
    { "Roboto", "300", "Roboto-Light.ttf" },
    { "Roboto", "500", "Roboto-Medium.ttf" },
    { "Roboto", "700", "Roboto-Bold.ttf" },
    { "Roboto", "700italic", "Roboto-BoldItalic.ttf" },
};
} // namespace

QList<ShippedFonts::File> ShippedFonts::files()
{
    QList<File> list;
    for (const auto &s : shippedFonts) {
        list.append({ QString::fromLatin1(s.family), QString::fromLatin1(s.variant),
            QStringLiteral(":/assets/fonts/") + QLatin1String(s.file) });
    }
    return list;
}

bool ShippedFonts::contains(const QString &family, const QString &variant)
{
    // Both names must match exactly, case included: Roboto "700italic" is found, "300italic" is
    // not, and no near variant is tried.
    return std::any_of(std::cbegin(shippedFonts), std::cend(shippedFonts), [&](const auto &s) {
        return family == QLatin1String(s.family) && variant == QLatin1String(s.variant);
    });
}

QByteArray ShippedFonts::bytes(const QString &resource)
{
    const QResource r(resource);
    // data() of a compressed resource is the packed form, so that case goes through QFile, which
    // unpacks it into a copy; a path that cannot be opened gives an empty array.
    if (r.isValid() && r.compressionAlgorithm() == QResource::NoCompression)
        return QByteArray::fromRawData(reinterpret_cast<const char *>(r.data()), r.size());
    QFile f(resource);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}
