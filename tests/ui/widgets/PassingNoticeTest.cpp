#include "ui/widgets/PassingNotice.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QImage>
#include <QTemporaryDir>
#include <QTest>
#include <algorithm>

#include "model/Settings.h"
#include "platform/runtime/ManualFrameDriver.h"
#include "support/TestEnvironment.h"
#include "ui/Backgrounds.h"
#include "ui/widgets/Contrast.h"
#include "ui/widgets/GameController.h"
#include "ui/widgets/MessagePanel.h"
#include "ui/widgets/ShellFixture.h"
#include "ui/widgets/Theme.h"

using namespace Zelvat;
using namespace Zelvat::Testing;
using namespace Qt::Literals::StringLiterals;

namespace {
const QString Saved = u"The tournament has been saved."_s;

PassingNotice* ShownNotice(const Shell& shell) {
    auto* notice = shell.window.findChild<PassingNotice*>();
    return notice != nullptr && notice->isVisible() ? notice : nullptr;
}

// The height of the notice's letters on its rendered pixels: the rows holding the text's colour.
int LetterHeight(const QImage& window, const QRect& area) {
    const QColor text(QString::fromLatin1(Theme::TextColor));
    int highest = area.bottom() + 1;
    int lowest = area.top() - 1;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (Contrast(window.pixelColor(x, y), text) < 1.2) {
                highest = std::min(highest, y);
                lowest = std::max(lowest, y);
            }
    return std::max(0, lowest - highest + 1);
}
}  // namespace

class PassingNoticeOnScreens : public ::testing::TestWithParam<QSize> {};

// Read at a glance from a few steps away, whole inside the window, a long text wrapped rather than cut.
TEST_P(PassingNoticeOnScreens, IsLargeAndWholeInsideTheWindow) {
    Theme::Apply(*static_cast<QApplication*>(QCoreApplication::instance()));
    Shell shell({u"TournamentEdit"_s}, GetParam());
    shell.Controller()->OpenPanel(u"TournamentEdit"_s);
    for (const QString& text :
         {Saved,
          u"Le tournoi a été enregistré, avec ses niveaux, ses primes et ses jetons, tout est là."_s}) {
        shell.Controller()->DisplayPassingNotice(text);
        QCoreApplication::processEvents();
        PassingNotice* notice = ShownNotice(shell);
        ASSERT_NE(notice, nullptr);
        EXPECT_TRUE(shell.window.rect().contains(notice->geometry())) << text.toStdString();
        EXPECT_GE(notice->heightForWidth(notice->width()), notice->height() - 1) << "nothing cut below";
        const QImage window = shell.window.grab().toImage();
        const int shortSide = std::min(GetParam().width(), GetParam().height());
        // A capital's height, as the clock's figures are measured.
        EXPECT_GE(LetterHeight(window, notice->geometry()), 0.029 * shortSide) << text.toStdString();
    }
    QTemporaryDir temporary;
    const QString file =
        QDir(TestSupport::ScreenshotsFolder(temporary.path()))
            .filePath(u"passing-notice-%1x%2.png"_s.arg(GetParam().width()).arg(GetParam().height()));
    EXPECT_TRUE(shell.window.grab().save(file)) << file.toStdString();
}

INSTANTIATE_TEST_SUITE_P(Screens, PassingNoticeOnScreens,
                         ::testing::Values(QSize(1920, 1080), QSize(1024, 600), QSize(540, 960)));

// It takes neither the keyboard nor the clicks, and goes after its few seconds, counted again from a
// second notice that replaces the first.
TEST(PassingNotice, TakesNoKeysNorClicksAndGoesByItself) {
    Shell shell({u"TournamentEdit"_s});
    ManualFrameDriver frames;
    RecordingPanel* panel = shell.Panel(Orientation::Landscape, u"TournamentEdit"_s);
    shell.window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&shell.window));
    shell.Controller()->OpenPanel(u"TournamentEdit"_s);
    panel->setFocusPolicy(Qt::StrongFocus);
    panel->setFocus();
    shell.Controller()->DisplayPassingNotice(Saved);
    PassingNotice* notice = ShownNotice(shell);
    ASSERT_NE(notice, nullptr);
    EXPECT_EQ(QApplication::focusWidget(), panel);
    EXPECT_TRUE(notice->testAttribute(Qt::WA_TransparentForMouseEvents));
    const QWidget* clicked = shell.window.childAt(notice->geometry().center());
    EXPECT_TRUE(shell.window.PanelsParent(Orientation::Landscape)->isAncestorOf(clicked))
        << "a click there is the panels'";
    EXPECT_TRUE(shell.Controller()->IsOpen(u"TournamentEdit"_s));

    frames.Run(PassingNotice::ShownSeconds - 0.5, 0.05F);
    shell.Controller()->DisplayPassingNotice(Saved);
    frames.Run(1, 0.05F);
    EXPECT_EQ(ShownNotice(shell), notice) << "the same notice, its time counted from the second";
    frames.Run(PassingNotice::ShownSeconds, 0.05F);
    EXPECT_EQ(ShownNotice(shell), nullptr);
    EXPECT_EQ(QApplication::focusWidget(), panel);
}

// Pressing on what the notice covers is work on it: the notice makes way, and the press reaches the
// widget beneath. A press elsewhere leaves it.
TEST(PassingNotice, MakesWayForAPressOnWhatItCovers) {
    Shell shell({u"TournamentEdit"_s});
    shell.Controller()->OpenPanel(u"TournamentEdit"_s);
    shell.Controller()->DisplayPassingNotice(Saved);
    PassingNotice* notice = ShownNotice(shell);
    ASSERT_NE(notice, nullptr);
    RecordingPanel* panel = shell.Panel(Orientation::Landscape, u"TournamentEdit"_s);
    panel->setGeometry(shell.window.rect());
    QTest::mouseClick(panel, Qt::LeftButton, {}, QPoint(2, 2));
    EXPECT_EQ(ShownNotice(shell), notice);
    const QPoint covered = panel->mapFrom(&shell.window, notice->geometry().center());
    QTest::mouseClick(panel, Qt::LeftButton, {}, covered);
    EXPECT_EQ(ShownNotice(shell), nullptr);
}

// A message waiting for its answer is never under a notice: one that opens puts the notice away, and
// none is shown while one waits.
TEST(PassingNotice, NeverCoversAMessage) {
    Shell shell({u"TournamentEdit"_s, MessagePanel::Name});
    shell.Controller()->OpenPanel(u"TournamentEdit"_s);
    shell.Controller()->DisplayPassingNotice(Saved);
    ASSERT_NE(ShownNotice(shell), nullptr);
    shell.Controller()->DisplayMessage(u"The disk is full."_s);
    EXPECT_EQ(ShownNotice(shell), nullptr);
    shell.Controller()->DisplayPassingNotice(Saved);
    EXPECT_EQ(ShownNotice(shell), nullptr);
    EXPECT_TRUE(shell.Controller()->IsOpen(MessagePanel::Name));
}

// On its own backing, the text reads at 4.5:1 at least on each packaged picture tinted by the picker's
// extremes: white, black and the six pure hues, and by the default colour.
TEST(PassingNotice, ReadsOnEveryBackgroundAndColour) {
    Theme::Apply(*static_cast<QApplication*>(QCoreApplication::instance()));
    Shell shell({u"TournamentEdit"_s});
    shell.Controller()->DisplayPassingNotice(Saved);
    PassingNotice* notice = ShownNotice(shell);
    ASSERT_NE(notice, nullptr);
    Settings& settings = GameController::Instance()->CurrentSettings();
    const QList<Color> colours = {settings.BackgroundColor,
                                  {1, 1, 1, 1},
                                  {0, 0, 0, 1},
                                  {1, 0, 0, 1},
                                  {1, 1, 0, 1},
                                  {0, 1, 0, 1},
                                  {0, 1, 1, 1},
                                  {0, 0, 1, 1},
                                  {1, 0, 1, 1}};
    const QColor text(QString::fromLatin1(Theme::TextColor));
    for (int picture = 0; picture < Backgrounds::PackagedCount(); ++picture)
        for (const Color& colour : colours) {
            settings.BackgroundImageIndex = picture;
            settings.BackgroundColor = colour;
            shell.Controller()->SetupBackground();
            const QImage window = shell.window.grab().toImage();
            const QColor behind = Behind(window, notice->geometry(), text);
            EXPECT_GE(Contrast(text, behind), 4.5)
                << behind.name().toStdString() << ", picture " << picture << ", colour " << colour.r << ","
                << colour.g << "," << colour.b;
        }
}
