// Writes preferences through Settings as fast as it can until killed, printing the number of
// each write once Settings has returned from it (the acknowledgement the test relies on).
//   prefs_writer CONFIG_DIR texts|favorites [COUNT]
#include "model/favorites.h"
#include "model/settings.h"

#include <QCoreApplication>

#include <cstdio>

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    if (argc < 3)
        return 2;
    Settings::setConfigDir(QString::fromLocal8Bit(argv[1]));
    Settings::loadSettings();
    const bool texts = qstrcmp(argv[2], "texts") == 0;
    const long count = argc > 3 ? std::atol(argv[3]) : -1;
    for (long i = 1; count < 0 || i <= count; ++i) {
        if (texts) {
            // A long text makes a torn write easy to see: every line must carry the same number.
            const QString line = QStringLiteral("text %1,\n").arg(i);
            Settings::instance().setExampleText(line.repeated(200));
        } else {
            Favorites::instance().add(QStringLiteral("m%1").arg(i));
        }
        std::printf("%ld\n", i);
        std::fflush(stdout);
    }
    return 0;
}
