/*
 * Gives QML the built-in example texts and a single save for all three edited ones. It keeps no
 * text itself: the defaults come from Settings, and save() passes the new texts first to Settings
 * and then to the shared FontProperties object.
 */
#include "model/example_texts.h"

#include "model/font_properties.h"
#include "model/settings.h"

ExampleTexts &ExampleTexts::instance()
{
    static ExampleTexts t;
    return t;
}

ExampleTexts *ExampleTexts::create(QQmlEngine *, QJSEngine *)
{
    QJSEngine::setObjectOwnership(&instance(), QJSEngine::CppOwnership);
    return &instance();
}

QString ExampleTexts::defaultExampleText()
{
    return Settings::defaultExampleText;
}
QString ExampleTexts::defaultPairingTitleText()
{
    return Settings::defaultPairingTitleText;
}
QString ExampleTexts::defaultPairingSubText()
{
    return Settings::defaultPairingSubText;
}

void ExampleTexts::save(
    const QString &exampleText, const QString &pairingTitleText, const QString &pairingSubText)
{
    // The store first: a page that FontProperties redraws may read the store.
    Settings &settings = Settings::instance();
    // All three are stored before the first shared setter runs, so whatever reacts to the new
    // example text finds the new pairing texts in the store as well.
    settings.setExampleText(exampleText);
    settings.setPairingExampleTitleText(pairingTitleText);
    settings.setPairingExampleSubText(pairingSubText);
    FontProperties &shared = FontProperties::instance();
    shared.setExampleText(exampleText);
    shared.setPairingTitleText(pairingTitleText);
    shared.setPairingSubText(pairingSubText);
}
