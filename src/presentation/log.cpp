/*
 * Defines the logging category whose name selects these lines in Qt's logging rules.
 */
#include "presentation/log.h"

Q_LOGGING_CATEGORY(lcPresentation, "glyphwick.presentation")
