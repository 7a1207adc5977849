// The viewer's clock as a player sees it, driven only by what the host sends: the tournament, then a
// running state in the middle of a level, and one in a break. Rendered to PNG in both orientations at
// the app's sizes (in ZELVAT_SCREENSHOTS_DIR when set).
#include <gtest/gtest.h>

#include <QDir>
#include <QTemporaryDir>

#include "clock/widgets/GameControlPanel.h"
#include "core/Messages.h"
#include "core/Messenger.h"
#include "lan/viewer/NetworkTournamentManager.h"
#include "lan/viewer/widgets/ViewerFixture.h"
#include "support/TestEnvironment.h"
#include "ui/widgets/LoadingPanel.h"
#include "ui/widgets/UIController.h"

using namespace Zelvat;
using namespace Qt::Literals::StringLiterals;

class ViewerClockLook : public ::testing::TestWithParam<QSize> {};

TEST_P(ViewerClockLook, ShowsTheHostsClock) {
    const QSize size = GetParam();
    QTemporaryDir temporary;
    const QString folder = TestSupport::ScreenshotsFolder(temporary.path());
    Testing::ViewerFixture viewer(size);

    // Picked a host: waiting on the loading panel for its tournament.
    UIController* panels = viewer.panels;
    panels->ClosePanel(u"TournamentSelection"_s);
    panels->OpenPanel(LoadingPanel::Name);
    Tournament tournament = Tournament::CreateDefault();
    tournament.Name = u"Friday night hold'em"_s;
    tournament.NbEntries = 18;
    tournament.NbPlayers = 11;
    tournament.NbReBuys = 4;
    tournament.NbAddOns = 7;
    dynamic_cast<NetworkTournamentManager*>(TournamentManager::Instance())
        ->UpdateCurrentTournament(tournament);
    ASSERT_TRUE(panels->IsOpen(GameControlPanel::Name));

    auto save = [&](const char* what, RunningTournamentData state) {
        Messenger::Broadcast<RunningTournamentData>(Messages::TournamentRuntimeUpdated, state);
        viewer.frames.Run(0.5, 0.05F);
        QCoreApplication::processEvents();
        const QString file = QDir(folder).filePath(
            u"viewer-clock-%1-%2x%3.png"_s.arg(QLatin1StringView(what)).arg(size.width()).arg(size.height()));
        EXPECT_TRUE(viewer.window->grab().save(file)) << file.toStdString();
    };
    const qint32 level = 4;
    const float levelStart = static_cast<float>(tournament.CalculateStartTimeInSeconds(level));
    save("level", {level, levelStart + 7 * 60 + 12, true});
    // The first level followed by a break, 95 s into that break.
    qint32 withBreak = 0;
    while (withBreak + 1 < tournament.Levels->size() && tournament.Levels->at(withBreak).Break == 0)
        ++withBreak;
    ASSERT_GT(tournament.Levels->at(withBreak).Break, 0);
    const float breakStart = static_cast<float>(tournament.CalculateEndTimeInSeconds(withBreak));
    save("break", {withBreak, breakStart + 95, true});
}

INSTANTIATE_TEST_SUITE_P(, ViewerClockLook,
                         ::testing::Values(QSize(1920, 1080), QSize(1280, 800), QSize(720, 1080),
                                           QSize(540, 960)),
                         [](const auto& info) {
                             return std::to_string(info.param.width()) + "x" +
                                    std::to_string(info.param.height());
                         });
