/*
 * One static object serves C++ and QML; the engine must not delete it.
 */
#include "app_options.h"

AppOptions &AppOptions::instance()
{
    static AppOptions o;
    return o;
}

AppOptions *AppOptions::create(QQmlEngine *, QJSEngine *)
{
    QJSEngine::setObjectOwnership(&instance(), QJSEngine::CppOwnership);
    return &instance();
}
