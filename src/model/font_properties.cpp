/*
 * Holds the shared style values in one instance whose three texts are read from Settings when it
 * is built.
 */
#include "model/font_properties.h"

#include "model/settings.h"

FontProperties::FontProperties(QObject *parent)
    : QObject(parent)
    , m_exampleText(Settings::instance().exampleText())
    , m_pairingTitleText(Settings::instance().pairingExampleTitleText())
    , m_pairingSubText(Settings::instance().pairingExampleSubText())
{ }

FontProperties &FontProperties::instance()
{
    static FontProperties p(nullptr);
    return p;
}

FontProperties *FontProperties::create(QQmlEngine *, QJSEngine *)
{
    // Without C++ ownership the QML engine could delete this static object.
    QJSEngine::setObjectOwnership(&instance(), QJSEngine::CppOwnership);
    return &instance();
}

void FontProperties::resetDetailValues()
{
    // Font size, weights and italics stay as they are.
    setRatio(defaultRatio);
    setLetterSpacing(neutralLetterSpacing);
    setLineSpacing(neutralLineSpacing);
    setLetterSpacing2(neutralLetterSpacing);
    setLineSpacing2(neutralLineSpacing);
}
