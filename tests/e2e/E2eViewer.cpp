// A viewer for the two-process tests: the viewer's real layout, used as a user would: it picks the first
// host listed on its panel and presses Connect. It prints what the user would see:
//   listed <count>, panels <open panels>, tournament <name>, runtime <level> <seconds> <playing>,
//   vibrate <count>
// With --headless it has no window: only the tournament client, which connects to the first host heard.
#include <QAbstractButton>
#include <QApplication>
#include <QTimer>
#include <string_view>

#include "ProcessOutput.h"
#include "core/Messages.h"
#include "core/Messenger.h"
#include "lan/LanLayout.h"
#include "lan/viewer/NetworkTournamentManager.h"
#include "lan/viewer/TournamentClient.h"
#include "lan/viewer/widgets/HostedTournamentElement.h"
#include "lan/viewer/widgets/TournamentClientSelectionPanel.h"
#include "layouts/widgets/MainWindow.h"
#include "layouts/widgets/ViewerLayout.h"
#include "model/RunningTournamentData.h"
#include "model/TournamentManager.h"
#include "platform/device/Device.h"
#include "platform/runtime/RealFrameDriver.h"
#include "platform/runtime/Runtime.h"
#include "ui/widgets/UIController.h"
#include "ui/widgets/UIDialog.h"

using namespace Zelvat;
using namespace Qt::Literals::StringLiterals;

namespace {

class Watcher : public QObject {
public:
    explicit Watcher(bool headless) : _headless(headless) {
        QObject::connect(&_poll, &QTimer::timeout, this, &Watcher::Poll);
        _poll.start(20);
        QCoreApplication::instance()->installEventFilter(this);
        QTimer::singleShot(0, this, [this] {
            _running = true;
            Messenger::AddListener(Messages::TournamentUpdated,
                                   Callback<>(this, &Watcher::TournamentUpdated));
            Messenger::AddListener(Messages::TournamentRuntimeUpdated,
                                   Callback<RunningTournamentData>(this, &Watcher::Runtime));
        });
    }

protected:
    // A panel can open and close between two polls (the loading panel, when the host answers at once):
    // its opening is told as it is shown. Not during the start-up, whose order asking for the panel
    // manager would change.
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (_running && !_headless && event->type() == QEvent::Show) {
            if (const auto* panel = qobject_cast<const UIDialog*>(watched)) {
                // What changed before the opening is told before it: the list emptied by the host's end.
                ReportListed(TournamentClient::Instance());
                ReportPanels(UIController::Instance(), panel->objectName());
            }
        }
        return QObject::eventFilter(watched, event);
    }

private:
    void ReportListed(TournamentClient* client) {
        if (client == nullptr || client->NbTournaments() == _listed)
            return;
        _listed = client->NbTournaments();
        Say(u"listed %1"_s.arg(_listed));
    }

    // The open panels, with one being opened (shown before it joins them).
    void ReportPanels(UIController* panels, const QString& opening = {}) {
        QStringList open;
        for (const UIDialog* panel : panels->ActivePanels())
            open.append(panel->objectName());
        if (!opening.isEmpty() && !open.contains(opening))
            open.append(opening);
        if (open != _open) {
            _open = open;
            Say(u"panels "_s + open.join(u','));
        }
    }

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
        ReportListed(client);
        if (Device::VibrationCount() != _vibrations) {
            _vibrations = Device::VibrationCount();
            Say(u"vibrate %1"_s.arg(_vibrations));
        }
        PickTheFirstHost(panels);
    }

    // As a user: the first row, then Connect, each time the list shows a host.
    void PickTheFirstHost(UIController* panels) {
        auto* list = qobject_cast<TournamentClientSelectionPanel*>(panels->TopMostPanel());
        if (list == nullptr || panels->ActivePanels().size() != 1)
            return;
        auto* row = list->findChild<HostedTournamentElement*>();
        if (row == nullptr)
            return;
        row->Toggle()->click();
        Say(u"connect"_s);
        list->OnLoadSelectedClicked();
    }

    bool _headless;
    bool _running = false;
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
