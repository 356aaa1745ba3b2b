#pragma once

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QList>

#include <algorithm>
#include <cstdio>
#include <vector>

#include <sys/resource.h>

// One figure per line, "name value target PASS|FAIL|INFO": scripts/bench collects these
// lines into bench/results/latest.json. A figure without a target says "-" and INFO.
inline void reportFigure(const char *name, double value, const char *target, const char *status)
{
    std::printf("%s %.3f %s %s\n", name, value, target, status);
    std::fflush(stdout);
}

inline double median(std::vector<double> v)
{
    if (v.empty())
        return 0;
    std::sort(v.begin(), v.end());
    const size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

inline long peakRssMiB()
{
    rusage usage {};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss / 1024;
}

inline double currentRssMiB()
{
    QFile f(QStringLiteral("/proc/self/statm"));
    if (!f.open(QIODevice::ReadOnly))
        return -1;
    return f.readAll().split(' ').value(1).toLongLong() * 4096 / 1048576.0;
}

// The font data the benchmarks serve for every manifest file: the system's Roboto, DejaVu
// and Bebas Neue files, in turn (fonts-roboto-unhinted, fonts-dejavu-core).
inline QList<QByteArray> systemFontFiles()
{
    QList<QByteArray> files;
    for (const QString &dir : { QStringLiteral("/usr/share/fonts/truetype/roboto/unhinted/RobotoTTF"),
             QStringLiteral("/usr/share/fonts/truetype/dejavu"),
             QStringLiteral("/usr/share/fonts/opentype/bebas-neue") }) {
        for (const QFileInfo &fi : QDir(dir).entryInfoList(QDir::Files, QDir::Name)) {
            QFile f(fi.filePath());
            if (f.open(QIODevice::ReadOnly))
                files.append(f.readAll());
        }
    }
    return files;
}
