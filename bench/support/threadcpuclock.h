// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <chrono>
#include <ctime>

// The CPU time the calling thread has used, as a std::chrono clock. A benchmark that times
// its own thread with it is not charged for the time other programs on a shared machine
// hold the core, which wall-clock time would count in.
struct ThreadCpuClock {
    using duration = std::chrono::nanoseconds;
    using rep = duration::rep;
    using period = duration::period;
    using time_point = std::chrono::time_point<ThreadCpuClock>;
    static constexpr bool is_steady = true;

    static time_point now() noexcept
    {
        timespec ts {};
        clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
        return time_point(std::chrono::seconds(ts.tv_sec) + std::chrono::nanoseconds(ts.tv_nsec));
    }
};

// Milliseconds and microseconds of a duration, as doubles for benchmark counters.
template <class Duration> double toMs(Duration d)
{
    return std::chrono::duration<double, std::milli>(d).count();
}
template <class Duration> double toUs(Duration d)
{
    return std::chrono::duration<double, std::micro>(d).count();
}
