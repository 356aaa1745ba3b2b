/*
 * Hands QML and C++ the same static object, which C++ keeps owning.
 */
#include "model/app_info.h"

AppInfo &AppInfo::instance()
{
    static AppInfo info;
    return info;
}

AppInfo *AppInfo::create(QQmlEngine *, QJSEngine *)
{
    QJSEngine::setObjectOwnership(&instance(), QJSEngine::CppOwnership);
    return &instance();
}
