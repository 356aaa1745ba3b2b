/*
 * Keeps one shared map of swap choices, keyed by entry and family names joined with a hyphen.
 */
#include "model/pairing_swaps.h"

PairingSwaps::PairingSwaps(QObject *parent)
    : QObject(parent)
{ }

PairingSwaps &PairingSwaps::instance()
{
    static PairingSwaps m(nullptr);
    return m;
}

PairingSwaps *PairingSwaps::create(QQmlEngine *, QJSEngine *)
{
    // Keeps the QML engine from deleting the static object.
    QJSEngine::setObjectOwnership(&instance(), QJSEngine::CppOwnership);
    return &instance();
}

QString PairingSwaps::swapKey(const QString &entryName, const QString &pairingFamily)
{
    return entryName + QLatin1Char('-') + pairingFamily;
}
