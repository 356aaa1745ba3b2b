#pragma once

#include <QLoggingCategory>

// The debug-console lines of font loading, HTTP, images and shipped fonts.
Q_DECLARE_LOGGING_CATEGORY(lcPlatform)
