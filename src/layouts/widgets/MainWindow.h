#pragma once

#include <functional>
#include <vector>

#include <QSize>
#include <QWidget>

#include "layouts/Orientation.h"
#include "layouts/widgets/PanelSet.h"

class QApplication;

namespace Zelvat {

class BackgroundImage;
class CommandLine;
class UIController;

// The app's one window and the root of the layout: the "Background" picture behind the two panel
// parents (landscape and portrait), each panel a full-size child of its parent, and the UIController.
// Only the parent of the orientation in use is shown, so the other set never takes clicks.
class MainWindow : public QWidget {
    Q_OBJECT
public:
    explicit MainWindow(QWidget* parent = nullptr);

    QWidget* PanelsParent(Orientation orientation) const;
    BackgroundImage* Background() const { return _background; }
    UIController* Controller() const { return _controller; }

    static QSize DefaultSize(Orientation orientation);
    // The orientation's default size, made smaller in the same shape until it fits the available area of
    // the screen (without the task bar and the like); never larger than that area.
    static QSize FittingSize(Orientation orientation, const QRect& available);

    // The size and position the window had when the app last quit, kept in "window.ini" in the data
    // folder. Restoring keeps the window inside the available area of its screen and returns false when
    // nothing was kept.
    void SaveGeometry() const;
    bool RestoreGeometry();
    // Fitted to the available area and centred there, in the orientation asked for.
    void PlaceFitting(Orientation orientation);

    // A window whose two sets are listed by the same function, once per orientation, so that both hold
    // the same panel names; the panel manager builds each panel the first time it opens it.
    using PanelsAdder = void (*)(PanelSet& panels);
    static MainWindow* WithPanels(PanelsAdder addPanels);

    // Who the app is on the desktop: its shown name, its desktop entry (without ".desktop"), and the line
    // that heads its help.
    struct Identity {
        QString displayName;
        QString desktopFileName;
        QString description;
        // The host: it keeps tournaments and can open one's clock from the command line.
        bool keepsTournaments = false;
    };
    // Name, version, shown name and desktop entry of the application, for the task bar and the window
    // list; set before the application object exists, so that --version can tell them.
    static void ApplyIdentity(const Identity& identity);

    // main() of both apps: the command line first (help, version and mistakes need no display), then the
    // application object and Run.
    using LayoutBuilder = MainWindow* (*)();
    static int Main(int argc, char** argv, const Identity& identity, LayoutBuilder build);

    // The whole life of the app around a built layout: icon, theme, window, wake, entry point, frames, exec.
    static int Run(QApplication& application, const CommandLine& commandLine, LayoutBuilder build);

    // Tells the shown panels that the app is quitting (OnApplicationQuit), so that the clock pauses and
    // saves: on closing the window, a logout and a termination signal.
    static void SaveBeforeQuitting();

    // Work the first picture does not need (the LAN, say), run once the shown window's first picture is on
    // the screen.
    void AfterFirstPicture(std::function<void()> action) { _afterFirstPicture.push_back(std::move(action)); }

protected:
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    BackgroundImage* _background;
    QWidget* _landscapePanels;
    QWidget* _portraitPanels;
    UIController* _controller;
    std::vector<std::function<void()>> _afterFirstPicture;
};

}  // namespace Zelvat
