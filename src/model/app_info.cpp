#include "model/app_info.h"

AppInfo &AppInfo::instance()
{
    static AppInfo info;
    return info;
}

AppInfo *AppInfo::create(QQmlEngine *, QJSEngine *)
{
    // Otherwise the first engine to go away would delete the shared instance.
    QJSEngine::setObjectOwnership(&instance(), QJSEngine::CppOwnership);
    return &instance();
}
