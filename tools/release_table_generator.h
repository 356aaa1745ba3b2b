#pragma once

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

// Turns the google_fonts package's family lists per release (families_by_version.json) into the
// table the program ships (assets/google_fonts_versions.json): every release, and for every
// family any release had, its method, the first release with it and the first release after
// that without it. The same input always gives byte-identical output.
class ReleaseTableGenerator
{
public:
    // False with `error` set when the data cannot be read or holds something unexpected.
    bool load(const QByteArray &familiesByVersionJson, QString *error);
    QByteArray releaseTableJson() const;

    // The family a condensed or expanded family's name is a width of ("Saira Semi Condensed"
    // -> "Saira"); empty for any other name.
    static QString widthParent(const QString &family);

private:
    struct Release
    {
        QString version;
        QString date;
        QStringList families;
    };
    QList<Release> m_releases;
    QStringList m_allFamilies; // sorted
    QHash<QString, QString> m_methods;
};
