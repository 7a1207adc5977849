// Renders the clock paused, playing, in a level's last minute, as a new level begins, in a break and after
// the last level at the sizes of a TV, a laptop,
// a tablet and a phone, to PNG files: in ZELVAT_SCREENSHOTS_DIR when set, else in a temporary folder.
// On every one the time left in the level must be the largest text of the screen.
#include <gtest/gtest.h>

#include <QDir>
#include <QLabel>
#include <QTemporaryDir>

#include "clock/widgets/ClockScreen.h"
#include "clock/widgets/LevelDisplay.h"
#include "clock/widgets/ScaledLabel.h"
#include "core/Messenger.h"
#include "support/TestEnvironment.h"

using namespace Zelvat;
using namespace Zelvat::Testing;
using namespace Qt::Literals::StringLiterals;

namespace {

// One screen to render. The name goes into the file names and failure messages, and isClient
// selects a viewer's clock.
struct Size {
    const char* name;
    QSize screen;
    bool isClient = false;
};

// GoogleTest finds this overload by the type's namespace and prints the name instead of the raw
// bytes.
void PrintTo(const Size& size, std::ostream* out) {
    *out << size.name;
}

// A ScaledLabel reports its own size. For other labels QFontInfo gives the pixels of the font in
// use, even when its size was set in points.
int PixelSizeOf(const QLabel* label) {
    if (const auto* scaled = qobject_cast<const ScaledLabel*>(label))
        return scaled->PixelSize();
    return QFontInfo(label->font()).pixelSize();
}

class ClockScreenshots : public testing::TestWithParam<Size> {};

TEST_P(ClockScreenshots, TheTimeLeftIsTheLargestTextInEveryState) {
    const Size size = GetParam();
    QTemporaryDir temporary;
    const QString folder = TestSupport::ScreenshotsFolder(temporary.path());
    ClockScreen screen(size.screen, size.isClient);
    screen.tournament->NbEntries = 12;
    screen.tournament->NbPlayers = 9;
    screen.tournament->NbReBuys = 3;
    screen.tournament->NbAddOns = 5;
    screen.tournament->PayOutPercentages = QList<float>{45, 25, 15, 10, 5};
    // Gives the last level a break, which the 5 * 60 in the times after the last level counts in.
    screen.tournament->Levels->last().Break = 5;
    screen.tournament->LastSavedTime = 1234.5F;
    GameControlPanel* clock = screen.OpenClock();

    // Captures by reference, so after the clock is opened again below it searches the new pointer.
    // Events are processed first so that pending layout and painting reach the picture.
    const auto shoot = [&](const QString& state) {
        QCoreApplication::processEvents();
        const QString file =
            QDir(folder).filePath(u"clock-%1-%2.png"_s.arg(QString::fromLatin1(size.name), state));
        EXPECT_TRUE(screen.window.grab().save(file)) << file.toStdString();
        const auto* time = clock->findChild<LevelDisplay*>(u"CurrentLevel"_s)->timeText.data();
        for (const QLabel* label : clock->findChildren<QLabel*>()) {
            // Hidden labels are left out. The comparison is strict, so a label as large as the
            // time fails too.
            if (label != time && label->isVisible()) {
                EXPECT_LT(PixelSizeOf(label), PixelSizeOf(time))
                    << state.toStdString() << ": " << label->text().toStdString();
            }
        }
    };
    shoot(u"paused"_s);
    if (size.isClient) {
        // A viewer shows the states its host publishes.
        const auto host = [](qint32 level, float gameTime) {
            Messenger::Broadcast(Messages::TournamentRuntimeUpdated,
                                 RunningTournamentData{level, gameTime, true});
        };
        host(1, 1237.5F);
        shoot(u"playing"_s);
        host(1, 2350.0F);
        shoot(u"last-minute"_s);
        host(2, 2401.0F);
        shoot(u"new-level"_s);
        // Plays past the new level's banner, so that it does not cover the break.
        screen.Play(GameControlPanel::BannerSeconds + 1);
        host(2, 3660.0F);
        shoot(u"break"_s);
        host(20, 25200 + 5 * 60 + 200);
        shoot(u"after-last-level"_s);
        return;
    }
    clock->OnStartButtonClicked();
    screen.Play(3);
    shoot(u"playing"_s);
    // The clock resumed at 1234.5 and has played 3 s, so it stands at 1237.5. Each later call
    // likewise plays the difference to the next moment.
    screen.Play(2350 - 1237.5);
    shoot(u"last-minute"_s);
    screen.Play(2402 - 2350);
    shoot(u"new-level"_s);
    screen.Play(3660 - 2402);
    shoot(u"break"_s);
    clock->OnCloseClicked();
    screen.Ui()->ClosePanel(MessagePanel::Name);
    // Opening reads the saved time, so it is set before the clock is opened again; this saves
    // playing through hours of frames.
    screen.tournament->LastSavedTime = 25200 + 5 * 60 + 200;
    screen.Ui()->ClosePanel(GameControlPanel::Name);
    clock = screen.OpenClock();
    clock->OnStartButtonClicked();
    screen.Play(2);
    shoot(u"after-last-level"_s);
}

// Tests are named by index because GoogleTest does not allow the hyphen in a name like
// viewer-1280x800.
INSTANTIATE_TEST_SUITE_P(, ClockScreenshots,
                         testing::Values(Size{"1920x1080", {1920, 1080}}, Size{"1280x800", {1280, 800}},
                                         Size{"800x1280", {800, 1280}}, Size{"540x960", {540, 960}},
                                         Size{"viewer-1280x800", {1280, 800}, true}),
                         [](const auto& info) { return std::string("at") + std::to_string(info.index); });

}  // namespace
