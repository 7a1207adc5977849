/*
 * Checks that the window title follows the panel in view and the current name of its tournament.
 * Each test sets the display name, creates the manager and a tournament, and only then builds the
 * shell with the panels it needs. The first test runs one frame before each look at the title,
 * while the second runs only an event loop.
 */
#include "layouts/widgets/WindowTitle.h"

#include <gtest/gtest.h>

#include <QEventLoop>
#include <QGuiApplication>
#include <QTimer>

#include "editing/widgets/TournamentEditPanel.h"
#include "localization/TextLocalization.h"
#include "model/LocalTournamentManager.h"
#include "ui/widgets/ShellFixture.h"

using namespace Zelvat;
using namespace Zelvat::Testing;
using namespace Qt::Literals::StringLiterals;

TEST(WindowTitle, NamesTheAppAndTheTournamentOpenInTheEditorOrTheClock) {
    QGuiApplication::setApplicationDisplayName(u"Zelvat"_s);
    LocalTournamentManager::Create();
    auto* tournaments = static_cast<LocalTournamentManager*>(TournamentManager::Instance());
    const std::shared_ptr<Tournament> tournament = tournaments->CreateNewTournament();
    // The test keeps this shared object and renames it in place, so later titles can only be right
    // if the name is read again.
    tournament->Name = u"Spring cup"_s;
    Shell shell({u"TournamentSelection"_s, TournamentEditPanel::Name, u"GameControl"_s});
    UIController* ui = shell.Controller();
    // The title is read only after a frame has run, which gives the change just made a chance to
    // reach it.
    const auto titleAfterAFrame = [&shell] {
        Runtime::Frame(0.02F);
        return shell.window.windowTitle();
    };
    EXPECT_EQ(titleAfterAFrame(), u"Zelvat"_s) << "the list holds no one tournament";

    ui->ClosePanel(u"TournamentSelection"_s);
    ui->OpenPanel(TournamentEditPanel::Name);
    EXPECT_EQ(titleAfterAFrame(), u"Spring cup — Zelvat"_s);
    // The spaces at both ends go and the line break becomes one space, leaving "Summer cup".
    tournament->Name = u"  Summer\ncup "_s;
    EXPECT_EQ(titleAfterAFrame(), u"Summer cup — Zelvat"_s)
        << "follows the name as it is edited, on one line";
    // An absent name falls back to a localized text, looked up by key here so that the check holds
    // in whatever language is set.
    tournament->Name.reset();
    EXPECT_EQ(titleAfterAFrame(), TextLocalization::Get(u"UnnamedTournament"_s) + u" — Zelvat"_s);

    ui->ClosePanel(TournamentEditPanel::Name);
    ui->OpenPanel(u"GameControl"_s);
    tournament->Name = u"Spring cup"_s;
    EXPECT_EQ(titleAfterAFrame(), u"Spring cup — Zelvat"_s);
    // The tournament still exists and keeps its name; leaving the clock for the list is enough to
    // drop it from the title.
    ui->ClosePanel(u"GameControl"_s);
    ui->OpenPanel(u"TournamentSelection"_s);
    EXPECT_EQ(titleAfterAFrame(), u"Zelvat"_s);
}

// Frames sleep while nothing moves: a click or a message that opens a panel still retitles the window.
TEST(WindowTitle, FollowsWithoutFramesOnceTheEventLoopHasTurned) {
    QGuiApplication::setApplicationDisplayName(u"Zelvat Viewer"_s);
    LocalTournamentManager::Create();
    static_cast<LocalTournamentManager*>(TournamentManager::Instance())->CreateNewTournament()->Name =
        u"Friday night"_s;
    Shell shell({u"TournamentSelection"_s, u"GameControl"_s});
    shell.Controller()->OpenPanel(u"GameControl"_s);
    QEventLoop loop;
    // Ends the loop after 30 milliseconds, so a title that never changes fails the check below and
    // doesn't hang the test.
    QTimer::singleShot(30, &loop, &QEventLoop::quit);
    loop.exec();
    EXPECT_EQ(shell.window.windowTitle(), u"Friday night — Zelvat Viewer"_s);
}
