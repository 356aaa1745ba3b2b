#include "web_font_loader.h"

WebFontLoader &WebFontLoader::instance()
{
    static WebFontLoader l;
    return l;
}

WebFontLoader *WebFontLoader::create(QQmlEngine *, QJSEngine *)
{
    QJSEngine::setObjectOwnership(&instance(), QJSEngine::CppOwnership);
    return &instance();
}

bool WebFontLoader::isKnown(const QString &family) const { return !family.isEmpty(); }

bool WebFontLoader::requireFamily(const QString &family)
{
    if (isKnown(family))
        return true;
    if (QJSEngine *engine = qjsEngine(this))
        engine->throwError(QStringLiteral("unknown font family: ") + family);
    return false;
}
