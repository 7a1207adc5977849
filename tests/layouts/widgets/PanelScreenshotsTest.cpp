// Opens every panel of both layouts at the sizes of a TV, a laptop, a portrait tablet and a phone, and
// renders it to a PNG file: in ZELVAT_SCREENSHOTS_DIR when set (scripts/screenshots), else in a temporary
// folder. The orientation follows the size.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QApplication>
#include <QDir>
#include <QScrollBar>
#include <QTemporaryDir>
#include <memory>

#include "core/Messages.h"
#include "core/Messenger.h"
#include "editing/widgets/TournamentEditPanel.h"
#include "lan/viewer/NetworkTournamentManager.h"
#include "layouts/widgets/HostLayout.h"
#include "layouts/widgets/MainWindow.h"
#include "layouts/widgets/ViewerLayout.h"
#include "localization/TextLocalization.h"
#include "model/LocalTournamentManager.h"
#include "model/RunningTournamentData.h"
#include "platform/device/Device.h"
#include "platform/device/SoundPlayer.h"
#include "platform/runtime/ManualFrameDriver.h"
#include "platform/runtime/Runtime.h"
#include "support/TestEnvironment.h"
#include "ui/widgets/Theme.h"
#include "ui/widgets/UIController.h"
#include "ui/widgets/UIDialog.h"

using namespace Zelvat;
using namespace Qt::Literals::StringLiterals;

namespace {
struct Shot {
    const char* app;
    MainWindow* (*build)();
    QSize size;

    Orientation orientation() const {
        return size.width() > size.height() ? Orientation::Landscape : Orientation::Portrait;
    }
    std::string name() const {
        return std::string(app) + "-" + std::to_string(size.width()) + "x" + std::to_string(size.height());
    }
};

void PrintTo(const Shot& shot, std::ostream* out) {
    *out << shot.name();
}

// Panels that only ever show over another one are shown over it.
const QHash<QString, QString> ShownOver = {{u"MessagePanel"_s, u"TournamentSelection"_s},
                                           {u"ColorSettings"_s, u"Settings"_s},
                                           {u"Players"_s, u"GameControl"_s},
                                           {u"FindSeat"_s, u"GameControl"_s}};

void CloseAll(UIController* ui) {
    while (!ui->ActivePanels().isEmpty())
        ui->ClosePanel(ui->ActivePanels().last());
}

std::shared_ptr<PanelParams> ParametersFor(const QString& name) {
    auto parameters = std::make_shared<PanelParams>();
    if (name == u"Settings"_s)
        parameters->PreviousPanelName = u"TournamentSelection"_s;
    else if (name == u"GameControl"_s)
        parameters->PreviousPanelName = u"TournamentEdit"_s;
    else
        return nullptr;
    return parameters;
}

// The host's editor and clock show the current tournament, the viewer's clock the one its host sent: give
// them one.
void ProvideSampleTournament() {
    if (auto* received = dynamic_cast<NetworkTournamentManager*>(TournamentManager::Instance())) {
        if (received->CurrentTournament() == nullptr) {
            Tournament sent;
            sent.Name = u"Friday night"_s;
            sent.Levels =
                QList<TournamentLevel>{{100, 200, 25, 20, 0}, {200, 400, 50, 20, 10}, {300, 600, 75, 20, 0}};
            received->UpdateCurrentTournament(std::move(sent));
        }
        return;
    }
    auto* local = dynamic_cast<LocalTournamentManager*>(TournamentManager::Instance());
    if (local == nullptr || local->NbTournaments() > 0)
        return;
    local->CreateNewTournament()->Name = u"Friday night"_s;
    local->CreateNewTournament()->Name = u"Sunday deep stack"_s;
    local->CreateNewTournament()->Name =
        u"The annual charity deep-stack tournament of the community hall, second edition, with re-buys"_s;
    EXPECT_TRUE(local->SaveTournaments().Succeeded());
}

bool ScrollsRoomily(const QWidget* widget) {
    for (const QWidget* above = widget->parentWidget(); above != nullptr; above = above->parentWidget()) {
        if (const auto* scroll = qobject_cast<const QAbstractScrollArea*>(above))
            return scroll->verticalScrollBar()->maximum() > 0 &&
                   scroll->viewport()->height() >= 3 * widget->height();
    }
    return false;
}

// Whether the button is the widget seen at its centre, not one under a panel shown over it.
bool InFront(const QAbstractButton* button) {
    const QWidget* window = button->window();
    const QWidget* seen = window->childAt(button->mapTo(window, button->rect().center()));
    return seen == button || button->isAncestorOf(seen);
}

// Five buttons side by side on a 1280-pixel screen read "Jut" and "raw sea": every button in view has the
// width its text and padding ask for.
void ExpectWholeButtonTexts(const QWidget* window, const QString& shown) {
    for (const QAbstractButton* button : window->findChildren<QAbstractButton*>()) {
        if (!button->isVisible() || button->text().isEmpty() || !InFront(button))
            continue;
        EXPECT_GE(button->width(), button->sizeHint().width())
            << shown.toStdString() << ": \"" << button->text().toStdString() << "\" ("
            << button->objectName().toStdString() << ") is " << button->width() << " pixels wide";
        // Nor cut by what holds it: a scroll area a row too short showed half a check box. A roomy one
        // that scrolls may show a row in part at its edge.
        if (ScrollsRoomily(button))
            continue;
        const QRegion seen = button->visibleRegion();
        EXPECT_TRUE(seen.isEmpty() || seen == QRegion(button->rect()))
            << shown.toStdString() << ": \"" << button->text().toStdString() << "\" shows "
            << seen.boundingRect().height() << " of its " << button->height() << " pixels";
    }
}

void Open(UIController* ui, const QString& name) {
    if (name == u"MessagePanel"_s) {
        ui->OpenPanel(ShownOver.value(name));
        ui->AskQuestion(TextLocalization::Get(u"AreYouSureToStop"_s));
        return;
    }
    if (ShownOver.contains(name))
        ui->OpenPanel(ShownOver.value(name), ParametersFor(ShownOver.value(name)));
    ui->OpenPanel(name, ParametersFor(name));
}
}  // namespace

class PanelScreenshots : public ::testing::TestWithParam<Shot> {};

TEST_P(PanelScreenshots, EveryPanelOpensAndRenders) {
    const Shot shot = GetParam();
    QTemporaryDir temporary;
    const QString folder = TestSupport::ScreenshotsFolder(temporary.path());
    SoundPlayer::SetRecording(true);
    Device::SetRecording(true);
    Theme::Apply(*static_cast<QApplication*>(QCoreApplication::instance()));

    const QSize size = shot.size;
    Device::SetScreenSizeOverride(size);
    if (shot.build == &HostLayout::Build)
        LocalTournamentManager::Create();
    else
        NetworkTournamentManager::Create();
    ProvideSampleTournament();
    std::unique_ptr<MainWindow> window(shot.build());
    window->resize(size);
    window->show();
    Runtime::WakeAll();
    UIController* ui = window->Controller();
    ASSERT_EQ(ui->IsLandscape(), shot.orientation() == Orientation::Landscape);

    ManualFrameDriver frames;
    frames.Run(0.5, 0.1F);
    auto save = [&window, &folder, &shot](const QString& what) {
        const QString file =
            QDir(folder).filePath(u"%1-%2.png"_s.arg(QString::fromStdString(shot.name()), what));
        EXPECT_TRUE(window->grab().save(file)) << file.toStdString();
    };
    save(u"start"_s);
    for (const QString& name : ui->PanelNames()) {
        CloseAll(ui);
        ProvideSampleTournament();
        Open(ui, name);
        // A viewer's clock shows what its host publishes: a level a minute in.
        if (name == u"GameControl"_s && shot.build == &ViewerLayout::Build)
            Messenger::Broadcast(Messages::TournamentRuntimeUpdated, RunningTournamentData{0, 61.0F, true});
        frames.Run(0.5, 0.1F);
        QCoreApplication::processEvents();
        ASSERT_TRUE(ui->IsOpen(name)) << name.toStdString();
        save(name);
        ExpectWholeButtonTexts(window.get(), name);
        // The editor's second page, and the question that closing it with changes asks.
        if (auto* editor = qobject_cast<TournamentEditPanel*>(ui->TopMostPanel())) {
            editor->OnSwitchButtonClicked();
            frames.Run(0.2, 0.1F);
            save(name + u"-blinds"_s);
            ExpectWholeButtonTexts(window.get(), name + u"-blinds"_s);
            ui->AskToSave(TextLocalization::Get(u"UnsavedChanges"_s), {});
            frames.Run(0.2, 0.1F);
            save(name + u"-unsaved"_s);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    , PanelScreenshots,
    ::testing::Values(
        Shot{"host", &HostLayout::Build, {1920, 1080}}, Shot{"host", &HostLayout::Build, {1366, 768}},
        Shot{"host", &HostLayout::Build, {1280, 800}}, Shot{"host", &HostLayout::Build, {1280, 720}},
        Shot{"host", &HostLayout::Build, {1024, 600}}, Shot{"host", &HostLayout::Build, {1080, 1920}},
        Shot{"host", &HostLayout::Build, {720, 1080}}, Shot{"host", &HostLayout::Build, {540, 960}},
        Shot{"viewer", &ViewerLayout::Build, {1920, 1080}}, Shot{"viewer", &ViewerLayout::Build, {1366, 768}},
        Shot{"viewer", &ViewerLayout::Build, {1280, 800}}, Shot{"viewer", &ViewerLayout::Build, {1280, 720}},
        Shot{"viewer", &ViewerLayout::Build, {1024, 600}}, Shot{"viewer", &ViewerLayout::Build, {1080, 1920}},
        Shot{"viewer", &ViewerLayout::Build, {720, 1080}}, Shot{"viewer", &ViewerLayout::Build, {540, 960}}),
    [](const auto& info) {
        std::string name = info.param.name();
        std::erase(name, '-');
        return name;
    });
