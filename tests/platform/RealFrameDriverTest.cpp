/*
 * Runs the real frame driver on a live Qt event loop and checks when it ticks, sleeps and wakes.
 * The test component states through SecondsUntilNextFrameNeeded whether it needs a frame, and its
 * Update counts that need down, so the loop falls asleep once the count reaches zero. The fixture
 * brings the driver to that sleep before each test body, which then compares frame counts and
 * elapsed time around a key press, a timed task or a new need.
 */
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QKeyEvent>
#include <QObject>
#include <QTimer>
#include <functional>
#include <limits>

#include "platform/Component.h"
#include "platform/Input.h"
#include "platform/RealFrameDriver.h"
#include "platform/Runtime.h"
#include "platform/Tasks.h"

using namespace Zelvat;

namespace {
// Needs every frame for a given number of frames, then none.
class Needy : public QObject, public Component {
public:
    Needy() : Component(this) {}
    int framesWanted = 0;
    int escapeFrames = 0;
    float lastDeltaTime = 0.0F;

    // Zero asks for a frame at once, infinity for none at all; after five updates from
    // framesWanted = 5 the answer turns to infinity.
    double SecondsUntilNextFrameNeeded() const override {
        return framesWanted > 0 ? 0.0 : std::numeric_limits<double>::infinity();
    }

protected:
    void Update(float deltaTime) override {
        lastDeltaTime = deltaTime;
        if (framesWanted > 0)
            --framesWanted;
        // Counts frames that see the key as down, not key events, so a press that lingered over
        // two frames would give 2.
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
    // Asks again instead of returning true, since the loop also quits when the ten seconds are
    // over.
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
        // Both conditions are needed: the count reaches zero inside the last Update, before the
        // driver has gone to sleep.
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
    // The extra 100 ms would let further frames show up, so exactly one more means the driver went
    // back to sleep after the key.
    EXPECT_EQ(Runtime::FrameCount(), asleep + 1);
    EXPECT_GE(component.lastDeltaTime, 0.3F) << "the frame after a sleep carries the time slept";

    const long long beforeTask = Runtime::FrameCount();
    bool fired = false;
    // The captured local stays valid because the test waits here until the task has run.
    Tasks::After(&component, 0.05F, [&fired] { fired = true; });
    ASSERT_TRUE(RunUntil([&fired] { return fired; }));
    RunFor(100);
    EXPECT_TRUE(frames.IsSleeping());
    EXPECT_GE(Runtime::FrameCount() - beforeTask, 1);
    EXPECT_LE(Runtime::FrameCount() - beforeTask, 2) << "woken for the deadline, not ticking towards it";

    // Only the field changes and nothing is told to wake, so the driver has to notice the need by
    // itself.
    component.framesWanted = 3;
    ASSERT_TRUE(RunUntil([this] { return component.framesWanted == 0; })) << "a need seen between frames";
}

// A wait counts down by frame times; begun after the loop had slept, it once counted the time slept too.
TEST_F(SleepingScene, AWaitBegunWhileTheLoopSleepsCountsFromWhenItBegan) {
    // Sleeps longer than the wait that follows: if these 300 ms were charged to the 200 ms task,
    // it would fire at once.
    RunFor(300);
    QElapsedTimer sinceBegun;
    sinceBegun.start();
    qint64 waited = -1;
    Tasks::After(&component, 0.2F, [&] { waited = sinceBegun.elapsed(); });
    ASSERT_TRUE(RunUntil([&waited] { return waited >= 0; }));
    // One millisecond of slack, as elapsed() counts in whole milliseconds.
    EXPECT_GE(waited, 199);
}
