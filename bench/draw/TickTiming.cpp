#include "TickTiming.h"

#include <algorithm>
#include <cmath>
#include <ctime>

TickTiming::Timing TickTiming::percentiles(std::vector<double> ms)
{
    if (ms.empty())
        return {};
    std::sort(ms.begin(), ms.end());
    const auto at = [&](double q) {
        const std::size_t rank = std::size_t(std::max(1.0, std::ceil(q * double(ms.size()))));
        return ms[std::min(rank, ms.size()) - 1];
    };
    return Timing{at(0.50), at(0.99), int(ms.size())};
}

double TickTiming::threadCpuMs()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return double(now.tv_sec) * 1e3 + double(now.tv_nsec) / 1e6;
}

QString TickTiming::ms(double value)
{
    return value < 1 ? QString::number(value, 'f', 3) : QString::number(value, 'f', 2);
}
