/*
 * Checks the order of life-cycle calls by stepping frames by hand and comparing a log with the
 * expected list. Building a component makes it known to the runtime, WakeAll then gives it awake
 * and enable, and a ManualFrameDriver step brings start and update. Most components here write to
 * one list shared by the tests, so a test clears it just before the part it compares. The last
 * test asks how long the runtime may wait before a frame is needed.
 */
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QKeyEvent>
#include <QObject>
#include <QStringList>
#include <limits>

#include "platform/runtime/Component.h"
#include "platform/runtime/ManualFrameDriver.h"
#include "platform/runtime/Runtime.h"
#include "platform/runtime/Tasks.h"

using namespace Zelvat;
using namespace Qt::Literals::StringLiterals;

namespace {
// Recorders that go out of scope at the end of a test still add their destroyed entry here, so a
// test that compares the list must clear it first.
QStringList calls;

class Recorder : public QObject, public Component {
public:
    explicit Recorder(const QString& name = {}) : Component(this) { setObjectName(name); }
    ~Recorder() override { calls << objectName() + u":destroyed"_s; }

protected:
    void Awake() override { calls << objectName() + u":awake"_s; }
    void OnEnable() override { calls << objectName() + u":enable"_s; }
    void OnDisable() override { calls << objectName() + u":disable"_s; }
    void Start() override { calls << objectName() + u":start"_s; }
    // QString::number keeps six significant digits, so a step of 0.1F is logged as "0.1" although
    // the float is not exactly that.
    void Update(float deltaTime) override {
        calls << objectName() + u":update "_s + QString::number(deltaTime);
    }
};

class Other : public QObject, public Component {
public:
    Other() : Component(this) {}
};
}  // namespace

TEST(Runtime, WakesEveryObjectInBuildOrderAfterAllAreBuilt) {
    calls.clear();
    Recorder first(u"first"_s);
    Recorder second(u"second"_s);
    // A virtual call made while the Component base is being built would not reach Recorder's
    // overrides, so waking has to come from a later call.
    EXPECT_TRUE(calls.isEmpty());
    EXPECT_EQ(Runtime::FindObjectOfType<Recorder>(), &first) << "found before its wake";
    Runtime::WakeAll();
    EXPECT_EQ(calls,
              (QStringList{u"first:awake"_s, u"first:enable"_s, u"second:awake"_s, u"second:enable"_s}));
    Runtime::WakeAll();
    EXPECT_EQ(calls.size(), 4) << "a component wakes once";
}

TEST(Runtime, StartsBeforeTheFirstFrameAndStepsOnlyEnabledComponents) {
    calls.clear();
    Recorder panel(u"panel"_s);
    Runtime::WakeAll();
    calls.clear();
    ManualFrameDriver frames;
    frames.Step(0.5F);
    frames.Step(0.25F);
    // Start is logged once, just before the first update, and that same step already carries its
    // own 0.5.
    EXPECT_EQ(calls, (QStringList{u"panel:start"_s, u"panel:update 0.5"_s, u"panel:update 0.25"_s}));

    calls.clear();
    Runtime::SetActive(&panel, false);
    frames.Step(0.5F);
    Runtime::SetActive(&panel, true);
    frames.Step(0.5F);
    // The step taken while the panel was inactive adds nothing, and enabling it again brings no
    // second awake or start.
    EXPECT_EQ(calls, (QStringList{u"panel:disable"_s, u"panel:enable"_s, u"panel:update 0.5"_s}));
    EXPECT_EQ(Runtime::DeltaTime(), 0.5F);
}

TEST(Runtime, FindsOnlyActiveComponentsOfTheClass) {
    Recorder hidden;
    Runtime::WakeAll();
    Runtime::SetActive(&hidden, false);
    EXPECT_EQ(Runtime::FindObjectOfType<Recorder>(), nullptr);
    EXPECT_EQ(Runtime::FindObjectOfType<Other>(), nullptr);
    Recorder shown;
    // The lookup passes over hidden, which was built earlier but is inactive, and finds shown
    // although no WakeAll has run since it was built.
    EXPECT_EQ(Runtime::FindObjectOfType<Recorder>(), &shown);
}

TEST(Runtime, CreatesANamedObjectAndWakesItAtOnce) {
    calls.clear();
    auto* created = Runtime::CreateObject<Recorder>(u"_Zelvat.Recorder"_s);
    EXPECT_EQ(created->objectName(), u"_Zelvat.Recorder"_s);
    // The awake entry already carries the name, so the name has to be set before the object is
    // woken.
    EXPECT_EQ(calls, (QStringList{u"_Zelvat.Recorder:awake"_s, u"_Zelvat.Recorder:enable"_s}));
    calls.clear();
    // Shutdown disables and then deletes the created object, so the pointer must not be used after
    // this.
    Runtime::Shutdown();
    EXPECT_EQ(calls, (QStringList{u"_Zelvat.Recorder:disable"_s, u"_Zelvat.Recorder:destroyed"_s}));
}

TEST(Runtime, AComponentDestroyedDuringAFrameIsNotSteppedAgain) {
    calls.clear();
    auto* doomed = new Recorder(u"doomed"_s);
    Recorder survivor(u"survivor"_s);
    Runtime::WakeAll();
    ManualFrameDriver frames;
    // This step uses up the survivor's start, which leaves a lone update for the step compared
    // below.
    frames.Step(0.1F);
    delete doomed;
    calls.clear();
    frames.Step(0.1F);
    EXPECT_EQ(calls, (QStringList{u"survivor:update 0.1"_s}));
}

namespace {
// Q_OBJECT and Q_INVOKABLE make OnLocalize callable by its name as text, which is why the moc
// output is included further down. The counter hides the shared list inside this class.
class Listening : public QObject, public Component {
    Q_OBJECT
public:
    Listening() : Component(this) {}
    int calls = 0;
    Q_INVOKABLE void OnLocalize() { ++calls; }
};
}  // namespace

TEST(Runtime, TheByNameNotificationReachesActiveComponentsWithTheHandler) {
    Listening shown;
    Listening hidden;
    Other without;
    Runtime::WakeAll();
    Runtime::SetActive(&hidden, false);
    Runtime::SendMessageToAll("OnLocalize");
    EXPECT_EQ(shown.calls, 1);
    EXPECT_EQ(hidden.calls, 0);
}

#include "RuntimeTest.moc"

namespace {
class Needing : public QObject, public Component {
public:
    Needing() : Component(this) {}
    double need = std::numeric_limits<double>::infinity();
    double SecondsUntilNextFrameNeeded() const override { return need; }
};
}  // namespace

TEST(Runtime, TheNextFrameIsNeededForWhatIsPendingOrTheEarliestEnabledNeed) {
    constexpr double none = std::numeric_limits<double>::infinity();
    ManualFrameDriver frames;
    Needing component;
    EXPECT_EQ(Runtime::SecondsUntilNextFrameNeeded(), 0.0) << "to wake and start it";
    Runtime::WakeAll();
    EXPECT_EQ(Runtime::SecondsUntilNextFrameNeeded(), 0.0) << "to start it";
    frames.Step(0.1F);
    EXPECT_EQ(Runtime::SecondsUntilNextFrameNeeded(), none);

    component.need = 0.25;
    EXPECT_EQ(Runtime::SecondsUntilNextFrameNeeded(), 0.25);
    // 0.125 and 0.25 are exact in binary, so these results can be compared without a tolerance.
    Tasks::After(&component, 0.125F, [] {});
    EXPECT_EQ(Runtime::SecondsUntilNextFrameNeeded(), 0.125) << "the earlier of component and task";
    Runtime::SetActive(&component, false);
    EXPECT_EQ(Runtime::SecondsUntilNextFrameNeeded(), none) << "disabled, with its tasks stopped";
    Runtime::SetActive(&component, true);
    frames.Step(0.1F);

    QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QCoreApplication::sendEvent(&component, &escape);
    EXPECT_EQ(Runtime::SecondsUntilNextFrameNeeded(), 0.0) << "for the Escape of the next frame";
    frames.Step(0.1F);
    EXPECT_EQ(Runtime::SecondsUntilNextFrameNeeded(), 0.25);
    // The request outranks the component's 0.25 until one step has used it up.
    Runtime::RequestFrame();
    EXPECT_EQ(Runtime::SecondsUntilNextFrameNeeded(), 0.0);
    frames.Step(0.1F);
    EXPECT_EQ(Runtime::SecondsUntilNextFrameNeeded(), 0.25) << "a request asks for one frame";
}
