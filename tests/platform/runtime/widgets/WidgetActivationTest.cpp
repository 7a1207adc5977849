/*
 * Checks how showing and hiding widgets drives the enabling, waking and stepping of the components
 * built on them. The widgets log into a list owned by the test, which mixes calls made directly by
 * show and hide with those made by frame steps.
 */
#include <gtest/gtest.h>

#include <QStringList>
#include <QWidget>

#include "platform/runtime/Component.h"
#include "platform/runtime/ManualFrameDriver.h"
#include "platform/runtime/Runtime.h"

using namespace Zelvat;
using namespace Qt::Literals::StringLiterals;

namespace {
class Shown : public QWidget, public Component {
public:
    Shown(QStringList& calls, QWidget* parent) : QWidget(parent), Component(this), _calls(calls) {}

protected:
    void OnEnable() override { _calls << u"enable"_s; }
    void OnDisable() override { _calls << u"disable"_s; }
    void Update(float) override { _calls << u"update"_s; }

private:
    QStringList& _calls;
};
}  // namespace

// A widget component is enabled while it and every parent are shown, and is stepped only then.
TEST(WidgetActivation, FollowsTheShownStateOfTheWidgetAndItsParents) {
    // Declared before the window so that it outlives the child widgets, which hold a reference to
    // it and are deleted with the window.
    QStringList calls;
    QWidget window;
    auto* panel = new QWidget(&window);
    auto* label = new Shown(calls, panel);
    Runtime::WakeAll();
    EXPECT_TRUE(calls.isEmpty()) << "built but not shown";
    EXPECT_FALSE(label->IsActive());

    // Qt shows children along with their parent unless they were hidden explicitly, so this
    // reaches the label through the panel, and enable is logged without a frame step.
    window.show();
    EXPECT_EQ(calls, QStringList{u"enable"_s});
    ManualFrameDriver frames;
    frames.Step(0.1F);
    panel->hide();
    frames.Step(0.1F);
    // The label is already invisible through its panel, but an explicit hide makes Qt leave it
    // hidden when the panel returns.
    label->hide();
    panel->show();
    frames.Step(0.1F);
    EXPECT_EQ(calls, (QStringList{u"enable"_s, u"update"_s, u"disable"_s}))
        << "a hidden widget stays disabled when its parent is shown again";

    label->show();
    frames.Step(0.1F);
    EXPECT_EQ(calls.mid(3), (QStringList{u"enable"_s, u"update"_s}));
}

namespace {
// Shows the panel from its own wake, as the panel manager opens the first panel from its start-up.
class Opener : public QObject, public Component {
public:
    explicit Opener(QStringList& calls) : Component(this), _calls(calls) {}
    QWidget* panel = nullptr;

protected:
    void Awake() override {
        panel->show();
        // Logged after show returns, so the panel's entries come first only if it was woken within
        // that call.
        _calls << u"opened"_s;
    }

private:
    QStringList& _calls;
};

class WakeRecorder : public QWidget, public Component {
public:
    WakeRecorder(QStringList& calls, QWidget* parent) : QWidget(parent), Component(this), _calls(calls) {}

protected:
    void Awake() override { _calls << u"panel awake"_s; }
    void OnEnable() override { _calls << u"panel enable"_s; }

private:
    QStringList& _calls;
};
}  // namespace

TEST(WidgetActivation, APanelShownDuringTheWakeOfTheLayoutIsWokenBeforeItIsUsed) {
    QStringList calls;
    QWidget window;
    Opener opener(calls);  // built first, so woken first
    opener.panel = new WakeRecorder(calls, &window);
    // Without this explicit hide, window.show would show the panel before the opener wakes.
    opener.panel->hide();
    window.show();
    Runtime::WakeAll();
    EXPECT_EQ(calls, (QStringList{u"panel awake"_s, u"panel enable"_s, u"opened"_s}));
}
