/*
 * Checks that Escape events sent to a component become visible to Input by frame, not at the
 * moment they arrive. The manual driver steps frames by hand, so each assertion falls at a known
 * point between event and frame.
 */
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QKeyEvent>
#include <QObject>

#include "platform/runtime/Component.h"
#include "platform/runtime/Input.h"
#include "platform/runtime/ManualFrameDriver.h"

using namespace Zelvat;

namespace {
class Anything : public QObject, public Component {
public:
    Anything() : Component(this) {}
};

void Send(QObject* target, QEvent::Type type, int key) {
    QKeyEvent event(type, key, Qt::NoModifier);
    QCoreApplication::sendEvent(target, &event);
}
}  // namespace

TEST(Input, EscapeCountsInTheFrameAfterItsEventOnly) {
    Anything target;  // the runtime's filter is installed with the first component
    ManualFrameDriver frames;
    Send(&target, QEvent::KeyPress, Qt::Key_Escape);
    EXPECT_FALSE(Input::GetEscapeDown());
    frames.Step(0.016F);
    EXPECT_TRUE(Input::GetEscapeDown());
    EXPECT_FALSE(Input::GetEscapeUp());
    Send(&target, QEvent::KeyRelease, Qt::Key_Escape);
    // This step both ends the press and shows the release, as each lasts a single frame.
    frames.Step(0.016F);
    EXPECT_FALSE(Input::GetEscapeDown());
    EXPECT_TRUE(Input::GetEscapeUp());
    // Another key must leave both Escape flags false.
    Send(&target, QEvent::KeyPress, Qt::Key_A);
    frames.Step(0.016F);
    EXPECT_FALSE(Input::GetEscapeDown());
    EXPECT_FALSE(Input::GetEscapeUp());
}
