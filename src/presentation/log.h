#pragma once

#include <QLoggingCategory>

// The debug-console lines of the view helpers the pages call.
Q_DECLARE_LOGGING_CATEGORY(lcPresentation)
