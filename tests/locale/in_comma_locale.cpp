// Runs one test program under a decimal-comma locale that it builds first, so that the
// suite checks number text under such a locale on any machine. A locale that cannot be
// built fails the run: a skipped check would look like a passed one.
#include "comma_locale.h"

#include <QCoreApplication>
#include <QProcess>

#include <cstdio>

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QStringList args = QCoreApplication::arguments().mid(1);
    if (args.isEmpty()) {
        std::fprintf(stderr, "usage: in_comma_locale PROGRAM [ARGUMENTS...]\n");
        return 2;
    }
    const CommaLocale locale;
    if (!locale.error().isEmpty()) {
        std::fprintf(stderr, "in_comma_locale: cannot run %s under %s: %s\n", qPrintable(args.constFirst()),
            CommaLocale::name(), qPrintable(locale.error()));
        return 1;
    }
    std::printf("in_comma_locale: LC_ALL=%s LOCPATH=%s\n", CommaLocale::name(), qPrintable(locale.path()));
    std::fflush(stdout);
    QProcess test;
    test.setProcessEnvironment(locale.environment());
    test.setProcessChannelMode(QProcess::ForwardedChannels);
    test.start(args.takeFirst(), args);
    if (!test.waitForFinished(-1)) {
        std::fprintf(stderr, "in_comma_locale: %s\n", qPrintable(test.errorString()));
        return 1;
    }
    return test.exitStatus() == QProcess::NormalExit ? test.exitCode() : 1;
}
