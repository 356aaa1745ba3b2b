#pragma once

#include <QLoggingCategory>

// The debug-console lines of start-up: a later start handed over to the running window.
Q_DECLARE_LOGGING_CATEGORY(lcApp)
