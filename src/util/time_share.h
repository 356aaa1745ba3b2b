#pragma once

#include <QtGlobal>

// A share of a thread's time for one kind of work, spent as the work is done: the work may run
// while the allowance is not overdrawn, and the allowance grows by `share` of the time that
// passes, up to `burst`. Starts full, so that a first burst runs at once.
class TimeShare
{
public:
    TimeShare(double share, qint64 burstNs);

    // `ns` of work done, as of `nowNs` (any steady clock, the same for every call).
    void spend(qint64 ns, qint64 nowNs);
    // How long from `nowNs` until the work may run again; 0: it may run now.
    qint64 waitFrom(qint64 nowNs) const;

private:
    qint64 allowanceAt(qint64 nowNs) const;

    double m_share;
    qint64 m_burst;
    qint64 m_allowance; // as of m_at; negative when overdrawn
    qint64 m_at = 0;
};
