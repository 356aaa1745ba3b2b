#pragma once

#include <QSet>
#include <QString>

// Whether the system has a font family of a name, from a list taken once. Qt asks fontconfig
// for a name it lacks whenever its font cache was cleared, so on every registration, and its
// own check substitutes the name through fontconfig on every call; each costs about a
// millisecond, and a card asks for a family the system mostly lacks.
class SystemFamilyNames
{
public:
    bool contains(const QString &family) const; // any case

private:
    mutable bool m_listed = false;
    mutable QSet<QString> m_names; // lower-cased
};
