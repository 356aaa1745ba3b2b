// Loading the shipped catalogue the way the program does (read the file, parse, build the
// records and the method index, through Catalogue), beside Python's json.loads of the same
// bytes timed in the same run. Median of many runs each.
#include "bench_results.h"
#include "model/catalogue.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <cstdio>

namespace {
constexpr int runs = 41;

double loadOnceMs()
{
    Catalogue catalogue(nullptr);
    bool done = false;
    QElapsedTimer clock;
    clock.start();
    catalogue.getFontList(&catalogue, [&done](const FontInfoList &list, const QString &error) {
        if (!list)
            qFatal("catalogue load failed: %s", qPrintable(error));
        done = true;
    });
    while (!done)
        QCoreApplication::processEvents();
    if (!catalogue.contains(QStringLiteral("roboto")))
        qFatal("no method index");
    return clock.nsecsElapsed() / 1e6;
}

// The parse into records alone, from bytes already in memory: where the load's time goes.
double parseOnlyMs(const QByteArray &bytes)
{
    QElapsedTimer clock;
    clock.start();
    const FontList list = FontList::fromRawJson(bytes);
    const double ms = clock.nsecsElapsed() / 1e6;
    if (!list.items)
        qFatal("no items");
    return ms;
}

// Negative when Python cannot be run.
double pythonJsonLoadsMs(const QString &path)
{
    const QString python = QStandardPaths::findExecutable(QStringLiteral("python3"));
    if (python.isEmpty())
        return -1;
    const QString script = QStringLiteral(
        "import json, statistics, sys, time\n"
        "data = open(sys.argv[1], 'rb').read()\n"
        "times = []\n"
        "for _ in range(%1):\n"
        "    t = time.perf_counter(); json.loads(data); times.append(time.perf_counter() - t)\n"
        "print(statistics.median(times) * 1000)\n")
                               .arg(runs);
    QProcess process;
    process.start(python, { QStringLiteral("-c"), script, path });
    if (!process.waitForFinished(120000) || process.exitCode() != 0)
        return -1;
    bool ok = false;
    const double ms = process.readAllStandardOutput().trimmed().toDouble(&ok);
    return ok ? ms : -1;
}
} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    // The same bytes for both, from a plain file on disk.
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("fontlist.json"));
    if (!QFile::copy(QStringLiteral(":/assets/fontlist.json"), path))
        qFatal("cannot copy the shipped catalogue");
    Catalogue::setSourcePath(path);

    loadOnceMs(); // warm the page cache and the allocator
    std::vector<double> ours;
    for (int i = 0; i < runs; ++i)
        ours.push_back(loadOnceMs());
    const double oursMs = median(ours);
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        qFatal("cannot read %s", qPrintable(path));
    const QByteArray bytes = file.readAll();
    std::vector<double> parse;
    for (int i = 0; i < runs; ++i)
        parse.push_back(parseOnlyMs(bytes));
    const double pythonMs = pythonJsonLoadsMs(path);

    std::printf("# catalogue: %lld bytes, median of %d runs\n", qlonglong(QFileInfo(path).size()), runs);
    reportFigure("catalogue_load_ms", oursMs, "-", "INFO");
    reportFigure("catalogue_parse_only_ms", median(parse), "-", "INFO");
    if (pythonMs <= 0) {
        std::printf("# python3 not available: no ratio\n");
        return 0;
    }
    reportFigure("python_json_loads_ms", pythonMs, "-", "INFO");
    const double ratio = oursMs / pythonMs;
    reportFigure("catalogue_load_vs_python_ratio", ratio, "<=1.0", ratio <= 1.0 ? "PASS" : "FAIL");
    return 0;
}
