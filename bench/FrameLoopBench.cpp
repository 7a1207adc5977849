// What one frame of the runtime costs with a panel's worth of components and waiting tasks.
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QObject>
#include <memory>
#include <vector>

#include "platform/runtime/Component.h"
#include "platform/runtime/ManualFrameDriver.h"
#include "platform/runtime/Runtime.h"
#include "platform/runtime/Tasks.h"

namespace {
class Stepped : public QObject, public Zelvat::Component {
public:
    Stepped() : Component(this) {}
    float elapsed = 0.0F;

protected:
    void Update(float deltaTime) override { elapsed += deltaTime; }
};
}  // namespace

static void Frame(benchmark::State& state) {
    // A QObject can be neither copied nor moved, so the vector owns pointers and can grow freely.
    std::vector<std::unique_ptr<Stepped>> components;
    for (int i = 0; i < state.range(0); ++i)
        components.push_back(std::make_unique<Stepped>());
    Zelvat::Runtime::WakeAll();
    // One waiting task per component: with frames of 1/60, a delay of 1e9 takes about 6e10 frames
    // to run out, so the tasks are still waiting throughout the measurement.
    for (auto& component : components)
        Zelvat::Tasks::After(component.get(), 1e9F, [] {});
    Zelvat::ManualFrameDriver frames;
    for (auto _ : state)
        frames.Step(1.0F / 60.0F);
    // An item is one component in one frame: 10 frames of 100 components count as 1000.
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(Frame)->Arg(10)->Arg(100)->Arg(1000);

// Has its own main so that the application object exists before the first benchmark runs.
int main(int argc, char** argv) {
    QCoreApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
