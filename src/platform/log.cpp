/*
 * Defines the category object behind lcPlatform, filtered by the name glyphwick.platform.
 */
#include "platform/log.h"

Q_LOGGING_CATEGORY(lcPlatform, "glyphwick.platform")
