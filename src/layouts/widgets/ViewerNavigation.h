#pragma once

namespace Zelvat {

class LoadingPanel;
class TournamentClient;

// The screens a viewer's connection leads through: once the host's tournament has arrived, the loading
// panel gives way to the clock, which returns to the list of hosts when stopped; when the host is lost,
// the clock or the loading panel gives way to the list. With neither open (the list or the settings in
// front) nothing opens.
class ViewerNavigation {
public:
    static void Follow(TournamentClient* client);
    static void Follow(LoadingPanel* loading);

private:
    static void ToTheClock();
    static void BackToTheList();
};

}  // namespace Zelvat
