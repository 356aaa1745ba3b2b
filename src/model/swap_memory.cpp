/*
 * Gives C++ and QML one shared object, kept under C++ ownership because the QML engine must not
 * delete a static, and builds dash-joined keys.
 */
#include "model/swap_memory.h"

SwapMemory::SwapMemory(QObject *parent)
    : QObject(parent)
{ }

SwapMemory &SwapMemory::instance()
{
    static SwapMemory m(nullptr);
    return m;
}

SwapMemory *SwapMemory::create(QQmlEngine *, QJSEngine *)
{
    QJSEngine::setObjectOwnership(&instance(), QJSEngine::CppOwnership);
    return &instance();
}

QString SwapMemory::swapKey(const QString &entryName, const QString &pairingFamily)
{
    return entryName + QLatin1Char('-') + pairingFamily;
}
