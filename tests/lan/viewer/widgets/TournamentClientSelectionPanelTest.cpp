/*
 * Drives the viewer's list of hosts by handing advertisements to the discovery object, then reads
 * the panel's widgets by their object names. A host heard becomes a row, a picked row leads to the
 * loading panel, and a failed connection empties the list and brings back the notice. The tests at
 * the end render the list to PNG at several window sizes.
 */
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QDir>
#include <QLabel>
#include <QTemporaryDir>
#include <QTest>

#include "lan/protocol/AdvertisementPayload.h"
#include "lan/transport/LanDiscovery.h"
#include "lan/viewer/NetworkTournamentManager.h"
#include "lan/viewer/TournamentClient.h"
#include "lan/viewer/widgets/HostedTournamentElement.h"
#include "lan/viewer/widgets/TournamentClientSelectionPanel.h"
#include "lan/viewer/widgets/ViewerFixture.h"
#include "platform/device/Device.h"
#include "support/TestEnvironment.h"
#include "ui/widgets/LoadingPanel.h"
#include "ui/widgets/SettingsPanel.h"
#include "ui/widgets/UIController.h"

using namespace Zelvat;
using namespace Qt::Literals::StringLiterals;

namespace {

// Addresses where nobody serves: a connection attempt fails.
const QString Nowhere = u"127.0.0.9"_s;

struct Viewer : Testing::ViewerFixture {
    using ViewerFixture::ViewerFixture;

    // Null when another panel is on top, because the cast fails. Rows, RowTexts and ShowsList use
    // the result unchecked, so they may be called only while the list is the topmost panel.
    TournamentClientSelectionPanel* Panel() const {
        return qobject_cast<TournamentClientSelectionPanel*>(panels->TopMostPanel());
    }
    QList<HostedTournamentElement*> Rows() const {
        return Panel()
            ->findChild<QWidget*>(u"ListParent"_s)
            ->findChildren<HostedTournamentElement*>(Qt::FindDirectChildrenOnly);
    }
    QStringList RowTexts() const {
        QStringList texts;
        for (const HostedTournamentElement* row : Rows())
            texts.append(row->findChild<QLabel*>(u"DisplayText"_s)->text() + u" @ "_s +
                         row->findChild<QLabel*>(u"HostAddressText"_s)->text());
        return texts;
    }
    // Checks both halves, so showing the list and the notice together does not pass. isVisible is
    // also false while a parent is hidden, so the window must be shown first.
    bool ShowsList() const {
        return Panel()->findChild<QWidget*>(u"TournamentsAvailableParent"_s)->isVisible() &&
               !Panel()->findChild<QWidget*>(u"TournamentsUnavailableParent"_s)->isVisible();
    }
    // Goes past the socket: the payload is handed over as if it had come from the address, so no
    // host needs to exist there.
    void Hear(const QString& address, const QString& name, const QString& id) {
        client->discovery->OnReceivedBroadcast(address, AdvertisementPayload::Write({name, id}));
    }
};

}  // namespace

TEST(TournamentClientSelectionPanel, ListsTheHostsHeardInOrderWithTheirAddress) {
    Viewer viewer;
    ASSERT_NE(viewer.Panel(), nullptr);
    EXPECT_TRUE(TournamentManager::Instance() != nullptr &&
                dynamic_cast<NetworkTournamentManager*>(TournamentManager::Instance()) != nullptr);
    EXPECT_FALSE(viewer.ShowsList());
    EXPECT_TRUE(viewer.Rows().isEmpty());

    viewer.Hear(u"127.0.0.7"_s, u"Friday"_s, u"a"_s);
    EXPECT_TRUE(viewer.ShowsList());
    viewer.Hear(u"127.0.0.8"_s, u"Sunday"_s, u"b"_s);
    EXPECT_EQ(viewer.RowTexts(), (QStringList{u"Friday @ 127.0.0.7"_s, u"Sunday @ 127.0.0.8"_s}));
}

TEST(TournamentClientSelectionPanel, ConnectWithNoRowSelectedDoesNothing) {
    Viewer viewer;
    viewer.Hear(Nowhere, u"Friday"_s, u"a"_s);
    // No toggle was clicked, so there is no row to connect to and the list must stay open.
    viewer.Panel()->OnLoadSelectedClicked();
    EXPECT_TRUE(viewer.panels->IsOpen(TournamentClientSelectionPanel::Name));
    EXPECT_FALSE(viewer.client->IsClientConnected());
}

TEST(TournamentClientSelectionPanel, AnEmptiedListLeavesTheNoticeAndNoRows) {
    Viewer viewer;
    viewer.Hear(Nowhere, u"Friday"_s, u"a"_s);
    // A failed connection empties the client's list while the panel is open.
    viewer.client->Connect(u"a"_s);
    // The failure arrives through the event loop, which qWaitFor keeps running for up to 5 s.
    ASSERT_TRUE(QTest::qWaitFor([&] { return viewer.client->NbTournaments() == 0; }, 5000));
    EXPECT_TRUE(viewer.Rows().isEmpty());
    EXPECT_FALSE(viewer.ShowsList());
    EXPECT_TRUE(viewer.panels->IsOpen(TournamentClientSelectionPanel::Name));
}

TEST(TournamentClientSelectionPanel, ComingBackFromTheSettingsShowsTheClientsListAsItIsNow) {
    Viewer viewer;
    viewer.Panel()->OnSettingsClicked();
    ASSERT_TRUE(viewer.panels->IsOpen(SettingsPanel::Name));
    // Heard while the settings are open, so the list must show a host that came in while it was
    // away.
    viewer.Hear(u"127.0.0.7"_s, u"Friday"_s, u"a"_s);
    viewer.panels->ClosePanel(SettingsPanel::Name);
    viewer.panels->OpenPanel(TournamentClientSelectionPanel::Name);
    EXPECT_EQ(viewer.RowTexts(), (QStringList{u"Friday @ 127.0.0.7"_s}));
    EXPECT_TRUE(viewer.ShowsList());
}

TEST(TournamentClientSelectionPanel, PickingARowConnectsAndWaitsOnTheLoadingPanel) {
    Viewer viewer;
    viewer.Hear(Nowhere, u"Friday"_s, u"a"_s);
    // The click on the toggle selects the row that OnLoadSelectedClicked then connects to.
    viewer.Rows().first()->Toggle()->click();
    viewer.Panel()->OnLoadSelectedClicked();
    // The test runs no event loop before this check, so the panels must change at once, without
    // waiting for the outcome of the connection.
    EXPECT_TRUE(viewer.panels->IsOpen(LoadingPanel::Name));
    EXPECT_FALSE(viewer.panels->IsOpen(TournamentClientSelectionPanel::Name));
}

TEST(TournamentClientSelectionPanel, MoreInfoOpensTheInformationPageOfTheSetting) {
    // Set before the viewer starts, so that it is in place whenever the setting is read.
    qputenv("ZELVAT_INFO_URL", "https://example.org/zelvat");
    Viewer viewer;
    viewer.Panel()->OnMoreInfoClicked();
    EXPECT_EQ(Device::OpenedUrls().last(), QUrl(u"https://example.org/zelvat"_s));
}

// The list as a player sees it: no host yet, one, several; in both orientations and at the app's sizes.
class TournamentClientSelectionPanelLook : public ::testing::TestWithParam<QSize> {};

TEST_P(TournamentClientSelectionPanelLook, RendersTheListOfHosts) {
    const QSize size = GetParam();
    // Deletes its folder at the end of the test, so it has to outlive the saves below.
    QTemporaryDir temporary;
    const QString folder = TestSupport::ScreenshotsFolder(temporary.path());
    Viewer viewer(size);
    auto save = [&](const char* what) {
        // Lets pending layout and paint work finish, so that the picture holds the rows just
        // added. A file is named like "viewer-list-one-1280x800.png".
        QCoreApplication::processEvents();
        const QString file = QDir(folder).filePath(
            u"viewer-list-%1-%2x%3.png"_s.arg(QLatin1StringView(what)).arg(size.width()).arg(size.height()));
        EXPECT_TRUE(viewer.window->grab().save(file)) << file.toStdString();
    };
    save("none");
    viewer.Hear(u"192.168.1.20"_s, u"Friday night hold'em"_s, u"a"_s);
    save("one");
    viewer.Hear(u"192.168.1.31"_s, u"Sunday deep stack"_s, u"b"_s);
    // Far longer than the other names, to show how a row copes with text that may not fit.
    viewer.Hear(u"192.168.1.44"_s, u"The championship of the very long tournament names, final table"_s,
                u"c"_s);
    // The name and address of the first host again, under another id.
    viewer.Hear(u"192.168.1.20"_s, u"Friday night hold'em"_s, u"d"_s);
    // Rows stand in the order heard, so index 1 is "Sunday deep stack"; the picture then shows a
    // selected row among others.
    viewer.Rows().at(1)->Toggle()->click();
    save("several");
}

INSTANTIATE_TEST_SUITE_P(, TournamentClientSelectionPanelLook,
                         ::testing::Values(QSize(1920, 1080), QSize(1280, 800), QSize(720, 1080),
                                           QSize(540, 960)),
                         [](const auto& info) {
                             // Names a case like "1920x1080". Test names may hold only letters,
                             // digits and underscores, hence the plain x.
                             return std::to_string(info.param.width()) + "x" +
                                    std::to_string(info.param.height());
                         });
