#pragma once

#include "platform/font_renamer.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QList>
#include <QString>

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

// The process's own high-water mark. Linux's getrusage() also counts the parent's resident set
// at the fork (the kernel keeps it across exec), which a parent serving big font files makes
// the child's "peak".
inline long peakRssMiB()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (status.open(QIODevice::ReadOnly)) {
        for (const QByteArray &line : status.readAll().split('\n')) {
            if (line.startsWith("VmHWM:"))
                return line.mid(6).trimmed().split(' ').value(0).toLong() / 1024;
        }
    }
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

// The font data the benchmarks serve for each manifest file: the file at the same path in a
// fontmirror folder (GLYPHWICK_BENCH_FONT_MIRROR, see ../shared/tools/fontmirror) when it has
// one, else the distinct real fixture files of tests/data/fonts/distinct in turn, each copy
// under a family name of its own, so that no two families are served the same file.
class ServedFonts
{
public:
    ServedFonts()
    {
        const QDir dir(QStringLiteral(GLYPHWICK_TEST_DATA "/fonts/distinct"));
        QList<QByteArray> sources;
        for (const QFileInfo &fi : dir.entryInfoList(
                 { QStringLiteral("*.ttf"), QStringLiteral("*.otf") }, QDir::Files, QDir::Name)) {
            QFile f(fi.filePath());
            if (f.open(QIODevice::ReadOnly))
                sources.append(f.readAll());
        }
        // Renamed copies shared by many paths: distinct files, in bounded memory.
        for (int i = 0; !sources.isEmpty() && i < 8 * sources.size(); ++i)
            m_copies.append(
                renamedFont(sources.at(i % sources.size()), QStringLiteral("Served Face %1").arg(i)));
        m_mirror = qEnvironmentVariable("GLYPHWICK_BENCH_FONT_MIRROR");
    }
    bool isEmpty() const { return m_copies.isEmpty(); }
    QByteArray forPath(const QString &path, int index) const
    {
        if (!m_mirror.isEmpty()) {
            QFile f(m_mirror + path);
            if (f.open(QIODevice::ReadOnly))
                return f.readAll();
        }
        return m_copies.at(index % m_copies.size());
    }

private:
    QList<QByteArray> m_copies;
    QString m_mirror;
};
