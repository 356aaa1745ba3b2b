#include "platform/system_family_names.h"

#include <QFontDatabase>

bool SystemFamilyNames::contains(const QString &family) const
{
    if (!m_listed) {
        m_listed = true;
        m_names.clear();
        for (const QString &name : QFontDatabase::families()) {
            // A family that more than one foundry makes is listed as "Family [Foundry]".
            const qsizetype foundry
                = name.endsWith(QLatin1Char(']')) ? name.lastIndexOf(QLatin1String(" [")) : -1;
            m_names.insert((foundry > 0 ? name.left(foundry) : name).toLower());
        }
    }
    return m_names.contains(family.toLower());
}
