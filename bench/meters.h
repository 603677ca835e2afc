#pragma once

#include <functional>
#include <string>

// Times are in milliseconds.
namespace quorble::bench {

// The system's monotonic clock, which all processes share.
double realTime();
// Of all threads, the renderer's and the mixer's included.
double processCpuTime();
double threadCpuTime();
// The calling thread's reads of files so far, other than those that this takes.
long threadFileReads();
double heapMegabytes();
double residentMegabytes();

// The pictures that the program has shown.
struct Frames {
    int count = 0;
    // Called whenever one has been shown.
    std::function<void()> onShown;
    // When the latest was handed over, drawn or not.
    double handedOverAt = 0;
};
Frames& frames();

// Prints one line for the report.
void report(const std::string& name, double value);

// Measures from the moment it is made.
class CpuMeter {
public:
    // Reports "NAME.cpu", in cores, and "NAME.fps".
    void reportAs(const std::string& name) const;

private:
    double start_ = realTime();
    double startCpu_ = processCpuTime();
    int startFrames_ = frames().count;
};

} // namespace quorble::bench
