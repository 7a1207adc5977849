#pragma once

#include <QStringList>
#include <functional>
#include <initializer_list>
#include <map>
#include <memory>

#include "layouts/widgets/MainWindow.h"
#include "platform/device/Device.h"
#include "platform/device/SoundPlayer.h"
#include "platform/runtime/Runtime.h"
#include "ui/widgets/UIController.h"
#include "ui/widgets/UIDialog.h"

namespace Zelvat::Testing {

// A panel that counts its openings and closings.
class RecordingPanel : public UIDialog {
public:
    RecordingPanel(const QString& name, QWidget* parent) : UIDialog(parent) { setObjectName(name); }

    void Open(std::shared_ptr<PanelParams> parameters) override {
        UIDialog::Open(std::move(parameters));
        ++opens;
        if (onOpen)
            onOpen();
    }
    void OnClose() override {
        UIDialog::OnClose();
        ++closes;
    }
    bool CanBeClosedWithEsc() const override { return closableWithEsc; }

    std::function<void()> onOpen;
    int opens = 0;
    int closes = 0;
    bool closableWithEsc = false;
};

// The window with a panel of each name in both orientation sets, shown and woken like the app's.
// The screen size is the one the device reports; the window takes it too.
class Shell {
public:
    explicit Shell(const QStringList& names, QSize screen = {1280, 800}) {
        Device::SetScreenSizeOverride(screen);
        for (Orientation orientation : {Orientation::Landscape, Orientation::Portrait}) {
            // Panels may lie deeper below their set's parent: the registry finds them anywhere.
            auto* group = new QWidget(window.PanelsParent(orientation));
            for (const QString& name : names)
                panels[{orientation, name}] = new RecordingPanel(name, group);
        }
        window.resize(screen);
        window.show();
        Runtime::WakeAll();
    }

    UIController* Controller() const { return window.Controller(); }
    RecordingPanel* Panel(Orientation orientation, const QString& name) const {
        return panels.at({orientation, name});
    }
    void TurnTo(QSize screen) { Device::SetScreenSizeOverride(screen); }

    MainWindow window;
    std::map<std::pair<Orientation, QString>, RecordingPanel*> panels;
};

// The window with real panels from their layouts over stand-ins of the given names, in both orientation
// sets, shown and woken like the app's; sounds are recorded, not played. The landscape set is the one in
// use on its screen.
class PanelScreen {
public:
    using Layout = std::function<void(QWidget* parent, Orientation orientation)>;

    PanelScreen(const QStringList& standIns, std::initializer_list<Layout> layouts) {
        SoundPlayer::SetRecording(true);
        Device::SetScreenSizeOverride(ScreenSize);
        for (Orientation orientation : {Orientation::Landscape, Orientation::Portrait}) {
            QWidget* parent = window.PanelsParent(orientation);
            for (const QString& name : standIns)
                new RecordingPanel(name, parent);
            for (const Layout& build : layouts)
                build(parent, orientation);
        }
        window.resize(ScreenSize);
        window.show();
        Runtime::WakeAll();
    }

    UIController* Ui() const { return window.Controller(); }
    // As a panel leads to another: it closes, and the other opens with it as the way back.
    void OpenFrom(const QString& from, const QString& name) const {
        Ui()->ClosePanel(from);
        auto parameters = std::make_shared<PanelParams>();
        parameters->PreviousPanelName = from;
        Ui()->OpenPanel(name, parameters);
    }
    RecordingPanel* StandIn(const QString& name) const { return Landscape<RecordingPanel>(name); }
    template <class Panel>
    Panel* Landscape(const QString& name = Panel::Name) const {
        return window.PanelsParent(Orientation::Landscape)->findChild<Panel*>(name);
    }

    static constexpr QSize ScreenSize{1280, 800};
    MainWindow window;
};

}  // namespace Zelvat::Testing
