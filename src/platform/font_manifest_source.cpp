/*
 * Reads the manifest on first need and adds the built-in files to its answers. A read started
 * ahead stays in a shared future until get() takes its result. get() waits if that read is still
 * running.
 */
#include "platform/font_manifest_source.h"

#include "util/background_reads.h"

#include <utility>

void FontManifestSource::setPath(const QString &path)
{
    m_path = path;
    m_loaded = false;
}

void FontManifestSource::readAhead()
{
    if (m_loaded || m_ahead.valid())
        return;
    m_aheadPath = m_path;
    m_ahead = BackgroundReads::run([path = m_path] { return FontManifest::read(path); }).share();
}

std::shared_future<FontManifest> FontManifestSource::ahead() const
{
    if (m_ahead.valid())
        return m_ahead;
    std::promise<FontManifest> ready;
    ready.set_value(get());
    return ready.get_future().share();
}

const FontManifest &FontManifestSource::get() const
{
    if (m_loaded)
        return m_manifest;
    m_loaded = true;
    if (m_ahead.valid()) {
        // Copied, because the shared future returns a reference into state the next line may free.
        FontManifest ahead = m_ahead.get();
        m_ahead = {};
        // setPath() leaves a pending read alone, so its result may belong to an earlier path and
        // is then dropped.
        if (m_aheadPath == m_path) {
            m_manifest = std::move(ahead);
            return m_manifest;
        }
    }
    m_manifest = FontManifest::read(m_path);
    return m_manifest;
}

void FontManifestSource::addShipped(const QString &family, const QString &variant, const QString &resource)
{
    m_shipped[family].insert(variant, resource);
}

QStringList FontManifestSource::variantsOf(const QString &family) const
{
    QStringList list = get().variantsOf(family);
    // Hash keys come in no fixed order; the manifest's variants stay first.
    for (const QString &v : m_shipped.value(family).keys()) {
        if (!list.contains(v))
            list.append(v);
    }
    return list;
}
