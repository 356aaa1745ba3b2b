#pragma once

#include <algorithm>
#include <cstdio>
#include <vector>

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
