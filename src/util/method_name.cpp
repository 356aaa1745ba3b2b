#include "util/method_name.h"

#include <QStringList>

QString familyToMethodName(const QString &family)
{
    QString out;
    bool first = true;
    for (const QString &word : family.split(QLatin1Char(' '))) {
        if (word.isEmpty())
            continue;
        const QString head = word.left(1);
        QString tail = word.mid(1);
        // A word with no lower-case letter (an acronym, a number) is folded to lower case.
        if (word == word.toUpper())
            tail = tail.toLower();
        out += (first ? head.toLower() : head.toUpper()) + tail;
        first = false;
    }
    return out;
}
