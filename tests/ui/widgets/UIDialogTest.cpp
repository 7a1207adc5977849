#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QTest>

#include "platform/runtime/ManualFrameDriver.h"
#include "platform/runtime/Runtime.h"
#include "ui/widgets/UIDialog.h"

using namespace Zelvat;
using namespace Qt::Literals::StringLiterals;

namespace {
// A panel whose default widget is chosen from outside, as a panel chooses one of its own.
class FocusingPanel : public UIDialog {
public:
    using UIDialog::UIDialog;
    void SetDefault(QWidget* widget) { defaultSelected = widget; }
};

// A shown, active window holding one panel with a field to focus.
struct PanelInWindow {
    PanelInWindow() {
        panel = new FocusingPanel(&window);
        field = new QLineEdit(panel);
        other = new QLineEdit(&window);
        window.resize(400, 300);
        window.show();
        window.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&window));
        // The panel manager clears the focus on every close; a panel opens with none.
        if (QWidget* focused = QApplication::focusWidget())
            focused->clearFocus();
        Runtime::WakeAll();
    }
    QWidget window;
    FocusingPanel* panel;
    QLineEdit* field;
    QLineEdit* other;
};
}  // namespace

TEST(UIDialog, FocusesTheDefaultWidgetOneFrameAfterOpening) {
    PanelInWindow shown;
    ManualFrameDriver frames;
    frames.Step(0.02F);  // the start-up task has nothing to do before the panel has a default widget
    shown.other->setFocus();
    shown.panel->SetDefault(shown.field);
    shown.panel->Open(nullptr);
    EXPECT_TRUE(shown.other->hasFocus()) << "not before the next frame";
    frames.Step(0.02F);
    EXPECT_TRUE(shown.field->hasFocus());
}

TEST(UIDialog, WithoutADefaultWidgetTheFocusStaysCleared) {
    PanelInWindow shown;
    ManualFrameDriver frames;
    shown.panel->Open(nullptr);
    frames.Run(0.1, 0.02F);
    EXPECT_EQ(QApplication::focusWidget(), nullptr);
}

TEST(UIDialog, TheStartUpTaskFocusesTheDefaultWidgetWithoutAnOpening) {
    PanelInWindow shown;
    shown.panel->SetDefault(shown.field);
    ManualFrameDriver frames;
    frames.Run(0.04, 0.02F);
    EXPECT_TRUE(shown.field->hasFocus());
}

TEST(UIDialog, ClosingRunsTheExitCallbackOfTheParametersWithThePanel) {
    UIDialog panel;
    panel.OnClose();  // no parameters: nothing to call
    EXPECT_FALSE(panel.CallbackOnExit());

    auto parameters = std::make_shared<PanelParams>();
    UIDialog* closed = nullptr;
    parameters->CallbackOnExit = [&closed](UIDialog* dialog) { closed = dialog; };
    panel.Open(parameters);
    EXPECT_EQ(panel.Params(), parameters);
    panel.OnClose();
    EXPECT_EQ(closed, &panel);
    EXPECT_TRUE(panel.HidesHUD());
    EXPECT_FALSE(panel.CanBeClosedWithEsc());
}
