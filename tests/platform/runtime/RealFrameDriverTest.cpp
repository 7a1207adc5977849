#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QKeyEvent>
#include <QObject>
#include <QTimer>
#include <QWindow>
#include <functional>
#include <limits>
#include <numeric>
#include <vector>

#include "platform/runtime/Component.h"
#include "platform/runtime/Input.h"
#include "platform/runtime/RealFrameDriver.h"
#include "platform/runtime/Runtime.h"
#include "platform/runtime/Tasks.h"

using namespace Zelvat;

namespace {
// Needs every frame for a given number of frames, then one frame every so many seconds (never, unless
// set).
class Needy : public QObject, public Component {
public:
    Needy() : Component(this) { sinceStart.start(); }
    int framesWanted = 0;
    double everySeconds = std::numeric_limits<double>::infinity();
    int escapeFrames = 0;
    float lastDeltaTime = 0.0F;
    std::vector<float> deltaTimes;
    // When each frame reached the component, by a clock of its own.
    std::vector<qint64> reached;
    QElapsedTimer sinceStart;

    double SecondsUntilNextFrameNeeded() const override { return framesWanted > 0 ? 0.0 : everySeconds; }

protected:
    void Update(float deltaTime) override {
        lastDeltaTime = deltaTime;
        deltaTimes.push_back(deltaTime);
        reached.push_back(sinceStart.nsecsElapsed());
        if (framesWanted > 0)
            --framesWanted;
        if (Input::GetEscapeDown())
            ++escapeFrames;
    }
};

// Runs the event loop until `done`; the deadline only ends a run that never gets there.
bool RunUntil(const std::function<bool()>& done) {
    QEventLoop loop;
    QElapsedTimer deadline;
    deadline.start();
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, &loop, [&] {
        if (done() || deadline.elapsed() > 10'000)
            loop.quit();
    });
    poll.start(10);
    loop.exec();
    return done();
}

void RunFor(int milliseconds) {
    QEventLoop loop;
    QTimer::singleShot(milliseconds, &loop, &QEventLoop::quit);
    loop.exec();
}

void PressEscape(QObject* target) {
    QKeyEvent event(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QCoreApplication::sendEvent(target, &event);
}

struct SleepingScene : ::testing::Test {
    Needy component;
    RealFrameDriver frames;

    void SetUp() override {
        Runtime::WakeAll();
        component.framesWanted = 5;
        frames.Start();
        ASSERT_TRUE(RunUntil([this] { return component.framesWanted == 0 && frames.IsSleeping(); }));
    }
};
}  // namespace

TEST_F(SleepingScene, StopsTickingWhenNothingNeedsFramesAndWakesForAKeyAndATimedTask) {
    const long long asleep = Runtime::FrameCount();
    RunFor(300);
    EXPECT_EQ(Runtime::FrameCount(), asleep) << "no frame while nothing needs one";

    PressEscape(&component);
    ASSERT_TRUE(RunUntil([this] { return component.escapeFrames > 0; }));
    RunFor(100);
    EXPECT_EQ(component.escapeFrames, 1) << "Escape went down in the one frame after the key";
    EXPECT_EQ(Runtime::FrameCount(), asleep + 1);

    const long long beforeTask = Runtime::FrameCount();
    bool fired = false;
    Tasks::After(&component, 0.05F, [&fired] { fired = true; });
    ASSERT_TRUE(RunUntil([&fired] { return fired; }));
    RunFor(100);
    EXPECT_TRUE(frames.IsSleeping());
    EXPECT_GE(Runtime::FrameCount() - beforeTask, 1);
    EXPECT_LE(Runtime::FrameCount() - beforeTask, 2) << "woken for the deadline, not ticking towards it";

    component.framesWanted = 3;
    ASSERT_TRUE(RunUntil([this] { return component.framesWanted == 0; })) << "a need seen between frames";
}

// A clock started by a click after the loop slept with nothing to do must not count the time slept.
TEST_F(SleepingScene, TheTimeSleptWithNothingNeedingFramesBelongsToNoFrame) {
    RunFor(1000);
    PressEscape(&component);
    ASSERT_TRUE(RunUntil([this] { return component.escapeFrames > 0; }));
    EXPECT_LT(component.lastDeltaTime, 0.5F);
}

// The clock sleeps to its next whole second; its game time is the sum of the frame times and must keep
// all of the time between them.
TEST_F(SleepingScene, AFrameNeededInSomeSecondsCarriesTheWholeTimeSinceTheLastFrame) {
    const std::size_t first = component.deltaTimes.size();
    component.everySeconds = 0.2;
    ASSERT_TRUE(RunUntil([this, first] { return component.deltaTimes.size() >= first + 5; }));
    const std::vector<float> times(component.deltaTimes.begin() + static_cast<std::ptrdiff_t>(first) + 1,
                                   component.deltaTimes.end());
    for (const float each : times)
        EXPECT_GE(each, 0.2F - 1e-4F) << "no frame before it is needed";
    const double counted = std::accumulate(times.begin(), times.end(), 0.0);
    const double passed = static_cast<double>(component.reached.back() - component.reached[first]) / 1e9;
    EXPECT_NEAR(counted, passed, 0.02);
}

// A pause clicked most of a second after the clock's last frame: without a frame first, the clock either
// lost that part of the second or, for a seek, counted it again after the seek.
TEST_F(SleepingScene, InputToTheWindowWhileAFrameIsDueLaterComesAfterAFrame) {
    component.everySeconds = 10.0;
    component.framesWanted = 1;
    ASSERT_TRUE(RunUntil([this] { return component.framesWanted == 0; }));
    RunFor(300);
    QWindow window;
    const long long before = Runtime::FrameCount();
    QKeyEvent space(QEvent::KeyPress, Qt::Key_Space, Qt::NoModifier);
    QCoreApplication::sendEvent(&window, &space);
    EXPECT_EQ(Runtime::FrameCount(), before + 1) << "a frame ran before the key was handled";
    EXPECT_GE(component.lastDeltaTime, 0.3F);
    QCoreApplication::sendEvent(&window, &space);
    EXPECT_EQ(Runtime::FrameCount(), before + 1) << "not again within a frame interval";
}

// A wait counts down by frame times; begun after the loop had slept, it once counted the time slept too.
TEST_F(SleepingScene, AWaitBegunWhileTheLoopSleepsCountsFromWhenItBegan) {
    RunFor(300);
    QElapsedTimer sinceBegun;
    sinceBegun.start();
    qint64 waited = -1;
    Tasks::After(&component, 0.2F, [&] { waited = sinceBegun.elapsed(); });
    ASSERT_TRUE(RunUntil([&waited] { return waited >= 0; }));
    EXPECT_GE(waited, 199);
}
