#pragma once

#include "platform/font_manifest.h"

#include <QHash>
#include <QString>
#include <QStringList>

#include <future>

// The files the loader knows: the family -> variant -> path manifest, read once when first
// needed or ahead on another thread while the window is built, and the files built into the
// program besides it.
class FontManifestSource
{
public:
    // Default the shipped ":/assets/fontfiles.json"; read again when next needed.
    void setPath(const QString &path);
    void readAhead();
    // The manifest as read ahead (or read now), for reads on other threads.
    std::shared_future<FontManifest> ahead() const;
    const FontManifest &get() const;
    // Read again when next needed.
    void forget() { m_loaded = false; }

    void addShipped(const QString &family, const QString &variant, const QString &resource);
    QString shippedResource(const QString &family, const QString &variant) const
    {
        return m_shipped.value(family).value(variant);
    }
    QStringList shippedFamilies() const { return m_shipped.keys(); }
    bool contains(const QString &family) const
    {
        return get().contains(family) || m_shipped.contains(family);
    }
    // The variants the family has files for, shipped ones included.
    QStringList variantsOf(const QString &family) const;

private:
    QString m_path { QStringLiteral(":/assets/fontfiles.json") };
    mutable bool m_loaded = false;
    mutable FontManifest m_manifest;
    mutable std::shared_future<FontManifest> m_ahead;
    mutable QString m_aheadPath;
    QHash<QString, QHash<QString, QString>> m_shipped; // family -> variant -> resource
};
