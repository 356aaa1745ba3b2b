#include "model/base_font.h"

#include "model/settings.h"

BaseFont::BaseFont(QObject *parent)
    : QObject(parent)
    , m_fontName(Settings::instance().baseFontName())
{ }

BaseFont &BaseFont::instance()
{
    static BaseFont b(nullptr);
    return b;
}

BaseFont *BaseFont::create(QQmlEngine *, QJSEngine *)
{
    QJSEngine::setObjectOwnership(&instance(), QJSEngine::CppOwnership);
    return &instance();
}

void BaseFont::setFontName(const QString &name)
{
    // No early return on an unchanged name: picking the current base font
    // again still stores it and redraws the cards showing the "base" tag.
    m_fontName = name;
    Settings::instance().setBaseFontName(name);
    Q_EMIT fontNameChanged();
}
