/*
 * Runs coroutine tasks against frame time that the tests step by hand. Owner's coroutines add an
 * entry to steps between their waits, so the list shows how far a task has come. Tasks::Start runs
 * a task up to its first wait, and later frame steps resume it as long as its owner stays active.
 * The last test checks how soon the waiting tasks need a frame.
 */
#include <gtest/gtest.h>

#include <QObject>
#include <QStringList>
#include <limits>

#include "platform/runtime/ManualFrameDriver.h"
#include "platform/runtime/Runtime.h"
#include "platform/runtime/Tasks.h"

using namespace Zelvat;
using namespace Qt::Literals::StringLiterals;

namespace {
class Owner : public QObject, public Component {
public:
    Owner() : Component(this) {}
    QStringList steps;
    int checks = 0;

    Task Countdown() {
        steps << u"begin"_s;
        co_await NextFrame{};
        steps << u"frame"_s;
        co_await WaitSeconds{1.0F};
        steps << u"second"_s;
    }

    // The task keeps the pointer and reads it again at later checks, so the flag must outlive the
    // task.
    Task WaitForFlag(const bool* flag) {
        co_await WaitUntil{[flag] { return *flag; }};
        steps << u"flag"_s;
    }

    // The condition it waits for closes its owner, as a request answered by closing the panel does.
    Task WaitToClose() {
        // The first check says no, so that the task really waits. The second deactivates the owner
        // and with it stops the very task whose condition is running, so its true must not lead to
        // a resume.
        co_await WaitUntil{[this] {
            if (++checks == 1)
                return false;
            Runtime::SetActive(this, false);
            return true;
        }};
        steps << u"resumed"_s;
    }

    Task Outer() {
        co_await Countdown();
        steps << u"after inner"_s;
    }
};
}  // namespace

TEST(Tasks, RunsToTheFirstWaitAtOnceThenResumesFrameByFrame) {
    Owner owner;
    Runtime::WakeAll();
    ManualFrameDriver frames;
    const auto id = Tasks::Start(&owner, owner.Countdown());
    EXPECT_EQ(owner.steps, QStringList{u"begin"_s});
    // This step ends the NextFrame wait, and the second begins only now. If this 0.4 counted too,
    // the wait would stand at 1.2 after the next two steps and the task would be over too early.
    frames.Step(0.4F);
    EXPECT_EQ(owner.steps, (QStringList{u"begin"_s, u"frame"_s}));
    frames.Step(0.4F);
    frames.Step(0.4F);
    EXPECT_TRUE(Tasks::IsRunning(id)) << "0.8 of the 1 second waited";
    frames.Step(0.2F);
    EXPECT_EQ(owner.steps.last(), u"second"_s);
    EXPECT_FALSE(Tasks::IsRunning(id));
}

TEST(Tasks, WaitsForARequestAndForAnotherTask) {
    Owner owner;
    Runtime::WakeAll();
    ManualFrameDriver frames;
    bool answered = false;
    Tasks::Start(&owner, owner.WaitForFlag(&answered));
    frames.Step(1.0F);
    EXPECT_TRUE(owner.steps.isEmpty());
    answered = true;
    // The flag changed between steps and is noticed at the next one, however short that is.
    frames.Step(0.01F);
    EXPECT_EQ(owner.steps, QStringList{u"flag"_s});

    owner.steps.clear();
    Tasks::Start(&owner, owner.Outer());
    frames.Run(3.0, 0.1F);
    EXPECT_EQ(owner.steps, (QStringList{u"begin"_s, u"frame"_s, u"second"_s, u"after inner"_s}));
}

TEST(Tasks, StopWhenTheirOwnerIsDeactivatedOrDestroyed) {
    ManualFrameDriver frames;
    Owner closed;
    auto* destroyed = new Owner();
    Runtime::WakeAll();
    bool ran = false;
    Tasks::After(&closed, 0.5F, [&ran] { ran = true; });
    Tasks::After(destroyed, 0.5F, [&ran] { ran = true; });
    EXPECT_EQ(Tasks::Count(&closed), 1);
    Runtime::SetActive(&closed, false);
    delete destroyed;
    // Two seconds go well past both 0.5 second deadlines, so a task that survived its owner would
    // have set the flag.
    frames.Run(2.0, 0.1F);
    EXPECT_FALSE(ran);
    EXPECT_EQ(Tasks::Count(&closed), 0);
}

TEST(Tasks, ManualDriverPlaysHoursInMilliseconds) {
    Owner owner;
    Runtime::WakeAll();
    int fired = 0;
    const double begin = Runtime::Time();
    Tasks::After(&owner, 7 * 3600.0F, [&fired] { ++fired; });
    // 25200 seconds at 60 frames a second make about 1.5 million steps. The tolerance of 0.01 is
    // less than one frame, so neither a lost frame nor rounding that piles up would pass.
    ManualFrameDriver().Run(7 * 3600.0, 1.0F / 60.0F);
    EXPECT_EQ(fired, 1);
    EXPECT_NEAR(Runtime::Time() - begin, 7 * 3600.0, 0.01);
}

namespace {
// Starts its countdown from its first frame step, as a panel does when a key opens another panel.
class StartsInUpdate : public Owner {
protected:
    // The flag keeps later frames from starting another countdown, which would add a second
    // "begin".
    void Update(float) override {
        if (!_started) {
            _started = true;
            Tasks::Start(this, Countdown());
        }
    }

private:
    bool _started = false;
};
}  // namespace

TEST(Tasks, AWaitBegunDuringAFrameEndsInALaterFrame) {
    StartsInUpdate owner;
    Runtime::WakeAll();
    ManualFrameDriver frames;
    // The task starts inside this step, so the same step must not end its NextFrame wait.
    frames.Step(0.5F);
    EXPECT_EQ(owner.steps, QStringList{u"begin"_s}) << "the next frame has not come yet";
    frames.Step(0.5F);
    EXPECT_EQ(owner.steps, (QStringList{u"begin"_s, u"frame"_s}));
    frames.Step(0.5F);
    EXPECT_EQ(owner.steps.size(), 2) << "half of the second waited";
    // Only the third and fourth steps count towards the second: 0.5 + 0.5.
    frames.Step(0.5F);
    EXPECT_EQ(owner.steps.last(), u"second"_s);
}

TEST(Tasks, AWaitWhoseConditionClosesTheOwnerEndsTheTask) {
    Owner owner;
    Runtime::WakeAll();
    ManualFrameDriver frames;
    const auto id = Tasks::Start(&owner, owner.WaitToClose());
    frames.Step(0.1F);
    EXPECT_FALSE(Tasks::IsRunning(id));
    EXPECT_TRUE(owner.steps.isEmpty());
}

TEST(Tasks, TheNextFrameIsNeededByTheSoonestWait) {
    constexpr double none = std::numeric_limits<double>::infinity();
    Owner owner;
    Runtime::WakeAll();
    ManualFrameDriver frames;
    EXPECT_EQ(Tasks::SecondsUntilNextFrameNeeded(), none);

    // This id belongs to the task running Outer, so the IsRunning check at the end covers the
    // outer task as well as the countdown it awaits.
    const auto inner = Tasks::Start(&owner, owner.Outer());
    EXPECT_EQ(Tasks::SecondsUntilNextFrameNeeded(), 0.0) << "the inner task waits for the next frame";
    frames.Step(0.25F);
    EXPECT_DOUBLE_EQ(Tasks::SecondsUntilNextFrameNeeded(), 1.0) << "its second, and the outer waits for it";
    frames.Step(0.25F);
    EXPECT_DOUBLE_EQ(Tasks::SecondsUntilNextFrameNeeded(), 0.75);

    bool answered = false;
    Tasks::Start(&owner, owner.WaitForFlag(&answered));
    EXPECT_EQ(Tasks::SecondsUntilNextFrameNeeded(), 0.0) << "a condition is checked every frame";
    answered = true;
    // Of these four steps the first finds the flag set and the third uses up the 0.75 still to
    // wait, so "after inner" comes after "flag".
    frames.Run(1.0, 0.25F);
    EXPECT_EQ(owner.steps.last(), u"after inner"_s);
    EXPECT_FALSE(Tasks::IsRunning(inner));
    EXPECT_EQ(Tasks::SecondsUntilNextFrameNeeded(), none);
}
