#pragma once

#include <QString>
#include <vector>

// What the tick benches share: percentiles of a run's times, the calling thread's processor
// time, and times printed alike.
class TickTiming {
public:
    struct Timing {
        double p50Ms = 0;
        double p99Ms = 0;
        int count = 0;
    };

    // The median and the 99th percentile (nearest rank) of the times.
    static Timing percentiles(std::vector<double> ms);
    // The processor time the calling thread has used, in milliseconds.
    static double threadCpuMs();
    // A time in milliseconds: three decimals under 1 ms, two above.
    static QString ms(double value);
};
