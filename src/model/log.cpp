/*
 * Defines the category under the name that Qt logging rules filter by.
 */
#include "model/log.h"

Q_LOGGING_CATEGORY(lcModel, "glyphwick.model")
