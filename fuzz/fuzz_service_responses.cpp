// The maker's two responses on arbitrary bytes: the update check's version handler and the
// other-apps feed (what is stored, and the rows built from a stored text).
#include "services/other_apps.h"
#include "services/other_apps_model.h"
#include "services/update_checker.h"

#include <QCoreApplication>

#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static int argc = 1;
    static char arg0[] = "fuzz";
    static char *argv[] = { arg0, nullptr };
    static QCoreApplication app(argc, argv);
    Q_UNUSED(app)

    HttpJsonResponse response;
    response.ok = true;
    response.status = 200;
    response.text = QString::fromUtf8(reinterpret_cast<const char *>(data), qsizetype(size));

    UpdateChecker checker(nullptr);
    checker.handle(response);

    const std::optional<QString> stored = OtherApps::storableText(response);
    if (stored && *stored != response.text)
        __builtin_trap(); // a text body is stored exactly as received
    // Rows from a stored text never outnumber the entries of the array it holds.
    const QList<OtherAppEntry> rows = OtherAppsModel::decodeEntries(response.text);
    if (!rows.isEmpty() && (!stored || rows.size() > qsizetype(response.text.count(QLatin1Char('{')))))
        __builtin_trap();
    return 0;
}
