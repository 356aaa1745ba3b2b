#include "platform/icon_font.h"

#include "platform/log.h"

#include <QFontDatabase>
#include <QResource>

IconFont &IconFont::instance()
{
    static IconFont font;
    return font;
}

IconFont *IconFont::create(QQmlEngine *, QJSEngine *)
{
    QJSEngine::setObjectOwnership(&instance(), QJSEngine::CppOwnership);
    return &instance();
}

QString IconFont::communityPath()
{
    return QStringLiteral(":/assets/fonts/materialdesignicons-webfont.ttf");
}

IconFont::IconFont()
    : m_community(QStringLiteral("Material Design Icons"))
{
    // An installed copy of the family (an older release) must be in the font database
    // before this file: of two faces alike, the one registered last is the one drawn.
    QFontDatabase::hasFamily(m_community);
    // Stored uncompressed: the font database reads the bytes in place.
    const QResource resource(communityPath());
    const QByteArray data
        = QByteArray::fromRawData(reinterpret_cast<const char *>(resource.data()), resource.size());
    const int id = resource.isValid() ? QFontDatabase::addApplicationFontFromData(data) : -1;
    const QStringList families = id >= 0 ? QFontDatabase::applicationFontFamilies(id) : QStringList();
    if (families.isEmpty())
        qCDebug(lcPlatform).noquote() << "shipped font not registered:" << communityPath();
    else
        m_community = families.constFirst();
}
