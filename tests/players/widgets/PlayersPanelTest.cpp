// The players' panel over the host's clock and "find your seat" over a viewer's, used as a director and a
// player would, rendered to PNG files: in ZELVAT_SCREENSHOTS_DIR when set, else in a temporary folder.
#include "players/widgets/PlayersPanel.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QCompleter>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QSpinBox>
#include <QStringListModel>
#include <QTabWidget>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>

#include "clock/widgets/GameControlPanel.h"
#include "layouts/widgets/FindSeatPanelLayout.h"
#include "layouts/widgets/GameControlPanelLayout.h"
#include "layouts/widgets/MainWindow.h"
#include "layouts/widgets/MessagePanelLayout.h"
#include "layouts/widgets/PlayersPanelLayout.h"
#include "localization/TextLocalization.h"
#include "model/LocalTournamentManager.h"
#include "model/Tournament.h"
#include "platform/device/Device.h"
#include "platform/device/SoundPlayer.h"
#include "platform/log/LogCapture.h"
#include "platform/runtime/ManualFrameDriver.h"
#include "platform/runtime/Runtime.h"
#include "platform/store/Store.h"
#include "players/PlayerBook.h"
#include "players/PlayersStore.h"
#include "players/ReceivedSeats.h"
#include "players/widgets/FindSeatPanel.h"
#include "support/TestEnvironment.h"
#include "ui/widgets/MessagePanel.h"
#include "ui/widgets/ShellFixture.h"
#include "ui/widgets/Theme.h"
#include "ui/widgets/UIController.h"

using namespace Zelvat;
using namespace Zelvat::Testing;
using namespace Qt::Literals::StringLiterals;

namespace {

// The window with the real clock, players, "find your seat" and message panels in both orientations,
// over stand-ins of the editor and the list; a stored default tournament is current.
class PlayersScreen {
public:
    // isClient reaches only the clock's layout; the players' and the seat panel are built in both
    // cases, and the clock's button then opens one or the other. The members are constructed
    // before this body runs, so the window already exists when the screen size is overridden and
    // the tournament is created.
    PlayersScreen(QSize screen, bool isClient) {
        SoundPlayer::SetRecording(true);
        Device::SetRecording(true);
        Theme::Apply(*static_cast<QApplication*>(QCoreApplication::instance()));
        Device::SetScreenSizeOverride(screen);
        // This has to come first: Instance() is cast to LocalTournamentManager just below and the
        // result is used without a check.
        LocalTournamentManager::Create();
        tournament =
            dynamic_cast<LocalTournamentManager*>(TournamentManager::Instance())->CreateNewTournament();
        tournament->Name = u"Friday night"_s;
        // Each orientation has its own parent widget with a full set of panels under the same
        // names, so a search by name over the whole window would find two of each.
        for (Orientation orientation : {Orientation::Landscape, Orientation::Portrait}) {
            QWidget* parent = window.PanelsParent(orientation);
            for (const QString& name : {u"TournamentEdit"_s, u"TournamentSelection"_s})
                new RecordingPanel(name, parent);
            GameControlPanelLayout::Build(parent, orientation, isClient);
            PlayersPanelLayout::Build(parent, orientation);
            FindSeatPanelLayout::Build(parent, orientation);
            MessagePanelLayout::Build(parent, orientation);
        }
        window.resize(screen);
        window.show();
        Runtime::WakeAll();
        // The list is closed before the clock opens, so the tests start from the clock and from
        // what they open over it.
        Ui()->ClosePanel(u"TournamentSelection"_s);
        auto parameters = std::make_shared<PanelParams>();
        parameters->PreviousPanelName = u"TournamentEdit"_s;
        Ui()->OpenPanel(GameControlPanel::Name, parameters);
        Frame();
    }

    UIController* Ui() const { return window.Controller(); }
    Orientation Current() const {
        return Ui()->IsLandscape() ? Orientation::Landscape : Orientation::Portrait;
    }
    // Searches only under the parent of the current orientation and gives null when nothing there
    // has the name. The pointer belongs to that orientation, so it must be looked up again if the
    // window turns.
    template <class Panel>
    Panel* Find() const {
        return window.PanelsParent(Current())->findChild<Panel*>(Panel::Name);
    }
    // Opens the panel with the clock's own button.
    void PressPlayersButton() {
        Find<GameControlPanel>()->findChild<QAbstractButton*>(u"PlayersButton"_s)->click();
        Frame();
    }
    // Steps the frame-driven code first and Qt's event queue second, so that events posted during
    // the step, such as layout requests, are handled before the caller looks at the widgets.
    void Frame() {
        frames.Step(0.05F);
        QCoreApplication::processEvents();
    }
    // Runs a frame first so that the picture shows the last change laid out. A picture that cannot
    // be saved fails the test but lets it go on.
    void Shoot(const QString& folder, const QString& name) {
        Frame();
        const QString file = QDir(folder).filePath(name + u".png"_s);
        EXPECT_TRUE(window.grab().save(file)) << file.toStdString();
    }

    MainWindow window;
    ManualFrameDriver frames;
    std::shared_ptr<Tournament> tournament;
};

// A player in, at the first open table.
qint32 SomeoneAtTheFirstTable(const TournamentPlayers& players) {
    // Takes the first match in the order of the list, so repeated calls with a bust-out in between
    // drain one table while the others stay full, which is what makes moves necessary. 0 means
    // nobody was found. OpenTables() must not be empty once somebody is in, as first() is called
    // on it.
    for (const Player& player : players.Players()) {
        if (player.IsIn() && player.table == players.OpenTables().first())
            return player.id;
    }
    return 0;
}

// Twenty-three names, which need three tables of nine. The last is long enough to strain the width
// of a table's card, and one has a letter outside ASCII.
const QStringList Names = {u"Ann Lee"_s,
                           u"Bob"_s,
                           u"Chloé"_s,
                           u"Dan"_s,
                           u"Eve"_s,
                           u"Fay"_s,
                           u"Gus"_s,
                           u"Hana"_s,
                           u"Ivo"_s,
                           u"Jo"_s,
                           u"Kai"_s,
                           u"Lou"_s,
                           u"Mia"_s,
                           u"Ned"_s,
                           u"Oda"_s,
                           u"Pia"_s,
                           u"Quinn"_s,
                           u"Rui"_s,
                           u"Sam"_s,
                           u"Tove"_s,
                           u"Uma"_s,
                           u"Vic"_s,
                           u"Wenceslas de la Fontaine-Rousseau"_s};

// The name ends up in the test's name and in the names of the pictures, so it has to differ for
// each size.
struct Size {
    const char* name;
    QSize screen;
};
// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of Size;
// without it a failure would print the parameter as raw bytes.
void PrintTo(const Size& size, std::ostream* out) {
    *out << size.name;
}

// Each TEST_P below runs once for each size in the same process, so static state left by the first
// run is still there in the second.
class PlayersPanelScreens : public testing::TestWithParam<Size> {};

}  // namespace

// Twenty-three players at three tables of nine: the draw, eight bust-outs with their moves confirmed, a
// table broken, a late entry seated, an undo; the counts follow and everything is in the store at once.
TEST_P(PlayersPanelScreens, ADirectorRunsTwentyThreePlayersOnThreeTables) {
    const Size size = GetParam();
    // Declared before the screen and kept for the whole test, since the folder is deleted together
    // with this object.
    QTemporaryDir temporary;
    const QString folder = TestSupport::ScreenshotsFolder(temporary.path());
    // Both names go into the book before the panel opens. Annika is added second and yet expected
    // first in the offer, so the order of adding is not the order offered.
    PlayerBook::Add(u"Ann Lee"_s);
    PlayerBook::Add(u"Annika"_s);
    PlayersScreen screen(size.screen, false);
    screen.PressPlayersButton();
    PlayersPanel* panel = screen.Find<PlayersPanel>();
    ASSERT_TRUE(screen.Ui()->IsOpen(PlayersPanel::Name));
    ASSERT_TRUE(screen.Ui()->IsOpen(GameControlPanel::Name)) << "the clock runs on underneath";
    const PlayersPanel::Ui& ui = panel->Widgets();

    // Typing offers the book's names; the first is picked.
    ui.nameField->setText(u"an"_s);
    // setText does not emit textEdited, which only typing does, so the handler is called by hand.
    panel->OnNameEdited(u"an"_s);
    const auto* offered = qobject_cast<QStringListModel*>(ui.nameField->completer()->model());
    ASSERT_NE(offered, nullptr);
    EXPECT_EQ(offered->stringList(), (QStringList{u"Annika"_s, u"Ann Lee"_s}));
    // Ann Lee is already in the book and is still accepted here: the book only offers names, and a
    // duplicate is judged against the players of this tournament.
    for (const QString& name : Names) {
        ui.nameField->setText(name);
        ui.addButton->click();
    }
    EXPECT_EQ(screen.tournament->NbEntries, 23);
    EXPECT_EQ(screen.tournament->NbPlayers, 23);
    EXPECT_EQ(ui.tablesField->value(), 3) << "the tables suggested";
    // Written in lower case on purpose: the comparison with Ann Lee ignores case. The refusal must
    // leave the list at 23 besides showing a text.
    ui.nameField->setText(u"ann lee"_s);
    ui.addButton->click();
    EXPECT_FALSE(ui.problemText->text().isEmpty()) << "a name twice is refused";
    EXPECT_EQ(panel->Players().Players().size(), 23);

    ui.drawButton->click();
    ASSERT_TRUE(panel->Players().IsDrawn());
    EXPECT_TRUE(ui.tableCards->findChildren<QLabel*>(u"TableCard"_s).size() == 3);
    screen.Shoot(folder, u"players-%1-drawn"_s.arg(QString::fromLatin1(size.name)));
    // A long name pushed its card past the panel's edge.
    const QWidget* viewport = ui.tableCards->parentWidget();
    // The picture above has run a frame, so the cards have their final geometry. Each card's right
    // edge is mapped into the coordinates of the viewport, which must be an ancestor of the card
    // for mapTo to work, and may at most touch the viewport's width.
    for (const QLabel* card : ui.tableCards->findChildren<QLabel*>(u"TableCard"_s))
        EXPECT_LE(card->mapTo(viewport, QPoint(card->width(), 0)).x(), viewport->width())
            << card->text().toStdString();

    bool shotMoves = false;
    for (int out = 0; out < 8; ++out) {
        // The out button acts on the selected player, so one is selected anew for each bust-out.
        // Eight rounds bring 23 down to 15.
        panel->SelectPlayer(SomeoneAtTheFirstTable(panel->Players()));
        ui.outButton->click();
        // Only the first round that asks for moves is checked and photographed; later ones are
        // just confirmed.
        if (!panel->Players().PendingMoves().isEmpty() && !shotMoves) {
            EXPECT_TRUE(ui.moveDoneButton->isEnabled());
            EXPECT_TRUE(ui.movesText->text().contains(u"\u2192"_s)) << ui.movesText->text().toStdString();
            // pages may be null, in which case there is nothing to turn. Where there are pages,
            // the click on the out button must have turned to page 1 by itself, and the test goes
            // back to page 0 after the picture.
            if (ui.pages) {
                EXPECT_EQ(ui.pages->currentIndex(), 1) << "a phone turns to the moves";
            }
            screen.Shoot(folder, u"players-%1-moves"_s.arg(QString::fromLatin1(size.name)));
            if (ui.pages)
                ui.pages->setCurrentIndex(0);
            shotMoves = true;
        }
        // All moves are confirmed before the next bust-out, so each round starts with none
        // pending. The loop relies on each click confirming at least one.
        while (!panel->Players().PendingMoves().isEmpty())
            ui.moveDoneButton->click();
    }
    // Without this the test could pass with the checks inside the loop never reached.
    EXPECT_TRUE(shotMoves);
    EXPECT_EQ(screen.tournament->NbPlayers, 15);
    // 15 players at nine to a table need two tables, so one of the three has to be closed along
    // the way.
    EXPECT_EQ(panel->Players().OpenTables().size(), 2) << "a table broke";
    // findChildren also returns labels that are merely waiting for deleteLater, so the closed
    // table's card must really have left its parent.
    EXPECT_EQ(ui.tableCards->findChildren<QLabel*>(u"TableCard"_s).size(), 2);

    ui.nameField->setText(u"Late Larry"_s);
    ui.addButton->click();
    // The draw is already made, so an added player gets a seat at once instead of waiting for
    // another draw. Entries go from 23 to 24 and players from 15 to 16.
    EXPECT_TRUE(panel->Players().FindByName(u"Late Larry"_s)->IsSeated());
    EXPECT_EQ(screen.tournament->NbEntries, 24);
    // Undo takes back the last bust-out and not the late entry, although that came later: players
    // go from 16 to 17 while entries stay at 24.
    ui.undoButton->click();
    EXPECT_EQ(screen.tournament->NbPlayers, 17);
    panel->SelectPlayer(panel->Players().FindByName(u"Bob"_s)->id);
    ui.reBuyButton->click();
    // A re-buy is counted twice over, in the tournament's total that the clock uses and on the
    // player, and the two must agree.
    EXPECT_EQ(screen.tournament->NbReBuys, 1);
    EXPECT_EQ(panel->Players().FindByName(u"Bob"_s)->reBuys, 1);
    // One added by mistake takes back what was counted for them.
    ui.nameField->setText(u"Typo"_s);
    ui.addButton->click();
    // Nobody is selected by hand here, so the add-on and the removal below both rely on the player
    // just added being the selected one.
    ui.addOnButton->click();
    EXPECT_EQ(screen.tournament->NbAddOns, 1);
    // Removing reverses all three counts: entries 24, 25, 24, players 17, 18, 17 and add-ons 0, 1,
    // 0. A bust-out would have left the entry and the add-on counted.
    ui.removeButton->click();
    EXPECT_EQ(panel->Players().FindByName(u"Typo"_s), nullptr);
    EXPECT_EQ(screen.tournament->NbEntries, 24);
    EXPECT_EQ(screen.tournament->NbPlayers, 17);
    EXPECT_EQ(screen.tournament->NbAddOns, 0);

    // The list sorts by any column.
    ui.seatList->sortItems(PlayersPanel::TableColumn);
    QList<int> tables;
    for (int row = 0; row < ui.seatList->rowCount(); ++row) {
        // A row without a table has an invalid value in this column and is skipped, as toInt would
        // turn it into 0 and could break the order.
        const QVariant table = ui.seatList->item(row, PlayersPanel::TableColumn)->data(Qt::DisplayRole);
        if (table.isValid())
            tables.append(table.toInt());
    }
    EXPECT_TRUE(std::is_sorted(tables.cbegin(), tables.cend()));
    screen.Shoot(folder, u"players-%1-later"_s.arg(QString::fromLatin1(size.name)));

    // Stored as it went: a crash now loses nothing.
    Store::Reload();
    const std::optional<TournamentPlayers> stored = PlayersStore::Load(*screen.tournament->Id);
    ASSERT_TRUE(stored);
    // The 23 drawn and Late Larry; those who are out stay in the list, and only 17 are still in.
    EXPECT_EQ(stored->Players().size(), 24);
    EXPECT_EQ(stored->PlayersIn(), 17);
    EXPECT_EQ(stored->Moves(), panel->Players().Moves());
    EXPECT_TRUE(PlayerBook::Names().contains(u"Late Larry"_s));

    // A quick entry without a name still counts on the clock.
    screen.Find<GameControlPanel>()->OnEntriesPlusClicked();
    EXPECT_EQ(screen.tournament->NbEntries, 25);
    ui.backButton->click();
    screen.Frame();
    EXPECT_FALSE(screen.Ui()->IsOpen(PlayersPanel::Name));
    EXPECT_TRUE(screen.Ui()->IsOpen(GameControlPanel::Name));
}

TEST_P(PlayersPanelScreens, APlayerFindsTheirSeatOnAViewer) {
    const Size size = GetParam();
    QTemporaryDir temporary;
    const QString folder = TestSupport::ScreenshotsFolder(temporary.path());
    // The received seats are static, so those of an earlier run would otherwise still be there and
    // the text for no seats would not show.
    ReceivedSeats::Clear();
    PlayersScreen screen(size.screen, true);
    screen.PressPlayersButton();
    FindSeatPanel* panel = screen.Find<FindSeatPanel>();
    ASSERT_TRUE(screen.Ui()->IsOpen(FindSeatPanel::Name));
    const FindSeatPanel::Ui& ui = panel->Widgets();
    EXPECT_EQ(ui.foundText->text(), TextLocalization::Get(u"NoSeatsYet"_s));

    TournamentPlayers players;
    for (const QString& name : Names)
        players.Add(name);
    // A fixed seed gives the same draw on every run, and so the same pictures.
    QRandomGenerator random(23);
    players.Draw(3, random);
    // These bust-outs are not followed by any confirmation, so moves they cause are still pending
    // when the seats are sent.
    for (int out = 0; out < 3; ++out)
        players.BustOut(SomeoneAtTheFirstTable(players), 1, 900);
    // A name from the network is text, never markup.
    players.Add(u"<b>Mallory</b>"_s);
    // Goes the way of a real viewer: the host's players become a view, the view becomes JSON, and
    // the panel sees only what is read back from that text.
    ASSERT_TRUE(ReceivedSeats::Take(SeatsView::Of(players).Json()));
    EXPECT_EQ(ui.foundText->textFormat(), Qt::PlainText);
    EXPECT_EQ(ui.movesText->textFormat(), Qt::PlainText);
    ui.nameField->setText(u"ann"_s);
    panel->OnNameEdited();
    // Points into players, so the list must not change while it is in use.
    const Player* ann = players.FindByName(u"Ann Lee"_s);
    // Ann may be among the three who are out, and then there is no seat to show.
    if (ann->IsIn()) {
        EXPECT_TRUE(ui.foundText->text().contains(u"Table %1, seat %2"_s.arg(ann->table).arg(ann->seat)))
            << ui.foundText->text().toStdString();
    }
    // Checks both directions: an arrow when moves are pending, and none when there are none.
    EXPECT_EQ(ui.movesText->text().contains(u"\u2192"_s), !players.PendingMoves().isEmpty());
    screen.Shoot(folder, u"find-seat-%1"_s.arg(QString::fromLatin1(size.name)));

    // The host gone, the panel goes with the clock.
    screen.Ui()->ClosePanel(GameControlPanel::Name);
    screen.Frame();
    EXPECT_FALSE(screen.Ui()->IsOpen(FindSeatPanel::Name));
}

// Over the clock, Escape belongs to the panel on top: it goes back to the clock, which asks nothing.
TEST(PlayersPanel, EscapeGoesBackToTheClockWithoutAQuestion) {
    PlayersScreen screen(QSize(1280, 800), false);
    screen.PressPlayersButton();
    ASSERT_TRUE(screen.Ui()->IsOpen(PlayersPanel::Name));
    screen.Frame();
    // No widget has the focus when the window is not the active one, as can happen on a screenless
    // platform; the key then goes to the window itself.
    QWidget* target = QApplication::focusWidget() != nullptr ? QApplication::focusWidget() : &screen.window;
    QTest::keyPress(target, Qt::Key_Escape);
    // The frame between press and release lets code that polls the key once a frame see it held
    // down.
    screen.Frame();
    QTest::keyRelease(target, Qt::Key_Escape);
    screen.Frame();
    EXPECT_FALSE(screen.Ui()->IsOpen(PlayersPanel::Name));
    EXPECT_TRUE(screen.Ui()->IsOpen(GameControlPanel::Name));
    EXPECT_FALSE(screen.Ui()->IsOpen(MessagePanel::Name)) << "the clock underneath asks nothing";
}

INSTANTIATE_TEST_SUITE_P(, PlayersPanelScreens,
                         testing::Values(Size{"1920x1080", {1920, 1080}}, Size{"540x960", {540, 960}}),
                         [](const testing::TestParamInfo<Size>& info) {
                             // GoogleTest accepts only letters, digits and underscores here, and
                             // the names must be unique.
                             return std::string(info.param.name);
                         });
