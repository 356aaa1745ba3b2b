/*
 * Defines the category object; logging filter rules match its string name.
 */
#include "app/log.h"

Q_LOGGING_CATEGORY(lcApp, "glyphwick.app")
