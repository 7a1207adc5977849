#include "ui/widgets/ColorSettingsPanel.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QPushButton>
#include <QTest>
#include <limits>

#include "layouts/widgets/ColorSettingsPanelLayout.h"
#include "layouts/widgets/SettingsPanelLayout.h"
#include "ui/widgets/BackgroundImage.h"
#include "ui/widgets/ColorButton.h"
#include "ui/widgets/ColorPicker.h"
#include "ui/widgets/GameController.h"
#include "ui/widgets/SettingsPanel.h"
#include "ui/widgets/ShellFixture.h"

using namespace Zelvat;
using namespace Zelvat::Testing;
using namespace Qt::Literals::StringLiterals;

namespace {
// The settings panel open from the list, with the real colour panels ready to open over it.
struct ColorScreen : PanelScreen {
    ColorScreen()
        : PanelScreen({u"TournamentSelection"_s},
                      {&SettingsPanelLayout::Build, &ColorSettingsPanelLayout::Build}) {
        OpenFrom(u"TournamentSelection"_s, SettingsPanel::Name);
    }

    static Color Current() { return GameController::Instance()->CurrentSettings().BackgroundColor; }
    QPushButton* Button(QWidget* panel, const QString& name) const {
        return panel->findChild<QPushButton*>(name);
    }
    // What the background and the settings panel's colour button show.
    QColor OnBackground() const { return window.Background()->Color(); }
    QColor OnButton() const { return settings->findChild<ColorButton*>(u"ColorButton"_s)->SwatchColor(); }

    SettingsPanel* settings = Landscape<SettingsPanel>();
    ColorSettingsPanel* color = Landscape<ColorSettingsPanel>();
};

QColor Shown(const Color& color) {
    return QColor::fromRgbF(color.r, color.g, color.b, color.a);
}

struct Leaving {
    const char* button;
    bool keepsThePick;
};
void PrintTo(const Leaving& leaving, std::ostream* out) {
    *out << leaving.button;
}
}  // namespace

class ColorSettingsPanelLeaving : public testing::TestWithParam<Leaving> {};

// Every move of the picker shows at once on the background and on the colour button; confirm keeps it,
// cancel puts back the colour the panel opened with.
TEST_P(ColorSettingsPanelLeaving, ThePickShowsAtOnceAndIsKeptOnlyOnConfirm) {
    const Leaving leaving = GetParam();
    ColorScreen screen;
    const Color before = ColorScreen::Current();
    EXPECT_EQ(screen.OnButton(), Shown(before));

    QTest::mouseClick(screen.settings->findChild<ColorButton*>(u"ColorButton"_s), Qt::LeftButton);
    ASSERT_TRUE(screen.Ui()->IsOpen(ColorSettingsPanel::Name));
    EXPECT_TRUE(screen.Ui()->IsOpen(SettingsPanel::Name)) << "the picker opens over the settings";
    ColorPicker* picker = screen.color->findChild<ColorPicker*>(u"ColorPicker"_s);
    EXPECT_EQ(picker->CurrentColor(), before);

    // Full saturation, full value, on the blue hue of the default colour.
    QTest::mouseClick(picker, Qt::LeftButton, {}, picker->SquarePoint(1, 1).toPoint());
    const Color picked = ColorScreen::Current();
    EXPECT_NE(picked, before);
    EXPECT_EQ(picked.a, before.a) << "the picker leaves the opacity alone";
    EXPECT_EQ(screen.OnBackground(), Shown(picked));
    EXPECT_EQ(screen.OnButton(), Shown(picked));

    QTest::mouseClick(screen.Button(screen.color, QString::fromLatin1(leaving.button)), Qt::LeftButton);
    EXPECT_FALSE(screen.Ui()->IsOpen(ColorSettingsPanel::Name));
    const Color after = leaving.keepsThePick ? picked : before;
    EXPECT_EQ(ColorScreen::Current(), after);
    EXPECT_EQ(screen.OnBackground(), Shown(after));
    EXPECT_EQ(screen.OnButton(), Shown(after));

    // Stored when the settings panel is left.
    QTest::mouseClick(screen.Button(screen.settings, u"ExitButton"_s), Qt::LeftButton);
    EXPECT_EQ(Settings::Load().BackgroundColor, after);
}

INSTANTIATE_TEST_SUITE_P(, ColorSettingsPanelLeaving,
                         testing::Values(Leaving{"ConfirmButton", true}, Leaving{"CancelButton", false}),
                         [](const auto& info) { return std::string(info.param.button); });

// The picker works in floats: a colour given is read back unchanged, and a move along the hues and back
// lands on it again.
TEST(ColorSettingsPanel, ThePickerKeepsTheColourItWasGivenAndTheHueOfAGrey) {
    ColorPicker picker;
    const Color colors[] = {
        {0.46F, 0.77F, 1.0F, 1.0F}, {1, 0, 0, 0.5F}, {0.2F, 0.9F, 0.1F, 1}, {0.3F, 0.1F, 0.6F, 1}};
    for (const Color& color : colors) {
        picker.SetColor(color);
        EXPECT_EQ(picker.CurrentColor(), color);
        QTest::keyClick(&picker, Qt::Key_PageDown);
        EXPECT_NE(picker.CurrentColor(), color);
        QTest::keyClick(&picker, Qt::Key_PageUp);
        const Color back = picker.CurrentColor();
        EXPECT_NEAR(back.r, color.r, 1e-5F);
        EXPECT_NEAR(back.g, color.g, 1e-5F);
        EXPECT_NEAR(back.b, color.b, 1e-5F);
        EXPECT_EQ(back.a, color.a);
    }
    // A grey has no hue of its own: pulled back to full saturation it takes the hue it had before.
    picker.resize(picker.sizeHint());
    picker.SetColor({0.2F, 0.9F, 0.1F, 1});
    picker.SetColor({0.5F, 0.5F, 0.5F, 1});
    QTest::mouseClick(&picker, Qt::LeftButton, {}, picker.SquarePoint(1, 1).toPoint());
    const Color saturated = picker.CurrentColor();
    EXPECT_GT(saturated.g, 0.99F);
    EXPECT_LT(saturated.b, saturated.r);
}

// A stored colour can hold any number the stored form allows; the picker still picks real colours.
TEST(ColorSettingsPanel, ThePickerPicksRealColoursFromAStoredColourThatIsNot) {
    ColorPicker picker;
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    picker.SetColor({nan, 0.5F, inf, nan});
    QTest::keyClick(&picker, Qt::Key_Left);
    QTest::keyClick(&picker, Qt::Key_PageDown);
    const Color picked = picker.CurrentColor();
    for (const float component : {picked.r, picked.g, picked.b})
        EXPECT_TRUE(component >= 0 && component <= 1) << component;
    EXPECT_EQ(picked.a, 1.0F);
}

// The settings panel stays open underneath: its exit must not be reached by Tab while the picker is up,
// or the picker would be left open over the list.
TEST(ColorSettingsPanel, TabKeepsTheFocusOnThePicker) {
    ColorScreen screen;
    screen.window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&screen.window));
    QTest::mouseClick(screen.settings->findChild<ColorButton*>(u"ColorButton"_s), Qt::LeftButton);
    screen.color->findChild<ColorPicker*>(u"ColorPicker"_s)->setFocus();
    for (Qt::Key key : {Qt::Key_Tab, Qt::Key_Tab, Qt::Key_Tab, Qt::Key_Backtab, Qt::Key_Backtab}) {
        QTest::keyClick(QApplication::focusWidget(), key);
        ASSERT_TRUE(screen.color->isAncestorOf(QApplication::focusWidget()));
    }
}
