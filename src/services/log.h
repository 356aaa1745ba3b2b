#pragma once

#include <QLoggingCategory>

// The debug-console lines of the update check and the other-apps feed.
Q_DECLARE_LOGGING_CATEGORY(lcServices)
