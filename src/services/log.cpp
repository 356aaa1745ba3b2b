/*
 * Defines the logging category that the service classes write their debug lines to.
 */
#include "services/log.h"

Q_LOGGING_CATEGORY(lcServices, "glyphwick.services")
