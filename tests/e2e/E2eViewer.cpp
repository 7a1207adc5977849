// A viewer for the two-process tests: the viewer's real layout, used as a user would: it picks the first
// host listed on its panel and presses Connect. It prints what the user would see:
//   listed <count>, panels <open panels>, tournament <name>, runtime <level> <seconds> <playing>,
//   vibrate <count>
// With --headless it has no window: only the tournament client, which connects to the first host heard.
#include <QAbstractButton>
#include <QApplication>
#include <QButtonGroup>
#include <QTimer>
#include <cstdio>
#include <string_view>

#include "core/Messages.h"
#include "core/Messenger.h"
#include "lan/widgets/TournamentClient.h"
#include "lan/widgets/TournamentClientSelectionPanel.h"
#include "layouts/widgets/LanLayout.h"
#include "layouts/widgets/MainWindow.h"
#include "layouts/widgets/ViewerLayout.h"
#include "model/NetworkTournamentManager.h"
#include "model/RunningTournamentData.h"
#include "model/TournamentManager.h"
#include "platform/Device.h"
#include "platform/RealFrameDriver.h"
#include "platform/Runtime.h"
#include "ui/widgets/UIController.h"
#include "ui/widgets/UIDialog.h"

using namespace Zelvat;
using namespace Qt::Literals::StringLiterals;

namespace {

void Say(const QString& line) {
    std::fputs((line + u'\n').toUtf8().constData(), stdout);
    std::fflush(stdout);
}

class Watcher : public QObject {
public:
    explicit Watcher(bool headless) : _headless(headless) {
        QObject::connect(&_poll, &QTimer::timeout, this, &Watcher::Poll);
        _poll.start(20);
        QTimer::singleShot(0, this, [this] {
            Messenger::AddListener(Messages::TournamentUpdated,
                                   Callback<>(this, &Watcher::TournamentUpdated));
            Messenger::AddListener(Messages::TournamentRuntimeUpdated,
                                   Callback<RunningTournamentData>(this, &Watcher::Runtime));
        });
    }

private:
    void TournamentUpdated() {
        const std::shared_ptr<Tournament> current = TournamentManager::Instance()->CurrentTournament();
        Say(u"tournament "_s + (current ? current->Name.value_or(QString()) : QString()));
    }
    void Runtime(RunningTournamentData data) {
        Say(u"runtime %1 %2 %3"_s.arg(data.currentLevel)
                .arg(QLocale::c().toString(data.gameTime, 'f', 1))
                .arg(data.isPlaying ? 1 : 0));
    }

    void Poll() {
        TournamentClient* client = TournamentClient::Instance();
        if (client == nullptr)
            return;
        if (_headless) {
            if (client->NbTournaments() > 0 && !_connecting) {
                _connecting = true;
                client->Connect(client->GetTournamentId(0));
            }
            return;
        }
        UIController* panels = UIController::Instance();
        if (panels == nullptr)
            return;
        ReportPanels(panels);
        if (client->NbTournaments() != _listed) {
            _listed = client->NbTournaments();
            Say(u"listed %1"_s.arg(_listed));
        }
        if (Device::VibrationCount() != _vibrations) {
            _vibrations = Device::VibrationCount();
            Say(u"vibrate %1"_s.arg(_vibrations));
        }
        PickTheFirstHost(panels);
    }

    void ReportPanels(UIController* panels) {
        QStringList open;
        for (const UIDialog* panel : panels->ActivePanels())
            open.append(panel->objectName());
        if (open != _open) {
            _open = open;
            Say(u"panels "_s + open.join(u','));
        }
    }

    // As a user: the first row, then Connect, each time the list shows a host.
    void PickTheFirstHost(UIController* panels) {
        auto* list = qobject_cast<TournamentClientSelectionPanel*>(panels->TopMostPanel());
        if (list == nullptr || panels->ActivePanels().size() != 1 || list->toggleGroup->buttons().isEmpty())
            return;
        list->toggleGroup->buttons().first()->click();
        Say(u"connect"_s);
        list->OnLoadSelectedClicked();
        // The loading panel may be gone by the next look, when the host answers at once.
        ReportPanels(panels);
    }

    bool _headless;
    bool _connecting = false;
    QTimer _poll;
    QStringList _open;
    qint32 _listed = 0;
    int _vibrations = 0;
};

MainWindow* Build() {
    MainWindow* window = ViewerLayout::Build();
    new Watcher(false);
    return window;
}

int RunHeadless(QApplication& application) {
    NetworkTournamentManager::Create();
    QObject root;
    LanLayout::BuildClient(&root);
    Watcher watcher(true);
    Runtime::WakeAll();
    RealFrameDriver frames;
    frames.Start();
    const int result = application.exec();
    frames.Stop();
    Runtime::Shutdown();
    return result;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc > 1 && std::string_view(argv[1]) == "--headless") {
        QApplication application(argc, argv);
        return RunHeadless(application);
    }
    const MainWindow::Identity viewer{u"Zelvat Viewer"_s, u"zelvat-viewer"_s,
                                      u"A viewer for the two-process tests"_s};
    return MainWindow::Main(argc, argv, viewer, &Build);
}
