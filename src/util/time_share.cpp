/*
 * Keeps the allowance without a timer: the refill is worked out from the time passed whenever a
 * call asks for it.
 */
#include "util/time_share.h"

#include <algorithm>
#include <cmath>

TimeShare::TimeShare(double share, qint64 burstNs)
    : m_share(share)
    , m_burst(burstNs)
    , m_allowance(burstNs)
{ }

qint64 TimeShare::allowanceAt(qint64 nowNs) const
{
    const qint64 passed = std::max<qint64>(0, nowNs - m_at);
    return std::min(m_burst, m_allowance + qint64(std::llround(m_share * double(passed))));
}

void TimeShare::spend(qint64 ns, qint64 nowNs)
{
    m_allowance = allowanceAt(nowNs) - std::max<qint64>(0, ns);
    m_at = std::max(m_at, nowNs);
}

qint64 TimeShare::waitFrom(qint64 nowNs) const
{
    const qint64 allowance = allowanceAt(nowNs);
    if (allowance >= 0)
        return 0;
    // Rounded up to whole nanoseconds: 10 overdrawn at share 0.3 waits 34.
    return qint64(std::ceil(double(-allowance) / m_share));
}
