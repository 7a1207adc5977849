#include "layouts/widgets/MainWindow.h"

#include <QApplication>
#include <QIcon>
#include <QResizeEvent>
#include <QScreen>
#include <QSessionManager>
#include <QSettings>
#include <QThreadPool>
#include <algorithm>
#include <utility>

#include "core/CommandLine.h"
#include "core/VersionInfo.h"
#include "layouts/widgets/ClockAtStart.h"
#include "layouts/widgets/WindowTitle.h"
#include "platform/runtime/FontWarmUp.h"
#include "platform/runtime/QuitSignals.h"
#include "platform/runtime/RealFrameDriver.h"
#include "platform/runtime/Runtime.h"
#include "platform/runtime/SessionBusWarmUp.h"
#include "platform/store/DataFolder.h"
#include "platform/store/Store.h"
#include "ui/widgets/BackgroundImage.h"
#include "ui/widgets/FirstPicture.h"
#include "ui/widgets/GameController.h"
#include "ui/widgets/Theme.h"
#include "ui/widgets/UIController.h"
#include "ui/widgets/UIDialog.h"

using namespace Qt::Literals::StringLiterals;

namespace Zelvat {

namespace {
constexpr int IdleWorkerExpiryMs = 200;

QWidget* MakePanelsParent(QWidget* window, const QString& name) {
    auto* parent = new QWidget(window);
    parent->setObjectName(name);
    return parent;
}

QSettings WindowSettings() {
    return QSettings(DataFolder::FilePath(u"window.ini"_s), QSettings::IniFormat);
}

const QString GeometryKey = u"geometry"_s;
}  // namespace

MainWindow::MainWindow(QWidget* parent)
    : QWidget(parent),
      _background(new BackgroundImage(this)),
      _landscapePanels(MakePanelsParent(this, u"LandscapePanels"_s)),
      _portraitPanels(MakePanelsParent(this, u"PortraitPanels"_s)),
      _controller(new UIController()) {
    setObjectName(u"MainWindow"_s);
    _background->setObjectName(u"Background"_s);
    _background->lower();
    _controller->setParent(this);
    _controller->setObjectName(u"UIController"_s);
    _controller->SetPanelsParents(_landscapePanels, _portraitPanels);
    new WindowTitle(this, _controller);
    resize(DefaultSize(Orientation::Landscape));
}

QWidget* MainWindow::PanelsParent(Orientation orientation) const {
    return orientation == Orientation::Landscape ? _landscapePanels : _portraitPanels;
}

QSize MainWindow::DefaultSize(Orientation orientation) {
    return orientation == Orientation::Landscape ? QSize(1280, 800) : QSize(720, 1080);
}

QSize MainWindow::FittingSize(Orientation orientation, const QRect& available) {
    const QSize size = DefaultSize(orientation);
    if (available.isEmpty() || (size.width() <= available.width() && size.height() <= available.height()))
        return size;
    return size.scaled(available.size(), Qt::KeepAspectRatio);
}

void MainWindow::SaveGeometry() const {
    QSettings settings = WindowSettings();
    settings.setValue(GeometryKey, saveGeometry());
}

bool MainWindow::RestoreGeometry() {
    const QByteArray kept = WindowSettings().value(GeometryKey).toByteArray();
    if (kept.isEmpty() || !restoreGeometry(kept))
        return false;
    // The screen may have become smaller since: the window never hangs over its edges.
    if (const QScreen* shown = screen()) {
        const QRect available = shown->availableGeometry();
        resize(size().boundedTo(available.size()));
        QRect frame = frameGeometry();
        frame.moveLeft(std::clamp(frame.left(), available.left(), available.right() - frame.width() + 1));
        frame.moveTop(std::clamp(frame.top(), available.top(), available.bottom() - frame.height() + 1));
        move(frame.topLeft());
    }
    return true;
}

void MainWindow::PlaceFitting(Orientation orientation) {
    const QScreen* shown = screen() != nullptr ? screen() : QGuiApplication::primaryScreen();
    const QRect available = shown != nullptr ? shown->availableGeometry() : QRect();
    resize(FittingSize(orientation, available));
    if (!available.isEmpty())
        move(available.center() - rect().center());
}

MainWindow* MainWindow::WithPanels(PanelsAdder addPanels) {
    auto* window = new MainWindow();
    for (Orientation orientation : {Orientation::Landscape, Orientation::Portrait}) {
        PanelSet panels(orientation);
        addPanels(panels);
        QWidget* parent = window->PanelsParent(orientation);
        for (const auto& [name, build] : panels.Builders()) {
            window->_controller->AddPanelBuilder(parent, name, [window, parent, build] {
                UIDialog* panel = build(parent);
                panel->setGeometry(QRect(QPoint(0, 0), window->size()));
                return panel;
            });
        }
    }
    return window;
}

void MainWindow::ApplyIdentity(const Identity& identity) {
    // The name is shared by both apps: it names the data folder.
    QCoreApplication::setApplicationName(u"Zelvat"_s);
    QCoreApplication::setApplicationVersion(VersionInfo::ShownVersion());
    QGuiApplication::setApplicationDisplayName(identity.displayName);
    QGuiApplication::setDesktopFileName(identity.desktopFileName);
}

int MainWindow::Main(int argc, char** argv, const Identity& identity, LayoutBuilder build) {
    ApplyIdentity(identity);
    const CommandLine commandLine = CommandLine::Parse(CommandLine::Arguments(argc, argv),
                                                       identity.description, identity.keepsTournaments);
    if (commandLine.ExitStatus())
        return commandLine.Finish();
    QApplication application(argc, argv);
    // Once the platform's libraries have loaded, not beside their loading (FontWarmUp says why).
    FontWarmUp::Begin();
    return Run(application, commandLine, build);
}

int MainWindow::Run(QApplication& application, const CommandLine& commandLine, LayoutBuilder build) {
    // Before anything is shown or told: a termination signal during start-up is a quit like any other,
    // taken up once the event loop runs, rather than the end of the process.
    QuitSignals::Install();
    const SessionBusWarmUp sessionBus;
    // Read while the window is made and shown.
    Store::BeginOpening();
    Theme::Apply(application);
    // Smooth scaling of big pictures borrows Qt's global thread pool; its workers end as soon as the
    // scaling is done instead of idling on for half a minute.
    QThreadPool::globalInstance()->setExpiryTimeout(IdleWorkerExpiryMs);
    MainWindow* window = build();
    // Asked for portrait, the window starts so; otherwise as the user left it, or fitted to the screen.
    if (commandLine.portrait)
        window->PlaceFitting(Orientation::Portrait);
    else if (!window->RestoreGeometry())
        window->PlaceFitting(Orientation::Landscape);
    window->show();
    // The packaged icon rather than a search of the installed icon theme; rendering it at the sizes the
    // window manager takes, and sending them, would delay the first picture.
    FirstPicture::Then(window, &Theme::ApplyWindowIcon);
    // The panel manager wakes first and its start-up brings up the root, which opens the first panel.
    Runtime::WakeAll();
    GameController::Main();
    if (commandLine.open)
        ClockAtStart::Open(*commandLine.open, commandLine.play, window->Controller());
    RealFrameDriver frames;
    frames.Start();
    // The first frame runs at once rather than a frame interval later, so that what components do
    // before their first frame (the version label, the first panel's focus) is in the first picture.
    Runtime::Frame(0.0F);
    // A logout, a termination signal and the last window closing all end here; the clock saves first.
    QObject::connect(&application, &QGuiApplication::commitDataRequest, &application,
                     [](QSessionManager& /*session*/) { SaveBeforeQuitting(); });
    QObject::connect(&application, &QCoreApplication::aboutToQuit, &application, [&frames, window] {
        SaveBeforeQuitting();
        window->SaveGeometry();
        frames.Stop();
        Runtime::Shutdown();
    });
    const int result = QApplication::exec();
    delete window;
    return result;
}

// Only the panels still shown: once the window has closed, they saved already.
void MainWindow::SaveBeforeQuitting() {
    const UIController* controller = UIController::Instance();
    if (controller == nullptr)
        return;
    const QList<UIDialog*> open = controller->ActivePanels();
    for (UIDialog* panel : open) {
        if (panel->IsActive())
            panel->OnApplicationQuit();
    }
}

// The window closes before the app quits, hiding the panels: what an open panel keeps is saved now.
void MainWindow::closeEvent(QCloseEvent* event) {
    SaveBeforeQuitting();
    QWidget::closeEvent(event);
}

void MainWindow::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (_afterFirstPicture.empty())
        return;
    FirstPicture::Then(this, [this] {
        for (const std::function<void()>& action : std::exchange(_afterFirstPicture, {}))
            action();
    });
}

void MainWindow::resizeEvent(QResizeEvent* event) {
    const QRect area(QPoint(0, 0), event->size());
    _background->setGeometry(area);
    for (QWidget* panels : {_landscapePanels, _portraitPanels}) {
        panels->setGeometry(area);
        for (QWidget* panel : panels->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
            panel->setGeometry(area);
    }
    QWidget::resizeEvent(event);
}

}  // namespace Zelvat
