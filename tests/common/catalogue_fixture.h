#pragma once

#include "model/catalogue.h"
#include "model/font_info.h"

#include <QString>

// A catalogue file under tests/data, by its path there (e.g. "browser/fontlist.json"), read
// as the program reads its own. A fixture that cannot be read or parsed stops the test run:
// that is a broken test, not a result.
FontList fixtureCatalogue(const QString &relativePath);
// Its records, as a FontListModel takes them.
FontInfoList fixtureFonts(const QString &relativePath);
