#pragma once

#include <QLoggingCategory>

// The debug-console lines of catalogue, preferences and shared state.
Q_DECLARE_LOGGING_CATEGORY(lcModel)
