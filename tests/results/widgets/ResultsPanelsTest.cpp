/*
 * Drives the results, deal and history panels in the host's real window, from the last player
 * going out to the exported files. Count changes the tournament and broadcasts the update, which
 * opens the results over the clock once one player is left; from there a test keeps, exports or
 * makes a deal, and reads the outcome from the widgets, the store or the CSV. Panels are looked up
 * by name among the open ones, so a null result means the panel is closed. Amounts are in
 * hundredths except where the widgets or files show them.
 */
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

#include "clock/widgets/GameControlPanel.h"
#include "core/Messages.h"
#include "core/Messenger.h"
#include "layouts/widgets/HostLayout.h"
#include "layouts/widgets/MainWindow.h"
#include "localization/CSVReader.h"
#include "localization/TextLocalization.h"
#include "model/DealShares.h"
#include "model/LocalTournamentManager.h"
#include "model/ResultsHistory.h"
#include "model/Tournament.h"
#include "model/TournamentMoney.h"
#include "platform/device/Device.h"
#include "platform/device/SoundPlayer.h"
#include "platform/runtime/ManualFrameDriver.h"
#include "platform/runtime/Runtime.h"
#include "platform/store/Store.h"
#include "results/ResultsBook.h"
#include "results/widgets/DealPanel.h"
#include "results/widgets/HistoryPanel.h"
#include "results/widgets/ResultsPanel.h"
#include "results/widgets/StandingsTable.h"
#include "support/TestEnvironment.h"
#include "ui/MessagePanelParams.h"
#include "ui/widgets/MessagePanel.h"
#include "ui/widgets/Theme.h"
#include "ui/widgets/UIController.h"

using namespace Qt::StringLiterals;
using namespace Zelvat;

namespace {

// Reads an exported file back through the program's own CSV reader, so quoting is undone and the
// tests compare plain fields. The first record is the header.
QList<QStringList> CsvRecords(const QString& path) {
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
    QByteArray bytes = file.readAll();
    EXPECT_TRUE(bytes.startsWith("\xEF\xBB\xBF")) << "a byte order mark, for the spreadsheet";
    // Skips the three bytes of the mark, which would otherwise become part of the first field.
    CSVReader reader(bytes.mid(3));
    QList<QStringList> records;
    // The reader returns a pointer, null at the end, so each record is copied before the next is
    // read.
    while (const QStringList* record = reader.ReadCSV())
        records.append(*record);
    return records;
}

// The host's window on a tournament of 20 a buy-in, its prizes rounded to 5 and shown in euros, the
// clock open on it.
class ResultsPanelsTest : public ::testing::TestWithParam<QSize> {
protected:
    void SetUp() override {
        SoundPlayer::SetRecording(true);
        Device::SetRecording(true);
        Theme::Apply(*static_cast<QApplication*>(QCoreApplication::instance()));
        // The amounts compared below, such as 230 with the euro sign in front, depend on the
        // default locale, so it is fixed here and put back to C in TearDown.
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        // Starts from an empty history, so that exactly one result can be expected after keeping
        // one.
        Store::SetString(ResultsHistory::StoreKey, u"{\"version\":1,\"results\":[]}"_s);
        Device::SetScreenSizeOverride(GetParam());
        LocalTournamentManager::Create();
        manager = dynamic_cast<LocalTournamentManager*>(TournamentManager::Instance());
        tournament = manager->CreateNewTournament();
        tournament->Name = u"Friday night"_s;
        tournament->BuyInPrice = 2000;
        tournament->PayOutPercentages = QList<float>{50, 30, 20};
        TournamentMoney{5, u"\u20AC"_s}.Keep(*tournament->Id);
        // The tournament is changed first and saved before the window is built, so the panels
        // start from these settings.
        ASSERT_TRUE(manager->SaveTournaments().Succeeded());
        // Build hands over a bare pointer, which this fixture owns from here on.
        window.reset(HostLayout::Build());
        window->resize(GetParam());
        window->show();
        Runtime::WakeAll();
        frames.Run(0.2, 0.1F);
        auto clockParameters = std::make_shared<PanelParams>();
        clockParameters->PreviousPanelName = u"TournamentEdit"_s;
        CloseAll();
        Ui()->OpenPanel(GameControlPanel::Name, clockParameters);
        // Everybody is still in, so the results stay closed until a test lowers the count.
        Count(23, 23);
    }
    void TearDown() override { QLocale::setDefault(QLocale::c()); }

    UIController* Ui() const { return window->Controller(); }
    void CloseAll() const {
        // The list is asked for again on each turn because closing changes it, and panels go from
        // the last opened to the first.
        while (!Ui()->ActivePanels().isEmpty())
            Ui()->ClosePanel(Ui()->ActivePanels().last());
    }
    UIDialog* FindOpen(const QString& name) const {
        for (UIDialog* panel : Ui()->ActivePanels())
            if (panel->objectName() == name)
                return panel;
        return nullptr;
    }
    // The counts must be set before the broadcast, as the listeners read them from the tournament.
    // The frames afterwards give panels that open in answer time to do so.
    void Count(qint32 entries, qint32 players) {
        tournament->NbEntries = entries;
        tournament->NbPlayers = players;
        Messenger::Broadcast(Messages::TournamentUpdated);
        frames.Run(0.1, 0.05F);
    }
    // Held over a frame, or tapped between two: either way seen by one panel only.
    void PressEscape(bool held) {
        QWidget* target = QApplication::focusWidget() != nullptr ? QApplication::focusWidget() : window.get();
        QTest::keyPress(target, Qt::Key_Escape);
        // When the key is only tapped, press and release both happen before the next frame, so
        // code that merely looks at the key's state once a frame would miss it.
        if (held)
            frames.Step(0.02F);
        QTest::keyRelease(target, Qt::Key_Escape);
        frames.Step(0.02F);
    }
    // Empty when no message is open, so comparing with an empty string checks that nothing was
    // asked.
    QString MessageShown() const {
        const UIDialog* message = FindOpen(MessagePanel::Name);
        const auto parameters =
            message != nullptr ? std::dynamic_pointer_cast<MessagePanelParams>(message->Params()) : nullptr;
        return parameters != nullptr ? parameters->Message : QString();
    }
    void Save(const QString& what) {
        const QString file =
            QDir(TestSupport::ScreenshotsFolder(temporary.path()))
                .filePath(
                    u"results-%1x%2-%3.png"_s.arg(GetParam().width()).arg(GetParam().height()).arg(what));
        QCoreApplication::processEvents();
        EXPECT_TRUE(window->grab().save(file)) << file.toStdString();
    }
    // The panel's widget of that name, which must be there.
    template <typename W>
    static W* Child(const QWidget* panel, const QString& name) {
        // A missing child is recorded as a failure but still returned as null, because a function
        // with a result cannot use ASSERT. The helpers that read a value check for it.
        W* child = panel->findChild<W*>(name);
        EXPECT_NE(child, nullptr) << name.toStdString();
        return child;
    }
    // The deal's rows, player N's named with N counted from 1.
    static qsizetype DealRows(const DealPanel* deal) {
        // The pattern takes only names that end in a number, so other fields starting with
        // DealChips are not counted as rows.
        return deal->findChildren<QLineEdit*>(QRegularExpression(u"^DealChips\\d+$"_s)).size();
    }
    // Rows count from 0 here and from 1 in the widgets' names: row 0 is DealChips1.
    static QLineEdit* Chips(const DealPanel* deal, qsizetype row) {
        return Child<QLineEdit>(deal, u"DealChips%1"_s.arg(row + 1));
    }
    static QString Share(const DealPanel* deal, const QString& kind, qsizetype row) {
        const auto* share = Child<QLabel>(deal, kind + QString::number(row + 1));
        return share != nullptr ? share->text() : QString();
    }
    static bool Enabled(const QWidget* panel, const QString& button) {
        const auto* found = Child<QAbstractButton>(panel, button);
        return found != nullptr && found->isEnabled();
    }
    static QStringList Prizes(const QWidget* panel) {
        const auto* table = Child<StandingsTable>(panel, u"Standings"_s);
        QStringList prizes;
        if (table == nullptr)
            return prizes;
        // Column 2 holds the prize as shown, with its currency.
        for (int row = 0; row < table->rowCount(); ++row)
            prizes.append(table->Text(row, 2));
        return prizes;
    }

    QTemporaryDir temporary;
    LocalTournamentManager* manager = nullptr;
    std::shared_ptr<Tournament> tournament;
    // Declared after the tournament and so destroyed before it; the frame driver below goes before
    // both.
    std::unique_ptr<MainWindow> window;
    ManualFrameDriver frames;
};

}  // namespace

TEST_P(ResultsPanelsTest, TheLastPlayerOutShowsStandingsThatAddUpToThePoolKeptInTheHistoryAndExported) {
    Count(23, 2);
    EXPECT_FALSE(Ui()->IsOpen(ResultsPanel::Name)) << "two players left play on";
    // The change from two players to one is what opens the panel; nothing here asks for it.
    Count(23, 1);
    auto* results = dynamic_cast<ResultsPanel*>(FindOpen(ResultsPanel::Name));
    ASSERT_NE(results, nullptr) << "the last player out opens the results";
    EXPECT_TRUE(Ui()->IsOpen(GameControlPanel::Name)) << "over the clock, which stays open";
    // 460: 138 and 92 to the nearest 5, and the rest to the first place.
    EXPECT_EQ(Prizes(results), (QStringList{u"\u20AC230"_s, u"\u20AC140"_s, u"\u20AC90"_s}));
    qint64 sum = 0;
    for (const Standing& standing : results->Shown().standings)
        sum += standing.prize;
    EXPECT_EQ(sum, results->Shown().pool);
    Save(u"Results"_s);

    results->OnKeepClicked();
    // The second click must add nothing, which the single entry in the history confirms below.
    results->OnKeepClicked();
    EXPECT_TRUE(results->IsKept());
    EXPECT_FALSE(Child<QAbstractButton>(results, u"ResultsKeepButton"_s)->isEnabled());
    // Once a result is kept, a deal could no longer change it, so that way is closed too.
    EXPECT_FALSE(Child<QAbstractButton>(results, u"ResultsDealButton"_s)->isEnabled());
    Store::Reload();
    const QList<TournamentResult> history = ResultsHistory::Load();
    ASSERT_EQ(history.size(), 1) << "kept once, and on the disk";
    EXPECT_EQ(history[0].name, u"Friday night"_s);
    EXPECT_EQ(history[0].entries, 23);
    EXPECT_EQ(history[0].pool, 46000);
    EXPECT_EQ(history[0].currency, u"\u20AC"_s);

    const QString one = temporary.filePath(u"friday.csv"_s);
    ASSERT_TRUE(results->ExportTo(one));
    const QList<QStringList> records = CsvRecords(one);
    // The header and three paid places. Without named players the name is empty, and the amount
    // has two decimals and no currency sign.
    ASSERT_EQ(records.size(), 4);
    EXPECT_EQ(records[1], (QStringList{u"1"_s, QString(), u"230.00"_s, u"0"_s, u"0"_s}));
    EXPECT_FALSE(results->ExportTo(temporary.filePath(u"no/such/folder/x.csv"_s)))
        << "a file that cannot be written says so";
    results->OnCloseClicked();
    EXPECT_FALSE(Ui()->IsOpen(ResultsPanel::Name));

    // The history, from the list of tournaments.
    CloseAll();
    Ui()->OpenPanel(u"TournamentSelection"_s);
    auto* historyButton = FindOpen(u"TournamentSelection"_s)->findChild<QAbstractButton*>(u"History"_s);
    ASSERT_NE(historyButton, nullptr);
    historyButton->click();
    auto* panel = dynamic_cast<HistoryPanel*>(FindOpen(HistoryPanel::Name));
    ASSERT_NE(panel, nullptr);
    EXPECT_FALSE(Ui()->IsOpen(u"TournamentSelection"_s));
    ASSERT_EQ(Child<QListWidget>(panel, u"Played"_s)->count(), 1);
    EXPECT_EQ(Prizes(panel), (QStringList{u"\u20AC230"_s, u"\u20AC140"_s, u"\u20AC90"_s}));
    Save(u"History"_s);
    QStringList asked;
    // Takes the place of the question for a path, so no dialog blocks the test. It captures by
    // reference, so asked has to outlive its use by the panel.
    panel->askSavePath = [&](const QString& suggested) {
        asked.append(suggested);
        return temporary.filePath(u"all.csv"_s);
    };
    panel->OnExportAllClicked();
    ASSERT_EQ(asked.size(), 1);
    EXPECT_TRUE(asked[0].endsWith(u".csv"_s));
    const QList<QStringList> all = CsvRecords(temporary.filePath(u"all.csv"_s));
    ASSERT_EQ(all.size(), 4);
    // The first column is left out of the comparison. The others repeat the tournament's name, its
    // 23 entries and its pool of 460.00 on each row, here before the third place with 90.00.
    EXPECT_EQ(all[3].mid(1), (QStringList{u"Friday night"_s, u"23"_s, u"460.00"_s, u"3"_s, QString(),
                                          u"90.00"_s, u"0"_s, u"0"_s}));
    panel->OnCloseClicked();
    // Opening the history closed the list of tournaments, so closing it has to bring the list
    // back.
    EXPECT_TRUE(Ui()->IsOpen(u"TournamentSelection"_s));
}

// Three players left with 5000, 3000 and 2000 chips share the 50, 30 and 20 left.
TEST_P(ResultsPanelsTest, ADealAcceptedByIcmBecomesTheFirstPlacesOfTheResults) {
    window->activateWindow();
    // Qt reports a focus widget only while a window of the application is active, so the check of
    // the focus below needs this wait.
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    // With a unit of 1 the pool of 5 times 20 is exactly 100, and the prizes are 50, 30 and 20
    // with nothing to round.
    TournamentMoney{1, u"\u20AC"_s}.Keep(*tournament->Id);
    Count(5, 3);
    // Three players are left, so the results do not open by themselves and are asked for.
    ResultsPanel::OpenOver();
    auto* results = dynamic_cast<ResultsPanel*>(FindOpen(ResultsPanel::Name));
    ASSERT_NE(results, nullptr);
    results->OnDealClicked();
    auto* deal = dynamic_cast<DealPanel*>(FindOpen(DealPanel::Name));
    ASSERT_NE(deal, nullptr);
    ASSERT_EQ(DealRows(deal), 3);
    QCoreApplication::processEvents();  // the rows show once the event loop has run
    frames.Run(0.1, 0.02F);
    EXPECT_EQ(QApplication::focusWidget(), Chips(deal, 0)) << "the first stack to type has the keyboard";
    EXPECT_FALSE(Enabled(deal, u"DealAcceptIcmButton"_s)) << "not before every stack is typed";
    // Typed in another order than the places: the biggest stack takes the first place.
    const QStringList typed{u"3000"_s, u"5000"_s, u"2000"_s};
    for (qsizetype row = 0; row < typed.size(); ++row) {
        // setText does not emit editingFinished, so it is sent by hand, as leaving the field would
        // do.
        Chips(deal, row)->setText(typed[row]);
        emit Chips(deal, row)->editingFinished();
    }
    // The stacks are in the order of the rows and the prizes in that of the places; the shares
    // come back by row. The expected values come from the same function, so this checks what the
    // panel passes and shows, not the formula.
    const QList<qint64> icm = *DealShares::Icm({3000, 5000, 2000}, {5000, 3000, 2000});
    EXPECT_EQ(Share(deal, u"DealIcm"_s, 0), ResultsBook::AmountShown(icm[0], u"\u20AC"_s));
    // By chip count the second row holds 5000 of 10000 chips and gets half of the 100.
    EXPECT_EQ(Share(deal, u"DealChipCount"_s, 1), u"\u20AC50"_s);
    EXPECT_TRUE(Enabled(deal, u"DealAcceptIcmButton"_s));
    Save(u"Deal"_s);

    deal->OnAcceptIcmClicked();
    EXPECT_FALSE(Ui()->IsOpen(DealPanel::Name));
    results = dynamic_cast<ResultsPanel*>(FindOpen(ResultsPanel::Name));
    ASSERT_NE(results, nullptr) << "back to the results";
    const QList<Standing>& standings = results->Shown().standings;
    ASSERT_EQ(standings.size(), 3);
    // The places follow the stacks and not the rows: 5000 from row 1 is first, 3000 from row 0
    // second and 2000 from row 2 third. The sum below shows that rounding loses nothing.
    EXPECT_EQ(standings[0].prize, icm[1]);
    EXPECT_EQ(standings[1].prize, icm[0]);
    EXPECT_EQ(standings[2].prize, icm[2]);
    EXPECT_EQ(standings[0].prize + standings[1].prize + standings[2].prize, 10000);
}

TEST_P(ResultsPanelsTest, ADealNeedsTwoToTenPlayersAndATypedStackForEach) {
    // The numbers just outside the range on either side. A count of 1 also opens the results,
    // which is one reason to close everything before the deal opens.
    for (const qint32 players : {1, 11}) {
        Count(12, players);
        CloseAll();
        Ui()->OpenPanel(DealPanel::Name);
        auto* deal = dynamic_cast<DealPanel*>(FindOpen(DealPanel::Name));
        ASSERT_NE(deal, nullptr);
        EXPECT_EQ(DealRows(deal), 0) << players;
        EXPECT_FALSE(Enabled(deal, u"DealAcceptIcmButton"_s)) << players;
    }
    Count(12, 2);
    CloseAll();
    Ui()->OpenPanel(DealPanel::Name);
    auto* deal = dynamic_cast<DealPanel*>(FindOpen(DealPanel::Name));
    // The first stack stays valid throughout, so the refusal is due to the second alone. One bad
    // stack also blanks the share of the good row, since each share depends on all stacks.
    for (const QString& refused : {u"0"_s, u"-5"_s, u"many"_s, u""_s}) {
        Chips(deal, 0)->setText(u"100"_s);
        Chips(deal, 1)->setText(refused);
        EXPECT_FALSE(Enabled(deal, u"DealAcceptChipCountButton"_s)) << refused.toStdString();
        EXPECT_TRUE(Share(deal, u"DealIcm"_s, 0).isEmpty());
    }
}

// Escape on the results or the deal over the clock went through to the clock's question whether to stop.
TEST_P(ResultsPanelsTest, EscapeLeavesTheDealThenTheResultsBeforeTheClockAsksToStop) {
    for (const bool held : {true, false}) {
        CloseAll();
        // The round before ends with the clock playing or paused under a notice, so each round
        // closes everything and opens the clock afresh.
        Ui()->OpenPanel(GameControlPanel::Name);
        Count(5, 3);
        ResultsPanel::OpenOver();
        auto* results = dynamic_cast<ResultsPanel*>(FindOpen(ResultsPanel::Name));
        ASSERT_NE(results, nullptr);
        results->OnDealClicked();
        ASSERT_TRUE(Ui()->IsOpen(DealPanel::Name));
        frames.Step(0.02F);

        PressEscape(held);
        EXPECT_FALSE(Ui()->IsOpen(DealPanel::Name)) << held;
        EXPECT_TRUE(Ui()->IsOpen(ResultsPanel::Name)) << "back to the results, as Close goes";
        EXPECT_EQ(MessageShown(), QString()) << "the clock underneath asks nothing";
        PressEscape(held);
        EXPECT_FALSE(Ui()->IsOpen(ResultsPanel::Name)) << held;
        EXPECT_TRUE(Ui()->IsOpen(GameControlPanel::Name));
        EXPECT_EQ(MessageShown(), QString()) << held;
        // The same key on the clock does ask, which shows that the silence before was due to the
        // panels on top and not to a key that never arrived.
        PressEscape(held);
        EXPECT_EQ(MessageShown(), TextLocalization::Get(u"AreYouSureToStop"_s))
            << "the clock on top takes the key again";

        // Only a message over the clock leaves it the key: it still pauses to ask under a notice.
        CloseAll();
        auto* clock = dynamic_cast<GameControlPanel*>(Ui()->OpenPanel(GameControlPanel::Name));
        ASSERT_NE(clock, nullptr);
        // The clock has to be running first, or the check that Escape paused it would pass without
        // the key doing anything.
        clock->OnStartButtonClicked();
        Ui()->DisplayNotice(u"A notice"_s);
        PressEscape(held);
        EXPECT_FALSE(clock->IsPlaying()) << held;
    }
}

INSTANTIATE_TEST_SUITE_P(Screens, ResultsPanelsTest, ::testing::Values(QSize(1920, 1080), QSize(540, 960)),
                         [](const ::testing::TestParamInfo<QSize>& info) {
                             // Joined with a letter because a test's name may hold only letters,
                             // digits and underscores, as in 540x960.
                             return std::to_string(info.param.width()) + "x" +
                                    std::to_string(info.param.height());
                         });
