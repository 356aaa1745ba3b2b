#pragma once

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

// Which release of the google_fonts package offers which family, from the shipped
// ":/assets/google_fonts_versions.json" (written by the catalogue generator). One per process.
class GoogleFontsReleases
{
public:
    // What a release says about one family.
    struct Presence
    {
        bool present = false;
        QString addedIn; // the first release with the family; empty: no release ever had it
        QString removedIn; // the first release after addedIn without it; empty: never removed
        QString axisOf; // the family whose width axis it became when it was removed
    };

    static const GoogleFontsReleases &instance();
    // Where instance() reads the table at its first use (tests); default the shipped one.
    static void setSourcePath(const QString &path);
    // A table read from `path`; empty (no releases) when the file cannot be read.
    static GoogleFontsReleases read(const QString &path);

    const QStringList &versions() const { return m_versions; } // oldest first
    QString newest() const { return m_versions.isEmpty() ? QString() : m_versions.last(); }
    // The known release a project on `version` has the families of: the same release, else the
    // newest known one not newer than it (a patch the table lacks, or a release after the
    // newest). None for a text that is no version or one older than every known release.
    std::optional<QString> releaseFor(const QString &version) const;

    Presence presence(const QString &family, const QString &release) const;
    bool has(const QString &family, const QString &release) const
    {
        return presence(family, release).present;
    }
    // The family of a package method in any release ("robotoCondensed" -> "Roboto Condensed").
    QString familyOfMethod(const QString &method) const;
    QString methodOf(const QString &family) const;

    // -1, 0 or 1 as `a` is older than, the same as or newer than `b` ("6.10.0" > "6.9.1").
    static int compareVersions(const QString &a, const QString &b);

private:
    struct Family
    {
        QString method;
        int from = 0;
        int until = -1; // -1: still in the newest release
        QString axisOf;
    };
    QStringList m_versions;
    QHash<QString, Family> m_families;
    QHash<QString, QString> m_byMethod;
};
