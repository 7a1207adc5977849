// The clock's layout: its sizes read on rendered pixels at the screens it is used on, and the join code
// (a host's clock shows the browser view's address as a QR code, which J and the bar's button hide and
// show; a viewer's clock has none).
#include "layouts/widgets/GameControlPanelLayout.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QImage>
#include <QLabel>
#include <QScrollArea>
#include <QSlider>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <algorithm>

#include "clock/widgets/ClockScreen.h"
#include "clock/widgets/LevelDisplay.h"
#include "clock/widgets/PrizeDisplay.h"
#include "clock/widgets/ScaledLabel.h"
#include "core/Messenger.h"
#include "lan/host/widgets/JoinCodeDisplay.h"
#include "lan/host/widgets/SharingStatusDisplay.h"
#include "lan/viewer/NetworkTournamentManager.h"
#include "lan/viewer/TournamentClient.h"
#include "layouts/widgets/ViewerLayout.h"
#include "model/Settings.h"
#include "support/TestEnvironment.h"
#include "ui/Backgrounds.h"
#include "ui/widgets/Contrast.h"
#include "ui/widgets/ElidedLabel.h"
#include "ui/widgets/GameController.h"
#include "ui/widgets/WholeRowsScrollArea.h"

using namespace Qt::StringLiterals;
using namespace std::string_literals;
using namespace Zelvat;
using namespace Zelvat::Testing;

namespace {

struct Screen {
    QSize size;
    bool isClient;
    // The least share of the window's height the time's digits fill.
    double timeShare;
};

void PrintTo(const Screen& screen, std::ostream* out) {
    *out << (screen.isClient ? "viewer " : "host ") << screen.size.width() << "x" << screen.size.height();
}

// The height of the near-white pixels in the right fifth of the widget's ink: the last digit, whose
// height is the figure's whatever smaller lead or slash stands before it.
int DigitHeight(const QImage& window, const QWidget* widget, const QWidget* top) {
    const QRect area(widget->mapTo(top, QPoint(0, 0)), widget->size());
    const auto inked = [&window](int x, int y) {
        const QRgb pixel = window.pixel(x, y);
        return std::min({qRed(pixel), qGreen(pixel), qBlue(pixel)}) > 200;
    };
    QRect ink;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (inked(x, y))
                ink |= QRect(x, y, 1, 1);
    if (ink.isEmpty())
        return 0;
    int highest = ink.bottom();
    int lowest = ink.top();
    for (int y = ink.top(); y <= ink.bottom(); ++y)
        for (int x = ink.right() - ink.width() / 5; x <= ink.right(); ++x)
            if (inked(x, y)) {
                highest = std::min(highest, y);
                lowest = std::max(lowest, y);
            }
    return lowest - highest + 1;
}

const QWidget* ShownBlinds(const LevelDisplay* level) {
    return level->levelTimeDisplay->isVisible() ? level->blindsText.data() : level->blindsTextNoAnte.data();
}

class ClockSizes : public ::testing::TestWithParam<Screen> {};

// Read from across a room: the time's digits fill their share of the window, the blinds are at least
// 0.6 of them, and the next level's blinds are its largest figure.
TEST_P(ClockSizes, TheTimeAndTheBlindsFillTheirShareOfTheWindow) {
    const Screen shape = GetParam();
    ClockScreen screen(shape.size, shape.isClient);
    screen.tournament->HideAnteIfZero = false;
    (*screen.tournament->Levels)[0] = TournamentLevel{200, 400, 50, 20, 0};
    (*screen.tournament->Levels)[1] = TournamentLevel{300, 600, 75, 20, 0};
    GameControlPanel* clock = screen.OpenClock();
    if (shape.isClient)
        Messenger::Broadcast(Messages::TournamentRuntimeUpdated, RunningTournamentData{0, 61.0F, true});
    else
        clock->OnStartButtonClicked();
    screen.Play(1);
    const QImage window = screen.window.grab().toImage();
    const auto* current = clock->findChild<LevelDisplay*>(u"CurrentLevel"_s);
    const auto* next = clock->findChild<LevelDisplay*>(u"NextLevel"_s);

    const int time = DigitHeight(window, current->timeText, &screen.window);
    EXPECT_GE(time, shape.timeShare * shape.size.height());
    EXPECT_GE(DigitHeight(window, ShownBlinds(current), &screen.window), 0.6 * time);
    const int nextBlinds = DigitHeight(window, ShownBlinds(next), &screen.window);
    EXPECT_GT(nextBlinds, DigitHeight(window, next->timeText, &screen.window));
    EXPECT_GT(nextBlinds, DigitHeight(window, next->anteText, &screen.window));
}

INSTANTIATE_TEST_SUITE_P(Screens, ClockSizes,
                         ::testing::Values(Screen{{1920, 1080}, false, 0.25},
                                           Screen{{1280, 800}, false, 0.25}, Screen{{720, 1080}, false, 0.12},
                                           Screen{{540, 960}, false, 0.12}, Screen{{1920, 1080}, true, 0.25},
                                           Screen{{1280, 800}, true, 0.25}, Screen{{720, 1080}, true, 0.12},
                                           Screen{{540, 960}, true, 0.12}));

// Laid over the time on purpose: the paused mark and the new level's banner.
bool IsOverlay(const QWidget* widget) {
    return widget->objectName() == u"PausedMark"_s || widget->objectName() == u"NewLevelBannerBox"_s;
}

bool InScrollArea(const QWidget* widget) {
    for (const QWidget* above = widget->parentWidget(); above != nullptr; above = above->parentWidget())
        if (qobject_cast<const QScrollArea*>(above) != nullptr)
            return true;
    return false;
}

std::string Describe(const QWidget* widget) {
    const QString name = widget->objectName().isEmpty()
                             ? QString::fromLatin1(widget->metaObject()->className())
                             : widget->objectName();
    QString text;
    if (const auto* label = qobject_cast<const QLabel*>(widget))
        text = u" \""_s + label->text() + u"\""_s;
    return (name + text).toStdString();
}

// Every shown widget of the clock lies whole inside its parent (so inside the window), and none covers a
// shown sibling; what scrolls is left to its scroll area.
void ExpectEverythingFits(const QWidget* clock, const std::string& where) {
    for (const QWidget* widget : clock->findChildren<QWidget*>()) {
        if (!widget->isVisible() || InScrollArea(widget) || widget->size().isEmpty())
            continue;
        const QRect inParent = widget->geometry();
        // A label that neither scales, wraps nor elides its text must be as wide as the text.
        if (const auto* label = qobject_cast<const QLabel*>(widget);
            label != nullptr && qobject_cast<const ScaledLabel*>(label) == nullptr &&
            qobject_cast<const ElidedLabel*>(label) == nullptr && !label->wordWrap()) {
            EXPECT_LE(label->minimumSizeHint().width(), label->width())
                << where << ": " << Describe(label) << " is cut";
        }
        EXPECT_TRUE(widget->parentWidget()->rect().contains(inParent))
            << where << ": " << Describe(widget) << " " << testing::PrintToString(inParent) << " is cut by "
            << Describe(widget->parentWidget()) << " "
            << testing::PrintToString(widget->parentWidget()->rect());
        for (const QObject* other : widget->parentWidget()->children()) {
            const auto* sibling = qobject_cast<const QWidget*>(other);
            if (sibling == nullptr || sibling <= widget || !sibling->isVisible() || sibling->isWindow() ||
                IsOverlay(sibling) || IsOverlay(widget))
                continue;
            EXPECT_FALSE(sibling->geometry().intersects(inParent))
                << where << ": " << Describe(widget) << " overlaps " << Describe(sibling);
        }
    }
}

// The height of every pixel of the widget lighter than mid-grey: the whole of a text in any of the
// clock's light colours on its dark card, descenders and ascenders included.
int InkHeight(const QImage& window, const QWidget* widget, const QWidget* top) {
    const QRect area(widget->mapTo(top, QPoint(0, 0)), widget->size());
    int highest = area.bottom() + 1;
    int lowest = area.top() - 1;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (qGray(window.pixel(x, y)) > 128) {
                highest = std::min(highest, y);
                lowest = std::max(lowest, y);
            }
    return std::max(0, lowest - highest + 1);
}

// The screens a clock must fit, for the host and the viewer.
auto EveryScreenForBothApps() {
    return ::testing::Combine(
        ::testing::Values(QSize(1024, 600), QSize(1280, 720), QSize(1366, 768), QSize(1920, 1080),
                          QSize(1080, 1920), QSize(720, 1080), QSize(540, 960)),
        ::testing::Bool());
}

std::string ScreenAndAppName(const ::testing::TestParamInfo<std::tuple<QSize, bool>>& info) {
    const QSize size = std::get<0>(info.param);
    return (std::get<1>(info.param) ? "viewer"s : "host"s) + std::to_string(size.width()) + "x" +
           std::to_string(size.height());
}

class NextLevelBox : public ::testing::TestWithParam<std::tuple<QSize, bool>> {};

// The next blinds are what a player looks up for: the box's largest text, a figure read at five metres,
// also when they are wide and the ante beside them.
TEST_P(NextLevelBox, ItsBlindsAreItsLargestTextAndReadAcrossTheRoom) {
    const auto [size, isClient] = GetParam();
    ClockScreen screen(size, isClient);
    screen.tournament->HideAnteIfZero = false;
    (*screen.tournament->Levels)[1] = TournamentLevel{1500, 3000, 300, 20, 0};
    GameControlPanel* clock = screen.OpenClock();
    Messenger::Broadcast(Messages::TournamentRuntimeUpdated, RunningTournamentData{0, 61.0F, true});
    screen.Play(0.1);
    const QImage window = screen.window.grab().toImage();
    const auto* next = clock->findChild<LevelDisplay*>(u"NextLevel"_s);
    const QWidget* blinds = ShownBlinds(next);

    const int blindsHeight = DigitHeight(window, blinds, &screen.window);
    const double readable = 0.029 * std::min(size.width(), size.height());
    EXPECT_GE(DigitHeight(window, next->anteText, &screen.window), readable);
    EXPECT_GE(DigitHeight(window, next->timeText, &screen.window), readable);
    EXPECT_GE(blindsHeight, readable);
    for (const QLabel* label : next->findChildren<QLabel*>()) {
        if (label == blinds || !label->isVisible() || label->text().isEmpty())
            continue;
        EXPECT_GT(blindsHeight, InkHeight(window, label, &screen.window)) << Describe(label);
    }
}

INSTANTIATE_TEST_SUITE_P(Screens, NextLevelBox, EveryScreenForBothApps(), ScreenAndAppName);

class ClockFits : public ::testing::TestWithParam<std::tuple<QSize, bool>> {};

TEST_P(ClockFits, NothingIsCutOrOverlapsRunningPausedAndInABreak) {
    const auto [size, isClient] = GetParam();
    QTemporaryDir temporary;
    const QString folder = TestSupport::ScreenshotsFolder(temporary.path());
    ClockScreen screen(size, isClient);
    screen.tournament->NbEntries = 120;
    screen.tournament->NbPlayers = 97;
    screen.tournament->NbReBuys = 30;
    screen.tournament->NbAddOns = 50;
    screen.tournament->PayOutPercentages = QList<float>{45, 25, 15, 10, 5};
    screen.tournament->HideAnteIfZero = false;
    (*screen.tournament->Levels)[0] = TournamentLevel{1000, 2000, 200, 20, 5};
    GameControlPanel* clock = screen.OpenClock();
    ASSERT_EQ(clock->height() > clock->width(), size.height() > size.width())
        << "a portrait screen, a portrait layout";
    const auto check = [&](const char* state) {
        ExpectEverythingFits(clock, state);
        // A half-shown prize row read as cut: a row is shown whole or not at all.
        for (const auto* rows : clock->findChildren<WholeRowsScrollArea*>()) {
            const QRect shown = rows->viewport()->rect();
            for (const auto* row : rows->widget()->findChildren<PrizeDisplay*>()) {
                const QRect at(row->mapTo(rows->viewport(), QPoint(0, 0)), row->size());
                EXPECT_TRUE(!shown.intersects(at) || shown.contains(at))
                    << state << " " << row->label->text().toStdString();
            }
        }
        // At 1024 by 600 the host's icons left the slider a 25-pixel nub.
        if (const auto* slider = clock->findChild<QSlider*>(u"TimeSlider"_s); slider && slider->isVisible()) {
            EXPECT_GE(slider->width(), 120) << state;
        }
        const QString file =
            QDir(folder).filePath(u"clock-%1-%2x%3-%4.png"_s.arg(isClient ? u"viewer"_s : u"host"_s)
                                      .arg(size.width())
                                      .arg(size.height())
                                      .arg(QString::fromLatin1(state)));
        EXPECT_TRUE(screen.window.grab().save(file)) << file.toStdString();
    };
    screen.Play(0.1);
    check("paused");
    const auto at = [&](float gameTime) {
        Messenger::Broadcast(Messages::TournamentRuntimeUpdated, RunningTournamentData{0, gameTime, true});
        screen.Play(0.1);
    };
    at(61);
    check("running");
    at(20 * 60 + 30);
    check("break");
}

INSTANTIATE_TEST_SUITE_P(Screens, ClockFits, EveryScreenForBothApps(), ScreenAndAppName);

// A bar too short for every icon beside a usable slider keeps them behind "⋯", which shows them in a row
// over it; a wide one shows them itself.
TEST(ClockBar, TheIconsWaitBehindTheMoreButtonWhereTheyWouldCrushTheSlider) {
    const QStringList icons = {u"Results"_s, u"JoinCodeButton"_s, u"DirectorCodeButton"_s,
                               u"PlayersButton"_s};
    for (const QSize size : {QSize(1024, 600), QSize(540, 960), QSize(1920, 1080)}) {
        ClockScreen screen(size);
        screen.OpenClock();
        screen.Play(0.1);
        const bool crowded = size.width() < 1280;
        auto* more = screen.Find<QToolButton>(u"MoreButton"_s);
        EXPECT_EQ(more != nullptr && more->isVisible(), crowded) << size.width();
        for (const QString& name : icons) {
            const auto* icon = screen.Find<QToolButton>(name);
            ASSERT_NE(icon, nullptr) << name.toStdString();
            EXPECT_EQ(icon->isVisible(), !crowded) << name.toStdString() << " at " << size.width();
        }
        if (!crowded)
            continue;
        more->click();
        for (const QString& name : icons)
            EXPECT_TRUE(screen.Find<QToolButton>(name)->isVisible()) << name.toStdString() << " in the row";
        screen.Find<QToolButton>(u"Results"_s)->click();
        screen.Play(0.1);
        EXPECT_FALSE(screen.Find<QToolButton>(u"JoinCodeButton"_s)->isVisible())
            << "a pick puts the row away";
    }
}

// Counts the layout requests of every widget of the app.
class LayoutRequests : public QObject {
public:
    int count = 0;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::LayoutRequest)
            ++count;
        return QObject::eventFilter(watched, event);
    }
};

// Each layout request of the clock's body posted another: a still clock kept a core busy all evening. A few
// come as the last changes settle; an endless round makes one a turn of the event loop.
TEST(ClockLayout, AStillClockAsksForNoMoreLayouts) {
    for (const QSize size : {QSize(1920, 1080), QSize(540, 960)}) {
        ClockScreen screen(size);
        screen.OpenClock();
        screen.Play(0.5);
        LayoutRequests requests;
        QCoreApplication::instance()->installEventFilter(&requests);
        for (int round = 0; round < 200; ++round)
            QCoreApplication::processEvents();
        QCoreApplication::instance()->removeEventFilter(&requests);
        EXPECT_LT(requests.count, 20) << size.width() << "x" << size.height();
    }
}

// The bar slid away left an empty strip: its room now goes to the clock, and comes back with it.
TEST(ClockWithoutItsBar, TheBarsRoomGoesToTheClock) {
    ClockScreen screen({1280, 800});
    GameControlPanel* clock = screen.OpenClock();
    screen.Play(0.1);
    const QWidget* current = clock->findChild<LevelDisplay*>(u"CurrentLevel"_s);
    const QWidget* bar = clock->Widgets().controls;
    const int withBar = current->height();

    clock->OnHideControlsClicked();
    screen.Play(1.5);
    EXPECT_FALSE(bar->isVisible());
    EXPECT_GT(current->height(), withBar);
    ExpectEverythingFits(clock, "without the bar");

    clock->OnHideControlsClicked();
    screen.Play(1.5);
    EXPECT_TRUE(bar->isVisible());
    EXPECT_EQ(current->height(), withBar);
    ExpectEverythingFits(clock, "with the bar back");
}

// Every text of the clock reads at 4.5:1 at least on each packaged picture, tinted by the picker's
// extremes: white, black and the six pure hues, and by the default colour.
TEST(ClockContrast, EveryTextReadsOnEveryBackgroundAndColour) {
    ClockScreen screen({1280, 800});
    screen.tournament->HideAnteIfZero = false;
    (*screen.tournament->Levels)[0] = TournamentLevel{100, 200, 25, 1, 5};
    GameControlPanel* clock = screen.OpenClock();
    // The sharing notice too: beside the code it stood on the bare picture, its red title at 2:1.
    auto* sharing = clock->findChild<SharingStatusDisplay*>(u"SharingStatus"_s);
    ASSERT_NE(sharing, nullptr);
    sharing->Show(SharingProblem::NotAdvertised);
    Settings& settings = GameController::Instance()->CurrentSettings();
    const Color defaultColor = settings.BackgroundColor;
    const QList<Color> colours = {defaultColor, {1, 1, 1, 1}, {0, 0, 0, 1}, {1, 0, 0, 1}, {1, 1, 0, 1},
                                  {0, 1, 0, 1}, {0, 1, 1, 1}, {0, 0, 1, 1}, {1, 0, 1, 1}};
    // Paused, in the last minute's colour, and in the break with its own colours.
    for (const float gameTime : {0.0F, 30.0F, 90.0F}) {
        Messenger::Broadcast(Messages::TournamentRuntimeUpdated, RunningTournamentData{0, gameTime, false});
        screen.Play(0.1);
        for (int picture = 0; picture < Backgrounds::PackagedCount(); ++picture)
            for (const Color& colour : colours) {
                settings.BackgroundImageIndex = picture;
                settings.BackgroundColor = colour;
                screen.Ui()->SetupBackground();
                const QImage window = screen.window.grab().toImage();
                for (const QLabel* label : clock->findChildren<QLabel*>()) {
                    if (!label->isVisible() || label->text().isEmpty())
                        continue;
                    const QColor text = label->palette().color(label->foregroundRole());
                    const QColor behind = Behind(
                        window, QRect(label->mapTo(&screen.window, QPoint(0, 0)), label->size()), text);
                    EXPECT_GE(Contrast(text, behind), 4.5)
                        << Describe(label) << " " << text.name().toStdString() << " on "
                        << behind.name().toStdString() << ", picture " << picture << ", colour " << colour.r
                        << "," << colour.g << "," << colour.b << ", at " << gameTime << " s";
                }
            }
    }
}

class JoinCodeOnTheClock : public ::testing::TestWithParam<QSize> {};

TEST_P(JoinCodeOnTheClock, ShowsTheHostsAddressAndHidesOnTheKeyAndTheButton) {
    qputenv("ZELVAT_LISTEN_ADDRESS", "127.0.0.1");
    ClockScreen screen(GetParam());
    GameControlPanel* clock = screen.OpenClock();
    auto* code = screen.Find<JoinCodeDisplay>(u"JoinCode"_s);
    ASSERT_NE(code, nullptr);
    EXPECT_TRUE(code->isVisible());
    EXPECT_EQ(code->Address(), u"http://127.0.0.1:4567/"_s);
    EXPECT_GE(code->CodeRect().width(), 3 * code->CodeImage().width()) << "three pixels a module at least";

    clock->setFocus();
    QTest::keyClick(clock, Qt::Key_J);
    EXPECT_FALSE(code->isVisible());
    screen.Find<QToolButton>(u"JoinCodeButton"_s)->click();
    EXPECT_TRUE(code->isVisible());
    screen.Find<QToolButton>(u"JoinCodeButton"_s)->click();
    EXPECT_FALSE(code->isVisible());
}

INSTANTIATE_TEST_SUITE_P(Screens, JoinCodeOnTheClock, ::testing::Values(QSize(1280, 800), QSize(540, 960)));

// The viewer's bar was an empty strip: it says which host the clock follows.
// Scanned from across a table: Q shows the code as tall as the clock, over everything; a tap hides it.
TEST(LargeJoinCode, QShowsTheCodeAsTallAsTheClockAndATapHidesIt) {
    qputenv("ZELVAT_LISTEN_ADDRESS", "127.0.0.1");
    ClockScreen screen({1280, 800});
    GameControlPanel* clock = screen.OpenClock();
    auto* large = screen.Find<QWidget>(u"LargeJoinCode"_s);
    ASSERT_NE(large, nullptr);
    EXPECT_FALSE(large->isVisible());
    clock->setFocus();
    QTest::keyClick(clock, Qt::Key_Q);
    ASSERT_TRUE(large->isVisible());
    EXPECT_EQ(large->geometry(), clock->rect());
    EXPECT_EQ(clock->children().last(), large) << "over the clock";
    const auto* code = screen.Find<JoinCodeDisplay>(u"LargeJoinCodeDisplay"_s);
    EXPECT_EQ(code->Address(), u"http://127.0.0.1:4567/"_s);
    EXPECT_GE(code->CodeRect().height(), 0.8 * clock->height());
    QTemporaryDir temporary;
    const QString file =
        QDir(TestSupport::ScreenshotsFolder(temporary.path())).filePath(u"clock-large-join-code.png"_s);
    EXPECT_TRUE(screen.window.grab().save(file)) << file.toStdString();
    QTest::mouseClick(large, Qt::LeftButton);
    EXPECT_FALSE(large->isVisible());
}

TEST(ViewersClock, ShowsTheHostItFollowsInItsBar) {
    SoundPlayer::SetRecording(true);
    Device::SetRecording(true);
    Theme::Apply(*static_cast<QApplication*>(QCoreApplication::instance()));
    Device::SetScreenSizeOverride(QSize(1280, 800));
    NetworkTournamentManager::Create();
    std::unique_ptr<MainWindow> window(ViewerLayout::Build());
    window->resize(1280, 800);
    window->show();
    Runtime::WakeAll();
    ASSERT_NE(TournamentClient::Instance(), nullptr);
    TournamentClient::Instance()->SetNetworkAddress(u"127.0.0.1"_s);
    dynamic_cast<NetworkTournamentManager*>(TournamentManager::Instance())
        ->UpdateCurrentTournament(Tournament{});
    UIController* ui = window->Controller();
    while (!ui->ActivePanels().isEmpty())
        ui->ClosePanel(ui->ActivePanels().last());
    ui->OpenPanel(GameControlPanel::Name);
    QCoreApplication::processEvents();
    const auto* address = window->findChild<QLabel*>(u"FollowedHostAddress"_s);
    ASSERT_NE(address, nullptr);
    EXPECT_TRUE(address->isVisible());
    EXPECT_EQ(address->text(), u"127.0.0.1"_s);
}

TEST(ViewersClock, HasNoJoinCode) {
    ClockScreen screen({1280, 800}, true);
    screen.OpenClock();
    EXPECT_EQ(screen.Find<JoinCodeDisplay>(u"JoinCode"_s), nullptr);
    EXPECT_EQ(screen.Find<QToolButton>(u"JoinCodeButton"_s), nullptr);
}

}  // namespace
