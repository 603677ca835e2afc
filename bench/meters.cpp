/*
 * Reads Linux's clocks and memory and file counters, and counts pictures by wrapping
 * SDL_RenderPresent. The wrapper updates the shared record behind frames(), from which CpuMeter
 * works out its rate. That record has no lock, so it belongs to the thread that presents.
 */
#include "meters.h"

#include <SDL.h>

#include <malloc.h>
#include <unistd.h>

#include <ctime>
#include <fstream>
#include <iostream>

namespace quorble::bench {

namespace {

constexpr double BYTES_PER_MEGABYTE = 1024 * 1024;

double timeOf(clockid_t clock) {
    timespec time{};
    clock_gettime(clock, &time);
    return static_cast<double>(time.tv_sec) * 1e3 + static_cast<double>(time.tv_nsec) / 1e6;
}

} // namespace

double realTime() {
    return timeOf(CLOCK_MONOTONIC);
}

double processCpuTime() {
    return timeOf(CLOCK_PROCESS_CPUTIME_ID);
}

double threadCpuTime() {
    return timeOf(CLOCK_THREAD_CPUTIME_ID);
}

// A call's own read shows up in the counter only afterwards, so the third call on a thread
// subtracts 2. The exception on failure keeps the loop from running for ever if the label is
// missing.
long threadFileReads() {
    thread_local long ownReads = 0;
    std::ifstream counters("/proc/thread-self/io");
    counters.exceptions(std::ios::failbit);
    std::string name;
    long count = 0;
    while (name != "syscr:") {
        counters >> name >> count;
    }
    return count - ownReads++;
}

double heapMegabytes() {
    const auto heap = mallinfo2();
    // Blocks that malloc maps on their own are not part of uordblks and have to be added.
    return static_cast<double>(heap.uordblks + heap.hblkhd) / BYTES_PER_MEGABYTE;
}

double residentMegabytes() {
    long mappedPages = 0;
    long residentPages = 0;
    std::ifstream("/proc/self/statm") >> mappedPages >> residentPages;
    return static_cast<double>(residentPages * sysconf(_SC_PAGESIZE)) / BYTES_PER_MEGABYTE;
}

Frames& frames() {
    static Frames shown;
    return shown;
}

void report(const std::string& name, double value) {
    std::cout << name << ' ' << std::fixed << value << std::endl;
}

void CpuMeter::reportAs(const std::string& name) const {
    const double time = realTime() - start_;
    // Milliseconds over milliseconds: 3000 of processor time in 6000 is 0.5 cores.
    report(name + ".cpu", (processCpuTime() - startCpu_) / time);
    report(name + ".fps", (frames().count - startFrames_) * 1000 / time);
}

} // namespace quorble::bench

extern "C" void __real_SDL_RenderPresent(SDL_Renderer* renderer);

extern "C" void __wrap_SDL_RenderPresent(SDL_Renderer* renderer) {
    using namespace quorble::bench;
    // Taken before the real call, which may block until the screen refreshes.
    frames().handedOverAt = realTime();
    __real_SDL_RenderPresent(renderer);
    if (++frames().count == 1) {
        report("firstFrameAt", realTime());
    }
    if (frames().onShown) {
        frames().onShown();
    }
}
