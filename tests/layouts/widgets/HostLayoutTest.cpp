/*
 * Builds the host's and the viewer's windows on a pretend screen and checks when their panels come
 * into being, where they sit and in what order they stack. StartedOn brings a window up, the tests
 * then open and close panels by name through its UIController, and BuiltPanelsBelow tells which
 * ones exist under the parent of either orientation.
 */
#include <gtest/gtest.h>

#include <QSet>
#include <memory>

#include "layouts/widgets/HostLayout.h"
#include "layouts/widgets/MainWindow.h"
#include "layouts/widgets/ViewerLayout.h"
#include "model/LocalTournamentManager.h"
#include "platform/device/Device.h"
#include "platform/device/SoundPlayer.h"
#include "platform/runtime/ManualFrameDriver.h"
#include "platform/runtime/Runtime.h"
#include "ui/widgets/UIController.h"
#include "ui/widgets/UIDialog.h"

using namespace Zelvat;
using namespace Qt::Literals::StringLiterals;

namespace {
struct Built {
    const char* name;
    MainWindow* (*build)();
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of Built;
// without it a failure would print the struct's raw bytes.
void PrintTo(const Built& built, std::ostream* out) {
    *out << built.name;
}

// The search goes through all depths and takes hidden panels too, so a closed panel still counts
// as built.
QStringList BuiltPanelsBelow(QWidget* parent) {
    QStringList names;
    for (UIDialog* panel : parent->findChildren<UIDialog*>())
        names << panel->objectName();
    return names;
}

// The screen size is overridden and the tournament manager created before the build, so start-up
// already finds both. The caller owns the window, and the panels below it die with it.
std::unique_ptr<MainWindow> StartedOn(const Built& built, QSize screen) {
    SoundPlayer::SetRecording(true);
    Device::SetScreenSizeOverride(screen);
    LocalTournamentManager::Create();
    std::unique_ptr<MainWindow> window(built.build());
    window->resize(screen);
    window->show();
    Runtime::WakeAll();
    return window;
}
}  // namespace

class Layouts : public ::testing::TestWithParam<Built> {};

// A panel named apart from its class or one left at its built size would each break opening by name or
// turning the device; the screenshots open every panel of both orientations.
TEST_P(Layouts, KnownPanelsEachBuiltWhenFirstOpenedAndFillingTheWindow) {
    const QSet<QString> known = {u"TournamentSelection"_s,
                                 u"TournamentEdit"_s,
                                 u"GameControl"_s,
                                 u"Settings"_s,
                                 u"ColorSettings"_s,
                                 u"MessagePanel"_s,
                                 u"Loading"_s,
                                 u"Results"_s,
                                 u"Deal"_s,
                                 u"History"_s,
                                 u"Players"_s,
                                 u"FindSeat"_s};
    const QSize screen(1000, 700);
    std::unique_ptr<MainWindow> window = StartedOn(GetParam(), screen);
    UIController* ui = window->Controller();
    QWidget* landscape = window->PanelsParent(Orientation::Landscape);
    // At most one, so a layout that opens nothing at start passes too.
    EXPECT_LE(BuiltPanelsBelow(landscape).size(), 1) << "start-up builds only the panel it opens";
    EXPECT_TRUE(BuiltPanelsBelow(window->PanelsParent(Orientation::Portrait)).isEmpty());

    const QStringList names = ui->PanelNames();
    ASSERT_FALSE(names.isEmpty());
    // The set drops duplicates: twelve names with one repeated would leave eleven and fail.
    EXPECT_TRUE(QSet<QString>(names.begin(), names.end()).size() == names.size()) << "a name once per set";
    for (const QString& name : names) {
        // Checked one way only: both layouts share the list, so a known panel that one of them
        // lacks is no failure.
        EXPECT_TRUE(known.contains(name)) << name.toStdString();
        UIDialog* panel = ui->OpenPanel(name);
        ASSERT_NE(panel, nullptr) << name.toStdString();
        EXPECT_EQ(panel->objectName(), name);
        EXPECT_EQ(panel->parentWidget(), landscape);
        EXPECT_EQ(panel->geometry(), QRect(QPoint(0, 0), screen)) << name.toStdString();
        ui->ClosePanel(panel);
    }
}

// Built on demand, the colour picker used to land under the settings panel built after it, out of sight.
TEST(HostLayout, APanelBuiltLateKeepsTheLayoutsStackingOrder) {
    std::unique_ptr<MainWindow> window = StartedOn({"Host", &HostLayout::Build}, {1280, 800});
    UIController* ui = window->Controller();
    ui->ClosePanel(u"TournamentSelection"_s);
    UIDialog* colorSettings = ui->OpenPanel(u"ColorSettings"_s);
    ui->ClosePanel(colorSettings);
    UIDialog* settings = ui->OpenPanel(u"Settings"_s);
    ASSERT_NE(colorSettings, nullptr);
    ASSERT_NE(settings, nullptr);
    const QObjectList stack = window->PanelsParent(Orientation::Landscape)->children();
    // Qt draws later children over earlier ones, so the higher index is on top. Settings is opened
    // last on purpose: plain creation order would put it above the picker. A panel deleted on
    // closing would give -1 and fail as well.
    EXPECT_GT(stack.indexOf(colorSettings), stack.indexOf(settings));
}

TEST(HostLayout, OnAPhoneTheOtherSetIsBuiltWhenTheDeviceFirstTurns) {
    qputenv("ZELVAT_DEVICE", "phone");
    std::unique_ptr<MainWindow> window = StartedOn({"Host", &HostLayout::Build}, {1280, 800});
    UIController* ui = window->Controller();
    QWidget* portrait = window->PanelsParent(Orientation::Portrait);
    ASSERT_TRUE(ui->IsOpen(u"TournamentSelection"_s));
    EXPECT_TRUE(BuiltPanelsBelow(portrait).isEmpty());

    // Only the reported screen turns, the window is not resized; the frames run next give the app
    // time to follow.
    Device::SetScreenSizeOverride(QSize(800, 1280));
    ManualFrameDriver frames;
    frames.Run(1.0, 0.1F);
    EXPECT_FALSE(ui->IsLandscape());
    // The whole list is compared, so the turn may build the open panel and no other.
    EXPECT_EQ(BuiltPanelsBelow(portrait), QStringList{u"TournamentSelection"_s});
    ASSERT_EQ(ui->ActivePanels().size(), 1);
    EXPECT_EQ(ui->ActivePanels().first()->parentWidget(), portrait);
    EXPECT_TRUE(ui->ActivePanels().first()->isVisible());
}

// With the empty prefix the tests are named by suite and suffix alone, so each Built name must be
// unique and made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(, Layouts,
                         ::testing::Values(Built{"Host", &HostLayout::Build},
                                           Built{"Viewer", &ViewerLayout::Build}),
                         [](const auto& info) { return std::string(info.param.name); });
