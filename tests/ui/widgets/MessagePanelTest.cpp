#include "ui/widgets/MessagePanel.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <optional>

#include "layouts/widgets/MessagePanelLayout.h"
#include "localization/TextLocalization.h"
#include "platform/log/LogCapture.h"
#include "ui/widgets/ShellFixture.h"
#include "ui/widgets/Theme.h"

using namespace Zelvat;
using namespace Zelvat::Testing;
using namespace Qt::Literals::StringLiterals;

namespace {
// The app's window with the real message panels and a stand-in for the panel that asks, which start-up
// opens underneath.
struct MessageScreen : PanelScreen {
    MessageScreen() : PanelScreen({u"TournamentSelection"_s}, {&MessagePanelLayout::Build}) {}

    MessagePanel* Shown() const { return Landscape<MessagePanel>(); }
    // As the user finds them: by what the layout named them.
    QPushButton* Button(const char* name) const {
        return Shown()->findChild<QPushButton*>(QString::fromLatin1(name) + u"Button"_s);
    }
    QLabel* Text() const { return Shown()->findChild<QLabel*>(u"Text"_s); }
    void Click(QWidget* button) const {
        ASSERT_TRUE(button->isVisible());
        QTest::mouseClick(button, Qt::LeftButton);
    }
    bool ShowsOnly(QWidget* visible) const {
        int shown = 0;
        for (QWidget* button :
             {Button("Ok"), Button("Yes"), Button("No"), Button("Save"), Button("Discard"), Button("GoBack")})
            shown += button->isVisible() ? 1 : 0;
        return shown == 1 && visible->isVisible();
    }
};

struct Answer {
    const char* name;
    MessageType type;
    DialogResult expected;
};
void PrintTo(const Answer& answer, std::ostream* out) {
    *out << answer.name;
}
}  // namespace

class MessagePanelAnswers : public testing::TestWithParam<Answer> {};

TEST_P(MessagePanelAnswers, TheHandlerGetsTheButtonsAnswerOnceThePanelHasClosed) {
    const Answer answer = GetParam();
    MessageScreen screen;
    std::optional<DialogResult> received;
    bool openWhenAnswered = true;
    bool askerOpenWhenAnswered = false;
    auto handler = [&](DialogResult result) {
        received = result;
        openWhenAnswered = screen.Ui()->IsOpen(MessagePanel::Name);
        askerOpenWhenAnswered = screen.Ui()->IsOpen(u"TournamentSelection"_s);
    };
    if (answer.type == MessageType::YesNoQuestion)
        screen.Ui()->AskQuestion(u"Delete it?"_s, handler);
    else if (answer.type == MessageType::SaveOrDiscardQuestion)
        screen.Ui()->AskToSave(u"Delete it?"_s, handler);
    else
        screen.Ui()->DisplayMessage(u"Saved."_s, handler);

    MessagePanel* panel = screen.Shown();
    EXPECT_EQ(screen.Text()->text(), answer.type == MessageType::Message ? u"Saved."_s : u"Delete it?"_s);
    EXPECT_TRUE(screen.Ui()->IsOpen(u"TournamentSelection"_s)) << "the asking panel stays underneath";
    screen.Click(screen.Button(answer.name));

    EXPECT_EQ(received, answer.expected);
    EXPECT_FALSE(openWhenAnswered);
    EXPECT_TRUE(askerOpenWhenAnswered);
    EXPECT_FALSE(panel->isVisible());
}

INSTANTIATE_TEST_SUITE_P(
    , MessagePanelAnswers,
    testing::Values(Answer{"Ok", MessageType::Message, DialogResult::OK},
                    Answer{"Yes", MessageType::YesNoQuestion, DialogResult::Yes},
                    // No, never Cancel
                    Answer{"No", MessageType::YesNoQuestion, DialogResult::No},
                    Answer{"Save", MessageType::SaveOrDiscardQuestion, DialogResult::Yes},
                    Answer{"Discard", MessageType::SaveOrDiscardQuestion, DialogResult::No},
                    Answer{"GoBack", MessageType::SaveOrDiscardQuestion, DialogResult::Cancel}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(MessagePanel, AMessageWithoutAHandlerOnlyCloses) {
    MessageScreen screen;
    screen.Ui()->DisplayMessage(u"Saved."_s);
    screen.Click(screen.Button("Ok"));
    EXPECT_FALSE(screen.Ui()->IsOpen(MessagePanel::Name));
    EXPECT_EQ(screen.Ui()->ActivePanels().size(), 1);
}

// A question may name its answers ("Allow", "Refuse"); the next question has its Yes and No again.
TEST(MessagePanel, AQuestionsOwnAnswersShowOnlyForIt) {
    MessageScreen screen;
    std::optional<DialogResult> answer;
    screen.Ui()->AskQuestion(u"Allow Ann's phone?"_s, u"Allow"_s, u"Refuse"_s,
                             [&](DialogResult result) { answer = result; });
    EXPECT_EQ(screen.Button("Yes")->text(), u"Allow"_s);
    EXPECT_EQ(screen.Button("No")->text(), u"Refuse"_s);
    screen.Click(screen.Button("No"));
    EXPECT_EQ(answer, DialogResult::No);
    screen.Ui()->AskQuestion(u"Delete it?"_s);
    EXPECT_EQ(screen.Button("Yes")->text(), TextLocalization::Get(u"Yes"_s));
    EXPECT_EQ(screen.Button("No")->text(), TextLocalization::Get(u"No"_s));
}

// A handler runs after the close, so it may show a follow-up message on the same panel: that one has
// only its OK button, and its own handler answers it. The question's handler keeps running after the
// follow-up has replaced the panel's parameters (its captures must still be alive then).
TEST(MessagePanel, AFollowUpMessageFromTheAnswerShowsOnlyOk) {
    MessageScreen screen;
    std::optional<DialogResult> questionAnswer;
    std::optional<DialogResult> followUpAnswer;
    screen.Ui()->AskQuestion(u"Delete it?"_s, [&](DialogResult result) {
        screen.Ui()->DisplayMessage(u"Deleted."_s, [&](DialogResult answer) { followUpAnswer = answer; });
        questionAnswer = result;
    });
    EXPECT_TRUE(screen.Button("Yes")->isVisible() && screen.Button("No")->isVisible());
    screen.Click(screen.Button("Yes"));

    EXPECT_EQ(questionAnswer, DialogResult::Yes);
    ASSERT_TRUE(screen.Ui()->IsOpen(MessagePanel::Name));
    EXPECT_EQ(screen.Text()->text(), u"Deleted."_s);
    EXPECT_TRUE(screen.ShowsOnly(screen.Button("Ok")));
    screen.Click(screen.Button("Ok"));
    EXPECT_EQ(followUpAnswer, DialogResult::OK);
    EXPECT_FALSE(screen.Ui()->IsOpen(MessagePanel::Name));
}

TEST(MessagePanel, AMessageOverAQuestionIsRefusedAndTheQuestionKeepsItsHandler) {
    MessageScreen screen;
    std::optional<DialogResult> questionAnswer;
    bool messageHandlerCalled = false;
    screen.Ui()->AskQuestion(u"Stop the tournament?"_s,
                             [&](DialogResult result) { questionAnswer = result; });
    LogCapture log;
    screen.Ui()->DisplayMessage(u"Saved."_s, [&](DialogResult) { messageHandlerCalled = true; });

    EXPECT_TRUE(log.Contains(LogLevel::Error, u"Panel MessagePanel allready active!"_s));
    EXPECT_EQ(screen.Text()->text(), u"Stop the tournament?"_s);
    EXPECT_FALSE(screen.Button("Ok")->isVisible());
    screen.Click(screen.Button("Yes"));
    EXPECT_EQ(questionAnswer, DialogResult::Yes);
    EXPECT_FALSE(messageHandlerCalled);
}

TEST(MessagePanel, OpenedWithoutMessageParametersItKeepsWhatItShowedAndAnswersNobody) {
    MessageScreen screen;
    int answers = 0;
    screen.Ui()->AskQuestion(u"Delete it?"_s, [&](DialogResult) { ++answers; });
    screen.Click(screen.Button("No"));
    screen.Ui()->OpenPanel(MessagePanel::Name, std::make_shared<PanelParams>());
    EXPECT_EQ(screen.Text()->text(), u"Delete it?"_s);
    EXPECT_TRUE(screen.Button("Yes")->isVisible());
    screen.Click(screen.Button("Yes"));
    EXPECT_EQ(answers, 1);
    EXPECT_FALSE(screen.Ui()->IsOpen(MessagePanel::Name));
}

// The asking panel stays visible underneath, but its buttons must not be reached from the keyboard while
// the question waits: Tab and Shift+Tab go round the message's own buttons only.
TEST(MessagePanel, TabKeepsTheFocusOnTheMessagesButtons) {
    MessageScreen screen;
    auto* underneath = new QPushButton(u"Delete"_s, screen.StandIn(u"TournamentSelection"_s));
    underneath->show();
    screen.window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&screen.window));
    screen.Ui()->AskQuestion(u"Delete it?"_s);
    screen.Button("No")->setFocus();
    for (Qt::Key key : {Qt::Key_Tab, Qt::Key_Tab, Qt::Key_Tab, Qt::Key_Backtab, Qt::Key_Backtab}) {
        QTest::keyClick(QApplication::focusWidget(), key);
        QWidget* focused = QApplication::focusWidget();
        ASSERT_TRUE(focused == screen.Button("Yes") || focused == screen.Button("No"))
            << "focus left the message for " << (focused ? focused->objectName().toStdString() : "none");
    }
}

TEST(MessagePanel, EnterAnswersWithTheFocusedButton) {
    MessageScreen screen;
    screen.window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&screen.window));
    std::optional<DialogResult> answer;
    screen.Ui()->AskQuestion(u"Delete it?"_s, [&answer](DialogResult result) { answer = result; });
    screen.Button("Yes")->setFocus();
    QTest::keyClick(screen.Button("Yes"), Qt::Key_Return);
    EXPECT_EQ(answer, DialogResult::Yes);
    EXPECT_FALSE(screen.Ui()->IsOpen(MessagePanel::Name));
}

// A centred card used to keep the height of its hint, cutting off a message of several lines.
TEST(MessagePanel, ALongMessageIsShownWhole) {
    Theme::Apply(*qApp);
    MessageScreen screen;
    screen.Ui()->DisplayMessage(QStringList(6, u"Your saved settings could not be read."_s).join(u' '));
    const QLabel* text = screen.Text();
    // The card takes the text's height once the layout has run, which may take more than one turn of the
    // event loop when other windows came before.
    EXPECT_TRUE(
        QTest::qWaitFor([text] { return text->height() >= text->heightForWidth(text->width()); }, 1000))
        << text->height() << " for " << text->heightForWidth(text->width());
}
