/*
 * Supplies fixed word lists and a membership test for designer names, each list here being built
 * on its function's first call and then handed out by reference to the same object.
 */
#include "model/vocabularies.h"

#include <QSet>

const QStringList &categoryList()
{
    static const QStringList list { QStringLiteral("Sans Serif"), QStringLiteral("Display"),
        QStringLiteral("Serif"), QStringLiteral("Handwriting"), QStringLiteral("Monospace") };
    return list;
}

const QStringList &coverageList()
{
    // The split is on single spaces, so each literal piece except the last must end in one;
    // without it two words would merge into one entry.
    static const QStringList list = QStringLiteral("latin latin-ext vietnamese cyrillic cyrillic-ext greek "
                                                   "devanagari japanese greek-ext hebrew arabic thai "
                                                   "korean khmer telugu tamil gujarati bengali gurmukhi "
                                                   "kannada malayalam chinese-simplified sinhala oriya "
                                                   "cherokee ethiopic lao myanmar tibetan adlam armenian "
                                                   "balinese canadian-aboriginal emoji georgian grantha "
                                                   "khojki lepcha math nushu symbols tai-viet yi")
                                        .split(QLatin1Char(' '));
    return list;
}

const QStringList &variantsList()
{
    static const QStringList list
        = QStringLiteral("regular 700 500 600 300 800 italic 200 900 100 "
                         "700italic 500italic 600italic 300italic 800italic 200italic 900italic 100italic")
              .split(QLatin1Char(' '));
    return list;
}

bool isListedDesigner(const QString &name)
{
    // Built once, on the first call, so that later lookups hash the name instead of scanning the
    // list. The match is exact, case included.
    static const QSet<QString> set(designerList().cbegin(), designerList().cend());
    return set.contains(name);
}
