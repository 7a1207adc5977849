#include "ui/widgets/LoadingPanel.h"

#include <gtest/gtest.h>

#include "core/Messages.h"
#include "core/Messenger.h"
#include "layouts/widgets/LoadingPanelLayout.h"
#include "platform/log/LogCapture.h"
#include "ui/widgets/ShellFixture.h"

using namespace Zelvat;
using namespace Zelvat::Testing;
using namespace Qt::Literals::StringLiterals;

namespace {
// A viewer's window: the real loading panels, and stand-ins for the list and the clock.
struct ViewerScreen : PanelScreen {
    ViewerScreen() : PanelScreen({u"TournamentSelection"_s, u"GameControl"_s}, {&LoadingPanelLayout::Build}) {
        // As the remote list does when the user picks a host.
        Ui()->ClosePanel(u"TournamentSelection"_s);
        Ui()->OpenPanel(LoadingPanel::Name);
    }

    RecordingPanel* selection = StandIn(u"TournamentSelection"_s);
    RecordingPanel* gameControl = StandIn(u"GameControl"_s);
};
}  // namespace

TEST(LoadingPanel, TheHostsTournamentReplacesItByTheClockThatReturnsToTheList) {
    ViewerScreen viewer;
    LogCapture log;
    Messenger::Broadcast(Messages::TournamentUpdated);

    EXPECT_FALSE(viewer.Ui()->IsOpen(LoadingPanel::Name));
    ASSERT_TRUE(viewer.Ui()->IsOpen(u"GameControl"_s));
    ASSERT_TRUE(viewer.gameControl->Params());
    EXPECT_EQ(viewer.gameControl->Params()->PreviousPanelName, u"TournamentSelection"_s);

    // Later updates are the clock's business: the closed loading panel no longer listens.
    Messenger::Broadcast(Messages::TournamentUpdated);
    EXPECT_EQ(viewer.gameControl->opens, 1);
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

TEST(LoadingPanel, ClosedWhenTheHostIsLostItNoLongerOpensTheClock) {
    ViewerScreen viewer;
    // As the tournament client does on losing the connection.
    viewer.Ui()->ClosePanel(LoadingPanel::Name);
    viewer.Ui()->OpenPanel(u"TournamentSelection"_s);
    Messenger::Broadcast(Messages::TournamentUpdated);

    EXPECT_EQ(viewer.gameControl->opens, 0);
    EXPECT_TRUE(viewer.Ui()->IsOpen(u"TournamentSelection"_s));

    // Opened again for the next host, it listens again.
    viewer.Ui()->ClosePanel(u"TournamentSelection"_s);
    viewer.Ui()->OpenPanel(LoadingPanel::Name);
    Messenger::Broadcast(Messages::TournamentUpdated);
    EXPECT_EQ(viewer.gameControl->opens, 1);
}
