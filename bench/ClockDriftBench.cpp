// How far the clock's game time strays from the time that really passed over a long tournament: seven
// hours of frames of 8 to 40 ms (seeded jitter) played through the frame loop into the clock, beside a
// 32-bit float accumulator that adds each frame to the game time. Prints one table; the goal is the clock
// within 1 ms of the ideal after 7 hours.
#include <benchmark/benchmark.h>

#include <QObject>
#include <cmath>
#include <cstdio>
#include <random>

#include "clock/TournamentClock.h"
#include "model/LocalTournamentManager.h"
#include "platform/runtime/Component.h"
#include "platform/runtime/ManualFrameDriver.h"
#include "platform/runtime/Runtime.h"

namespace {

// The clock as the panel drives it: stepped by the frame loop with the frame time it hands out.
class SteppedClock : public QObject, public Zelvat::Component {
public:
    SteppedClock() : Component(this) {}
    Zelvat::TournamentClock clock;

protected:
    void Update(float deltaTime) override { clock.Step(deltaTime); }
};

void ProvideOneLongLevel() {
    Zelvat::LocalTournamentManager::Create();
    auto* local = dynamic_cast<Zelvat::LocalTournamentManager*>(Zelvat::TournamentManager::Instance());
    if (local->CurrentTournament() == nullptr)
        local->CreateNewTournament()->Levels = QList<Zelvat::TournamentLevel>{{100, 200, 0, 8 * 60, 0}};
}

}  // namespace

static void ClockDriftOverSevenHours(benchmark::State& state) {
    ProvideOneLongLevel();
    SteppedClock stepped;
    Zelvat::Runtime::WakeAll();
    Zelvat::ManualFrameDriver frames;
    constexpr long long MicrosecondsPerHour = 3'600'000'000LL;
    double worstEngineMilliseconds = 0;
    double floatMilliseconds = 0;
    for (auto _ : state) {
        stepped.clock.Open();
        stepped.clock.StartOrPause();
        std::mt19937 random(20261224);
        std::uniform_int_distribution<int> frameMicroseconds(8000, 40000);
        long long idealMicroseconds = 0;  // exact: the sum of whole microseconds
        float floatAccumulator = 0;
        long long frameCount = 0;
        std::printf("\n%6s %10s %16s %18s %14s %18s %14s\n", "hours", "frames", "ideal (s)", "clock (s)",
                    "clock off (ms)", "float sum (s)", "float off (ms)");
        for (int hour = 1; hour <= 7; ++hour) {
            while (idealMicroseconds < hour * MicrosecondsPerHour) {
                const int micros = frameMicroseconds(random);
                idealMicroseconds += micros;
                const float frame = static_cast<float>(micros) / 1e6F;
                floatAccumulator += frame;
                frames.Step(frame);
                ++frameCount;
            }
            const double ideal = static_cast<double>(idealMicroseconds) / 1e6;
            const double engine = stepped.clock.GameTime();
            const double engineOff = (engine - ideal) * 1e3;
            const double floatOff = (static_cast<double>(floatAccumulator) - ideal) * 1e3;
            worstEngineMilliseconds = std::max(worstEngineMilliseconds, std::abs(engineOff));
            floatMilliseconds = floatOff;
            std::printf("%6d %10lld %16.6f %18.6f %14.6f %18.6f %14.3f\n", hour, frameCount, ideal, engine,
                        engineOff, static_cast<double>(floatAccumulator), floatOff);
        }
        std::fflush(stdout);
    }
    state.counters["clock_worst_off_ms"] = worstEngineMilliseconds;
    state.counters["float_off_ms_at_7h"] = floatMilliseconds;
}
BENCHMARK(ClockDriftOverSevenHours)->Iterations(1)->Unit(benchmark::kMillisecond);
