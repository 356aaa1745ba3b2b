/*
 * Gives C++ and the QML engine the same instance.
 */
#include "snippets.h"

Snippets &Snippets::instance()
{
    static Snippets s;
    return s;
}

Snippets *Snippets::create(QQmlEngine *, QJSEngine *)
{
    // Without this the engine could delete a static object.
    QJSEngine::setObjectOwnership(&instance(), QJSEngine::CppOwnership);
    return &instance();
}

void Snippets::copyToClipboard(const FontInfo &, const QString &, double, double) { }

void Snippets::copyPairingToClipboard(const QString &, const QString &, bool) { }
