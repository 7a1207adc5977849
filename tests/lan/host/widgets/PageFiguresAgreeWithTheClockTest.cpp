// The page's level displays and the clock's own, side by side on one schedule: the page is sent what a
// host's or a viewer's clock shows, at every moment of a level and its break.
#include <gtest/gtest.h>

#include <QLabel>

#include "clock/widgets/DrainingPicture.h"
#include "clock/widgets/LevelDisplay.h"
#include "lan/host/PageFigures.h"
#include "model/LocalTournamentManager.h"
#include "model/Tournament.h"

using namespace Qt::StringLiterals;
using namespace Zelvat;

namespace {

// Every level as the current one, at every half second of the schedule and past it.
QList<std::pair<qint32, float>> Moments(qint32 levels) {
    QList<std::pair<qint32, float>> moments;
    for (qint32 current = 0; current < levels; ++current) {
        for (float gameTime = 0.0F; gameTime < 300.0F; gameTime += 0.5F)
            moments.append({current, gameTime});
    }
    return moments;
}

TEST(PageFiguresAgreeWithTheClock, EveryLevelDisplayShowsWhatThePageIsSent) {
    LocalTournamentManager::Create();
    std::shared_ptr<Tournament> tournament =
        dynamic_cast<LocalTournamentManager*>(TournamentManager::Instance())->CreateNewTournament();
    tournament->Levels = QList<TournamentLevel>{{5, 10, 0, 1, 0}, {10, 20, 5, 2, 1}, {20, 40, 0, 0, 0}};
    tournament->HideAnteIfZero = true;

    for (qint32 offset : {0, 1}) {
        QWidget panel;
        LevelDisplay display(offset, &panel);
        QLabel time, blinds, blindsNoAnte, ante;
        DrainingPicture bar;
        QWidget level, levelNoAnte, pause;
        display.timeText = &time;
        display.blindsText = &blinds;
        display.blindsTextNoAnte = &blindsNoAnte;
        display.anteText = &ante;
        display.timeImage = &bar;
        display.levelTimeDisplay = &level;
        display.levelTimeNoAnteDisplay = &levelNoAnte;
        display.breakTimeDisplay = &pause;
        for (const auto& [current, gameTime] : Moments(tournament->LevelCount())) {
            display.Handler({current, gameTime, true});
            const QJsonValue shown = PageFigures::LevelShown(*tournament, current + offset, gameTime);
            const std::string at =
                "level display " + std::to_string(offset) + " at " + std::to_string(gameTime);
            if (shown.isNull())
                continue;
            EXPECT_EQ(shown[u"time"_s].toString(), time.text()) << at;
            EXPECT_EQ(shown[u"blinds"_s].toString(), blinds.text()) << at;
            EXPECT_EQ(shown[u"ante"_s].isNull(), !display.HasAnte()) << at;
            EXPECT_EQ(shown[u"onBreak"_s].toBool(), !pause.isHidden()) << at;
            EXPECT_EQ(shown[u"fill"_s].toDouble(), static_cast<double>(bar.FillAmount())) << at;
        }
    }
}

}  // namespace
