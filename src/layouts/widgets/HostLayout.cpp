/*
 * Assembles the window of the hosting app. MainWindow::WithPanels calls AddPanels with a fresh
 * PanelSet for each orientation and registers the collected builders with the window's controller;
 * the tournament server and the results watcher are then attached to the finished window.
 */
#include "layouts/widgets/HostLayout.h"

#include "lan/LanLayout.h"
#include "layouts/widgets/ColorSettingsPanelLayout.h"
#include "layouts/widgets/DealPanelLayout.h"
#include "layouts/widgets/GameControlPanelLayout.h"
#include "layouts/widgets/HistoryPanelLayout.h"
#include "layouts/widgets/MainWindow.h"
#include "layouts/widgets/MessagePanelLayout.h"
#include "layouts/widgets/PanelSet.h"
#include "layouts/widgets/PlayersPanelLayout.h"
#include "layouts/widgets/ResultsPanelLayout.h"
#include "layouts/widgets/SettingsPanelLayout.h"
#include "layouts/widgets/TournamentEditPanelLayout.h"
#include "layouts/widgets/TournamentSelectionPanelLayout.h"
#include "results/widgets/ResultsWatcher.h"

namespace Zelvat {

// The caller owns the window: MainWindow::Run deletes it once the event loop has ended.
MainWindow* HostLayout::Build() {
    MainWindow* window = MainWindow::WithPanels(&AddPanels);
    // The returned pointer can be dropped because the server is a child of the window and is
    // deleted with it.
    LanLayout::BuildServer(window);
    new ResultsWatcher(GameControlPanel::Name, window);
    return window;
}

// One line per panel: `panels.Add<<PanelClass>Layout>();`. The order is the stacking order: a panel that
// opens over others (colour picker, message) comes after them.
void HostLayout::AddPanels(PanelSet& panels) {
    panels.Add<TournamentSelectionPanelLayout>();
    panels.Add<TournamentEditPanelLayout>();
    // Added without ViewerCopy, so isClient keeps its default of false.
    panels.Add<GameControlPanelLayout>();
    panels.Add<ResultsPanelLayout>();
    panels.Add<DealPanelLayout>();
    panels.Add<HistoryPanelLayout>();
    panels.Add<PlayersPanelLayout>();
    panels.Add<SettingsPanelLayout>();
    panels.Add<ColorSettingsPanelLayout>();
    panels.Add<MessagePanelLayout>();
}

}  // namespace Zelvat
