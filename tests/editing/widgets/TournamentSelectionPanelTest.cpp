#include "editing/widgets/TournamentSelectionPanel.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <algorithm>

#include "editing/widgets/EditingFixture.h"
#include "localization/TextLocalization.h"
#include "model/RecordLimits.h"
#include "model/TournamentListing.h"
#include "support/TestEnvironment.h"
#include "ui/widgets/BackgroundImage.h"
#include "ui/widgets/ElidedLabel.h"
#include "ui/widgets/FirstPicture.h"
#include "ui/widgets/StoreProblemMessage.h"
#include "ui/widgets/TournamentSelectionElement.h"

using namespace Zelvat;
using namespace Zelvat::Testing;
using namespace Qt::Literals::StringLiterals;

namespace {
class TournamentSelectionPanelTest : public EditingFixture {
protected:
    QList<TournamentSelectionElement*> Rows() const {
        QList<TournamentSelectionElement*> rows;
        for (auto* row : ListRows()) {
            if (row->isVisible())
                rows.append(row);
        }
        return rows;
    }
    QStringList RowNames() const {
        QStringList names;
        for (const TournamentSelectionElement* row : Rows())
            names.append(RowText(row));
        return names;
    }
    void Select(int row) { Click(Rows().at(row)->Toggle()); }
    bool NoRowSelected() const {
        const QList<TournamentSelectionElement*> rows = Rows();
        return std::none_of(rows.cbegin(), rows.cend(),
                            [](const TournamentSelectionElement* row) { return row->Toggle()->isChecked(); });
    }
    bool EmptyListNoticeShown() const { return List()->findChild<QWidget*>(u"NoTournaments"_s)->isVisible(); }
    static QColor RowColor(const TournamentSelectionElement* row) {
        return row->findChild<BackgroundImage*>()->Color();
    }
    static QStringList Names(const TournamentList& list) {
        QStringList names;
        for (const auto& tournament : list)
            names.append(tournament->Name.value_or(QString()));
        return names;
    }
};
}  // namespace

TEST_F(TournamentSelectionPanelTest, StartUpShowsTheStoredTournamentsInStoreOrder) {
    StoreTournaments({u"Friday"_s, u"Sunday"_s, u"Deep stack"_s});
    StartApp();
    ASSERT_TRUE(Ui()->IsOpen(TournamentSelectionPanel::Name));
    EXPECT_EQ(RowNames(), QStringList({u"Friday"_s, u"Sunday"_s, u"Deep stack"_s}));
    EXPECT_FALSE(EmptyListNoticeShown());
    EXPECT_TRUE(NoRowSelected()) << "no row is selected by the panel";
}

// The copy carried its original's name exactly, so the two rows could not be told apart.
TEST_F(TournamentSelectionPanelTest, ACopyIsNamedAsACopyAndBecomesCurrent) {
    StoreTournaments({u"Friday"_s, u"Sunday"_s, u"Deep stack"_s});
    StartApp();
    const QString firstId = Rows().at(0)->TournamentId();
    Select(0);
    Click(Button(List(), u"Copy"_s));
    const QString copyName = TextLocalization::Get(u"CopyName"_s).replace(u"{0}"_s, u"Friday"_s);
    ASSERT_EQ(RowNames(), QStringList({u"Friday"_s, u"Sunday"_s, u"Deep stack"_s, copyName}));
    EXPECT_NE(Rows().at(3)->TournamentId(), firstId);
    EXPECT_EQ(Current()->Id, Rows().at(3)->TournamentId()) << "the copy becomes current";
    EXPECT_TRUE(NoRowSelected());
    EXPECT_EQ(Names(Stored()), RowNames());
}

// The question did not say which tournament would go; it names it now.
TEST_F(TournamentSelectionPanelTest, TheDeleteQuestionNamesTheTournament) {
    StoreTournaments({u"Friday"_s, u"Sunday"_s, u"Deep stack"_s});
    StartApp();
    Select(0);
    Click(Button(List(), u"Delete"_s));
    ASSERT_TRUE(Ui()->IsOpen(u"MessagePanel"_s));
    EXPECT_EQ(Message()->Message,
              TextLocalization::Get(u"AreYouSureToDelete"_s).replace(u"{0}"_s, u"Friday"_s));
    EXPECT_EQ(Message()->Type, MessageType::YesNoQuestion);
    EXPECT_TRUE(Ui()->IsOpen(TournamentSelectionPanel::Name)) << "the list stays under the question";
    Answer(DialogResult::No);
    EXPECT_EQ(RowNames().size(), 3);
    EXPECT_EQ(Stored().size(), 3);

    Click(Button(List(), u"Delete"_s));
    Select(1);  // the row selected when the answer comes is the one deleted
    Answer(DialogResult::Yes);
    EXPECT_EQ(RowNames(), QStringList({u"Friday"_s, u"Deep stack"_s}));
    EXPECT_EQ(Names(Stored()), RowNames());
}

// They were offered with no row selected, and then did nothing at all.
TEST_F(TournamentSelectionPanelTest, OpenCopyAndDeleteAreOfferedOnlyWithASelection) {
    StoreTournaments({u"Friday"_s, u"Sunday"_s});
    StartApp();
    const QStringList acting{u"Open"_s, u"Copy"_s, u"Delete"_s};
    const auto enabled = [this, &acting] {
        QList<bool> states;
        for (const QString& name : acting)
            states.append(Button(List(), name)->isEnabled());
        return states;
    };
    EXPECT_EQ(enabled(), QList<bool>({false, false, false}));
    Select(0);
    EXPECT_EQ(enabled(), QList<bool>({true, true, true}));
    Click(Button(List(), u"Copy"_s));
    EXPECT_EQ(enabled(), QList<bool>({false, false, false})) << "the rebuilt list has no selection";

    // Called without a selection all the same, they still do nothing.
    List()->OnLoadSelectedClicked();
    List()->OnDeleteSelectedClicked();
    EXPECT_FALSE(Ui()->IsOpen(u"MessagePanel"_s));
    EXPECT_TRUE(Ui()->IsOpen(TournamentSelectionPanel::Name));
    EXPECT_EQ(Stored().size(), 3);
}

// Enter on the row that has the keyboard did nothing; only a double tap opened it.
TEST_F(TournamentSelectionPanelTest, EnterOnAFocusedRowOpensIt) {
    StoreTournaments({u"Friday"_s, u"Sunday"_s});
    StartApp();
    const QString sundayId = Rows().at(1)->TournamentId();
    Rows().at(1)->Toggle()->setFocus(Qt::TabFocusReason);
    QTest::keyClick(Rows().at(1)->Toggle(), Qt::Key_Return);
    ASSERT_TRUE(Ui()->IsOpen(TournamentEditPanel::Name));
    EXPECT_EQ(Current()->Id, sundayId);
}

// A 300-letter name was cut mid-letter at the row's edge; the row must end it with an ellipsis and keep
// its width.
TEST_F(TournamentSelectionPanelTest, ALongNameEndsWithAnEllipsisAndKeepsTheRowsWidth) {
    const QString longName = QString(300, u'W');
    StoreTournaments({longName});
    StartApp();
    QCoreApplication::processEvents();
    auto* label = Rows().at(0)->findChild<ElidedLabel*>(u"DisplayText"_s);
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->text(), longName);
    EXPECT_TRUE(label->ShownText().endsWith(u'\u2026'));
    EXPECT_LE(Rows().at(0)->width(), Rows().at(0)->parentWidget()->width());

    Select(0);
    Click(Button(List(), u"Delete"_s));
    EXPECT_LT(Message()->Message.size(), 200) << "the question names it briefly";
    EXPECT_TRUE(Message()->Message.contains(u"WWW\u2026"_s));
}

TEST_F(TournamentSelectionPanelTest, TheSelectedRowShowsTheToggleColourAndGetsItsOwnBack) {
    StoreTournaments({u"Friday"_s, u"Sunday"_s});
    StartApp();
    TournamentSelectionElement* first = Rows().at(0);
    const QColor own = RowColor(first);
    Select(0);
    EXPECT_EQ(RowColor(first), QColor::fromRgbF(0.7F, 0.7F, 0.7F, 0.5F));
    Select(1);
    EXPECT_EQ(RowColor(first), own);
    EXPECT_EQ(RowColor(Rows().at(1)), QColor::fromRgbF(0.7F, 0.7F, 0.7F, 0.5F));
}

TEST_F(TournamentSelectionPanelTest, OpenAndCreateHandOverToTheEditor) {
    StoreTournaments({u"Friday"_s, u"Sunday"_s});
    StartApp();
    const QString sundayId = Rows().at(1)->TournamentId();
    Select(1);
    Click(Button(List(), u"Open"_s));
    EXPECT_FALSE(Ui()->IsOpen(TournamentSelectionPanel::Name));
    ASSERT_TRUE(Ui()->IsOpen(TournamentEditPanel::Name));
    EXPECT_EQ(Current()->Id, sundayId);

    Editor()->OnCloseClicked();
    Click(Button(List(), u"New"_s));
    ASSERT_TRUE(Ui()->IsOpen(TournamentEditPanel::Name));
    EXPECT_EQ(Current()->Name, std::nullopt) << "a new default tournament";
    EXPECT_EQ(Current()->LevelCount(), 21);
}

// Every opening reloads the store: a new tournament never saved is gone once a list was stored, but
// stays in memory while nothing has ever been stored.
TEST_F(TournamentSelectionPanelTest, AnUnsavedNewTournamentStaysOnlyUntilAListIsStored) {
    StartApp();
    EXPECT_TRUE(EmptyListNoticeShown());
    Click(Button(List(), u"New"_s));
    Editor()->OnCloseClicked();
    ASSERT_EQ(Rows().size(), 1);
    EXPECT_EQ(RowText(Rows().at(0)), TextLocalization::Get(u"UnnamedTournament"_s));
    EXPECT_FALSE(EmptyListNoticeShown());

    Select(0);
    Click(Button(List(), u"Open"_s));
    Editor()->OnSaveTournamentClicked();
    Editor()->OnCloseClicked();
    Click(Button(List(), u"New"_s));
    Editor()->OnCloseClicked();
    EXPECT_EQ(Rows().size(), 1);
}

TEST_F(TournamentSelectionPanelTest, AnUnreadableStoredListIsReportedOnceAndTheListStartsEmpty) {
    Store::SetString(u"zelvat_tournaments"_s, u"<ArrayOfTournament><Tournament>"_s);
    EXPECT_TRUE(Store::Save().Succeeded());
    StartApp();
    ASSERT_TRUE(Ui()->IsOpen(u"MessagePanel"_s));
    EXPECT_EQ(Message()->Message, TextLocalization::Get(u"StoredTournamentsUnreadable"_s));
    EXPECT_TRUE(Rows().isEmpty());
    Answer(DialogResult::OK);

    Click(Button(List(), u"New"_s));
    Editor()->OnCloseClicked();
    EXPECT_FALSE(Ui()->IsOpen(u"MessagePanel"_s)) << "told once";
}

// With both stored texts unreadable, the settings notice was refused because the tournaments notice was
// already up: the user never learnt that the settings had been reset.
TEST_F(TournamentSelectionPanelTest, TheSettingsNoticeFollowsTheTournamentsNotice) {
    Store::SetString(u"zelvat_tournaments"_s, u"<ArrayOfTournament><Tournament>"_s);
    Store::SetString(u"zelvat_settings"_s, u"<Settings><Back"_s);
    ASSERT_TRUE(Store::Save().Succeeded());
    StartApp();
    auto* message = Landscape<MessagePanel>();
    ASSERT_TRUE(message->isVisible());
    EXPECT_EQ(Message()->Message, TextLocalization::Get(u"StoredTournamentsUnreadable"_s));
    Frame();
    Frame();
    EXPECT_TRUE(message->isAncestorOf(QApplication::focusWidget()))
        << "the list below does not take the keyboard";
    Click(message->findChild<QAbstractButton*>(u"OkButton"_s));
    ASSERT_TRUE(message->isVisible());
    EXPECT_EQ(Message()->Message, TextLocalization::Get(u"StoredSettingsUnreadable"_s));
    Click(message->findChild<QAbstractButton*>(u"OkButton"_s));
    EXPECT_FALSE(Ui()->IsOpen(u"MessagePanel"_s));
}

TEST_F(TournamentSelectionPanelTest, SettingsAreLeftBackToTheList) {
    StartApp();
    Click(Button(List(), u"Settings"_s));
    ASSERT_TRUE(Ui()->IsOpen(u"Settings"_s));
    EXPECT_FALSE(Ui()->IsOpen(TournamentSelectionPanel::Name));
    EXPECT_EQ(StandIn(u"Settings"_s)->Params()->PreviousPanelName, TournamentSelectionPanel::Name);
}

// The rows are made on every opening, after the buttons, yet Tab still reaches them first. Like any group
// of exclusive choices they are one stop: the arrows move between them, Tab leaves for the buttons.
TEST_F(TournamentSelectionPanelTest, TabGoesFromTheListThroughTheButtonsInTheirOrder) {
    StoreTournaments({u"Friday"_s, u"Sunday"_s});
    StartApp();
    const auto expectTabOrder = [this] {
        Select(1);  // Open, Copy and Delete take the keyboard only while they can act
        QList<QWidget*> expected{Rows().at(1)->Toggle()};
        for (const QString& name : {u"New"_s, u"Open"_s, u"Copy"_s, u"Delete"_s, u"Settings"_s, u"Exit"_s})
            expected.append(Button(List(), name));
        EXPECT_EQ(TabChain(expected.first(), expected.size()), expected);
        Button(List(), u"New"_s)->setFocus(Qt::TabFocusReason);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab, Qt::ShiftModifier);
        EXPECT_TRUE(Rows().contains(QApplication::focusWidget()->parentWidget())) << "back into the list";
    };
    expectTabOrder();

    Select(0);
    Click(Button(List(), u"Copy"_s));  // the rows are made anew
    Frame();
    ASSERT_EQ(Rows().size(), 3);
    expectTabOrder();
}

TEST_F(TournamentSelectionPanelTest, AFailedCopyIsToldAndTheListKeepsTheCopy) {
    StoreTournaments({u"Friday"_s});
    StartApp();
    Select(0);
    TestSupport::BlockStoreFile();
    Click(Button(List(), u"Copy"_s));
    EXPECT_EQ(RowNames(), QStringList({u"Friday"_s, u"Friday (copy)"_s}));
    ASSERT_TRUE(Ui()->IsOpen(u"MessagePanel"_s));
    EXPECT_EQ(Message()->Message,
              StoreProblemMessage::SaveFailureText({StoreFailure::ReadOnly, {}},
                                                   StoreProblemMessage::Subject::TournamentList));
}

// A copy of a tournament whose name is as long as a stored name may be got a longer one, and a name beyond
// the limit keeps the whole stored list from loading at the next start.
TEST_F(TournamentSelectionPanelTest, ACopyOfALongNameStaysWithinTheNameLimit) {
    StoreTournaments({QString(RecordLimits::MaxNameLength, u'n')});
    StartApp();
    Select(0);
    Click(Button(List(), u"Copy"_s));
    const QString copy = RowNames().value(1);
    EXPECT_EQ(copy.size(), RecordLimits::MaxNameLength);
    EXPECT_TRUE(copy.endsWith(u" (copy)"_s));
}

// The rows are kept from one showing to the next where they still fit: after each change, in the app or
// in the store behind it, the list must still show the store's order and names, select nothing, and Tab
// must still go through the rows in that order, then to the buttons.
TEST_F(TournamentSelectionPanelTest, AfterEveryChangeTheRowsFollowTheStoreWithNoneSelected) {
    StoreTournaments({u"Friday"_s, u"Sunday"_s, u"Deep stack"_s});
    StartApp();
    const auto expectRows = [this](const QStringList& names) {
        EXPECT_EQ(RowNames(), names);
        EXPECT_TRUE(NoRowSelected());
        QList<QWidget*> expected;
        for (TournamentSelectionElement* row : Rows())
            expected.append(row->Toggle());
        expected.append(Button(List(), u"New"_s));
        QList<QWidget*> chain;
        QWidget* widget = expected.first();
        do {
            if (expected.contains(widget) && !chain.contains(widget))
                chain.append(widget);
            widget = widget->nextInFocusChain();
        } while (widget != expected.first() && chain.size() < expected.size());
        EXPECT_EQ(chain, expected) << "Tab order";
    };
    const auto reopen = [this] {
        Ui()->ClosePanel(TournamentSelectionPanel::Name);
        Ui()->OpenPanel(TournamentSelectionPanel::Name);
        Frame();
    };

    Select(1);
    Click(Button(List(), u"Copy"_s));
    Frame();
    const QString copyName = RowNames().value(3);
    expectRows({u"Friday"_s, u"Sunday"_s, u"Deep stack"_s, copyName});

    Select(1);
    Click(Button(List(), u"Delete"_s));
    Answer(DialogResult::Yes);
    Frame();
    expectRows({u"Friday"_s, u"Deep stack"_s, copyName});

    TournamentList stored = Stored();
    stored.at(0)->Name = u"Friday late"_s;
    Store::SetString(u"zelvat_tournaments"_s, XmlSerializer::SerializeToXml(stored));
    ASSERT_TRUE(Store::Save().Succeeded());
    reopen();
    expectRows({u"Friday late"_s, u"Deep stack"_s, copyName});

    std::reverse(stored.begin(), stored.end());
    Store::SetString(u"zelvat_tournaments"_s, XmlSerializer::SerializeToXml(stored));
    ASSERT_TRUE(Store::Save().Succeeded());
    reopen();
    expectRows({copyName, u"Deep stack"_s, u"Friday late"_s});
}

namespace {
QStringList ManyNames(int count) {
    QStringList names;
    for (int i = 1; i <= count; ++i)
        names.append(u"Tournament %1"_s.arg(i));
    return names;
}

// The listing a save writes beside the stored list, so that a start shows the rows before reading it.
void StoreListingOfTheStoredList() {
    const QString text = Store::GetString(u"zelvat_tournaments"_s);
    TournamentListing::Write(XmlSerializer::DeserializeXml<TournamentList>(text), text);
    ASSERT_TRUE(Store::Save().Succeeded());
}
}  // namespace

// At start-up only the rows of the first picture are made before it, from the listing, with the room of
// the others kept: the first picture is already the settled one, and once it is up every row follows.
TEST_F(TournamentSelectionPanelTest, AtStartUpTheFirstPictureIsTheSettledListAndTheOtherRowsFollowIt) {
    const QStringList names = ManyNames(300);
    StoreTournaments(names);
    StoreListingOfTheStoredList();
    QImage firstPicture;
    qsizetype rowsInTheFirstPicture = 0;
    StartAppBeforeItsFirstPicture();
    // Registered before the panel's own, so it runs first.
    FirstPicture::Then(window.get(), [&] {
        firstPicture = window->grab().toImage();
        rowsInTheFirstPicture = ListRows().size();
    });
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    QTRY_VERIFY(!firstPicture.isNull());
    Frame();
    const QList<TournamentSelectionElement*> rows = ListRows();
    const QWidget* viewport = rows.first()->parentWidget()->parentWidget();
    const auto inView = std::count_if(rows.cbegin(), rows.cend(), [viewport](const QWidget* row) {
        return row->mapTo(viewport, QPoint(0, 0)).y() < viewport->height();
    });
    EXPECT_GE(rowsInTheFirstPicture, inView);
    EXPECT_LT(rowsInTheFirstPicture, 50) << "about the rows in view";
    EXPECT_EQ(RowNames(), names);
    EXPECT_TRUE(NoRowSelected());
    EXPECT_EQ(window->grab().toImage(), firstPicture) << "the scroll bar, the rows and the buttons";
}

TEST_F(TournamentSelectionPanelTest, AtStartUpDetailsBeyondTheLimitsAreToldOnceThePictureIsUp) {
    StoreTournaments({u"A"_s, u"X"_s, u"B"_s});
    TournamentList stored = Stored();
    stored[1]->Levels = QList<TournamentLevel>(RecordLimits::MaxLevels + 1);
    Store::SetString(u"zelvat_tournaments"_s, XmlSerializer::SerializeToXml(stored));
    StoreListingOfTheStoredList();
    StartAppBeforeItsFirstPicture();
    EXPECT_EQ(RowNames(), QStringList({u"A"_s, u"X"_s, u"B"_s})) << "as the listing has it";
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    QTRY_VERIFY(Ui()->IsOpen(u"MessagePanel"_s));
    EXPECT_TRUE(
        Message()->Message.startsWith(TextLocalization::Get(u"StoredTournamentsTooLarge"_s).left(20)));
    EXPECT_EQ(RowNames(), QStringList({u"A"_s, u"B"_s}));
    EXPECT_EQ(Names(Stored()), RowNames());
}

// Another writer changed the stored list after its listing was written: the first picture may show the
// listing, and the rows are the stored list's once it is read.
TEST_F(TournamentSelectionPanelTest, AtStartUpAListingOlderThanTheStoredListGivesWayToIt) {
    StoreTournaments({u"A"_s, u"X"_s, u"B"_s});
    StoreListingOfTheStoredList();
    TournamentList stored = Stored();
    stored.removeAt(1);
    stored[0]->Name = u"Z"_s;
    Store::SetString(u"zelvat_tournaments"_s, XmlSerializer::SerializeToXml(stored));
    ASSERT_TRUE(Store::Save().Succeeded());
    StartAppBeforeItsFirstPicture();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    QTRY_COMPARE(RowNames(), QStringList({u"Z"_s, u"B"_s}));
    EXPECT_FALSE(Ui()->IsOpen(u"MessagePanel"_s));
    Select(1);
    Click(Button(List(), u"Delete"_s));
    Answer(DialogResult::Yes);
    EXPECT_EQ(RowNames(), QStringList({u"Z"_s}));
    EXPECT_EQ(Names(Stored()), RowNames());
}

// Among three hundred rows the arrows move the selection, and Copy and Delete act on the selected one and
// leave none selected, as in a short list.
TEST_F(TournamentSelectionPanelTest, InALongListTheArrowsCopyAndDeleteActOnTheSelectedRow) {
    QStringList names = ManyNames(300);
    StoreTournaments(names);
    StartApp();
    Select(199);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
    ASSERT_TRUE(Rows().at(200)->Toggle()->isChecked());
    EXPECT_EQ(QApplication::focusWidget(), Rows().at(200)->Toggle());
    Click(Button(List(), u"Delete"_s));
    Answer(DialogResult::Yes);
    names.removeAt(200);
    EXPECT_EQ(RowNames(), names);
    EXPECT_TRUE(NoRowSelected());

    Select(299 - 1);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Up);
    ASSERT_TRUE(Rows().at(297)->Toggle()->isChecked());
    Click(Button(List(), u"Copy"_s));
    names.append(TextLocalization::Get(u"CopyName"_s).replace(u"{0}"_s, names.at(297)));
    EXPECT_EQ(RowNames(), names);
    EXPECT_TRUE(NoRowSelected());
    EXPECT_FALSE(Button(List(), u"Delete"_s)->isEnabled());
    EXPECT_EQ(Names(Stored()), names);

    Rows().at(10)->Toggle()->setFocus(Qt::TabFocusReason);
    QTest::keyClick(Rows().at(10)->Toggle(), Qt::Key_Return);
    ASSERT_TRUE(Ui()->IsOpen(TournamentEditPanel::Name));
    EXPECT_EQ(Current()->Name, names.at(10));
}
