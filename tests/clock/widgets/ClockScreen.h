#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>
#include <memory>

#include "clock/widgets/GameControlPanel.h"
#include "layouts/widgets/GameControlPanelLayout.h"
#include "layouts/widgets/MainWindow.h"
#include "layouts/widgets/MessagePanelLayout.h"
#include "model/LocalTournamentManager.h"
#include "platform/device/Device.h"
#include "platform/device/SoundPlayer.h"
#include "platform/runtime/ManualFrameDriver.h"
#include "platform/runtime/Runtime.h"
#include "ui/DialogResult.h"
#include "ui/MessagePanelParams.h"
#include "ui/widgets/MessagePanel.h"
#include "ui/widgets/ShellFixture.h"
#include "ui/widgets/Theme.h"
#include "ui/widgets/UIController.h"

namespace Zelvat::Testing {

// The window with the real clock panel (the host's, or a viewer's) and the real message panel in both
// orientations, over stand-ins of the editor and the list; a stored default tournament is current.
// Sounds are recorded, frames driven by hand.
class ClockScreen {
public:
    explicit ClockScreen(QSize screen = {1280, 800}, bool isClient = false) {
        SoundPlayer::SetRecording(true);
        Device::SetRecording(true);
        Theme::Apply(*static_cast<QApplication*>(QCoreApplication::instance()));
        Device::SetScreenSizeOverride(screen);
        LocalTournamentManager::Create();
        tournament = Local()->CreateNewTournament();
        tournament->Name = QStringLiteral("Friday night");
        for (Orientation orientation : {Orientation::Landscape, Orientation::Portrait}) {
            QWidget* parent = window.PanelsParent(orientation);
            for (const QString& name :
                 {QStringLiteral("TournamentEdit"), QStringLiteral("TournamentSelection")})
                new RecordingPanel(name, parent);
            GameControlPanelLayout::Build(parent, orientation, isClient);
            MessagePanelLayout::Build(parent, orientation);
        }
        window.resize(screen);
        window.show();
        Runtime::WakeAll();
    }

    static LocalTournamentManager* Local() {
        return dynamic_cast<LocalTournamentManager*>(TournamentManager::Instance());
    }
    UIController* Ui() const { return window.Controller(); }
    GameControlPanel* Panel(Orientation orientation) const {
        return window.PanelsParent(orientation)->findChild<GameControlPanel*>(GameControlPanel::Name);
    }
    GameControlPanel* Clock() const {
        return Panel(Ui()->IsLandscape() ? Orientation::Landscape : Orientation::Portrait);
    }
    // Opens the clock as the editor does, with the editor to return to; the list that start-up opened
    // has closed by then.
    GameControlPanel* OpenClock() {
        Ui()->ClosePanel(QStringLiteral("TournamentSelection"));
        parameters = std::make_shared<PanelParams>();
        parameters->PreviousPanelName = QStringLiteral("TournamentEdit");
        Ui()->OpenPanel(GameControlPanel::Name, parameters);
        Frame(0.02F);
        return Clock();
    }
    void Frame(float seconds) {
        frames.Step(seconds);
        QCoreApplication::processEvents();
    }
    // Plays `seconds` of frames of 50 ms.
    void Play(double seconds) {
        frames.Run(seconds, 0.05F);
        QCoreApplication::processEvents();
    }
    std::shared_ptr<MessagePanelParams> Question() const {
        auto* message =
            window.PanelsParent(Orientation::Landscape)->findChild<MessagePanel*>(MessagePanel::Name);
        return message != nullptr && Ui()->IsOpen(MessagePanel::Name)
                   ? std::dynamic_pointer_cast<MessagePanelParams>(message->Params())
                   : nullptr;
    }
    template <class Widget>
    Widget* Find(const QString& name) const {
        return Clock()->findChild<Widget*>(name);
    }

    MainWindow window;
    ManualFrameDriver frames;
    std::shared_ptr<Tournament> tournament;
    std::shared_ptr<PanelParams> parameters;
};

}  // namespace Zelvat::Testing
