// The clock rewrites its time texts every frame: SetTime must stay cheap and allocate nothing.
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <new>

#include "core/TimeString.h"

namespace {
std::atomic<long long> allocations{0};
}  // namespace

// Replaces the program's plain new, so each allocation through it adds one. A size of zero asks
// for one byte, as malloc(0) may return null, which would throw here.
void* operator new(std::size_t size) {
    ++allocations;
    if (void* memory = std::malloc(size == 0 ? 1 : size))
        return memory;
    throw std::bad_alloc();
}
void operator delete(void* memory) noexcept {
    std::free(memory);
}
void operator delete(void* memory, std::size_t) noexcept {
    std::free(memory);
}

static void SetTimeEveryFrame(benchmark::State& state) {
    Zelvat::TimeString text;
    float time = 0.0F;
    const long long before = allocations;
    for (auto _ : state) {
        text.SetTime(time);
        time += 1.0F / 60.0F;
        // Starting over keeps the steps real: from 524288 on, adding 1/60 to a float rounds back
        // to the same value.
        if (time > 25200.0F)
            time = 0.0F;
        benchmark::ClobberMemory();
    }
    // The total over the whole run, not a figure per iteration.
    state.counters["allocations"] = static_cast<double>(allocations - before);
}
BENCHMARK(SetTimeEveryFrame);

static void StrOncePerSecond(benchmark::State& state) {
    Zelvat::TimeString text;
    float time = 0.0F;
    for (auto _ : state) {
        text.SetTime(time += 1.0F);
        benchmark::DoNotOptimize(text.Str());
    }
}
BENCHMARK(StrOncePerSecond);
