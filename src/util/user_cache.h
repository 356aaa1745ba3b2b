#pragma once

#include <QStandardPaths>
#include <QString>

// The user's cache folder for the program: ~/.cache/Glyphwick, ~/Library/Caches/Glyphwick,
// %LOCALAPPDATA%\Glyphwick\cache. Not QStandardPaths::CacheLocation, which names the
// organisation and the application, both "Glyphwick" (~/.cache/Glyphwick/Glyphwick).
inline QString userCacheFolder()
{
#if defined(Q_OS_WIN)
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation)
        + QStringLiteral("/Glyphwick/cache");
#else
    return QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation)
        + QStringLiteral("/Glyphwick");
#endif
}
