/*
 * Fills the example texts from the settings, cut to their limits, and hands C++ and QML one static
 * object, which stays C++-owned so that the engine never deletes it.
 */
#include "model/font_properties.h"

#include "model/settings.h"

FontProperties::FontProperties(QObject *parent)
    : QObject(parent)
    , m_exampleText(cutTo(Settings::instance().exampleText(), maxExampleTextLength))
    , m_pairingTitleText(cutTo(Settings::instance().pairingExampleTitleText(), maxExampleTextLength))
    , m_pairingSubText(cutTo(Settings::instance().pairingExampleSubText(), maxPairingSubTextLength))
{ }

QString FontProperties::cutTo(const QString &text, int max)
{
    if (text.size() <= max)
        return text;
    // When the last unit to be kept opens a surrogate pair, the cut moves back by one: a pair at
    // units 999 and 1000 leaves 999 of max 1000.
    const int end = text.at(max - 1).isHighSurrogate() ? max - 1 : max;
    return text.left(end);
}

FontProperties &FontProperties::instance()
{
    static FontProperties p(nullptr);
    return p;
}

FontProperties *FontProperties::create(QQmlEngine *, QJSEngine *)
{
    QJSEngine::setObjectOwnership(&instance(), QJSEngine::CppOwnership);
    return &instance();
}

void FontProperties::resetDetailValues()
{
    setRatio(defaultRatio);
    setLetterSpacing(neutralLetterSpacing);
    setLineSpacing(neutralLineSpacing);
    setLetterSpacing2(neutralLetterSpacing);
    setLineSpacing2(neutralLineSpacing);
}
