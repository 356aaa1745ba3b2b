/*
 * Loads a test catalogue from the compiled-in data folder through FontList::fromRawJson, and ends
 * the run when that fails.
 */
#include "catalogue_fixture.h"

#include <QFile>

FontList fixtureCatalogue(const QString &relativePath)
{
    QFile file(QStringLiteral(GLYPHWICK_TEST_DATA "/") + relativePath);
    if (!file.open(QIODevice::ReadOnly))
        qFatal("cannot read fixture %s", qPrintable(file.fileName()));
    FontList list = FontList::fromRawJson(file.readAll());
    // fixtureFonts dereferences items without a check of its own, so a list lacking them must stop
    // here.
    if (!list.items)
        qFatal("fixture %s has no items", qPrintable(file.fileName()));
    return list;
}

FontInfoList fixtureFonts(const QString &relativePath)
{
    return std::make_shared<const QList<FontInfo>>(*fixtureCatalogue(relativePath).items);
}
