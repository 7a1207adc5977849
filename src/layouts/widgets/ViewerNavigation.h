#pragma once

namespace Zelvat {

class LoadingPanel;
class TournamentClient;

// The screens a viewer's connection leads through: once the host's tournament has arrived, the loading
// panel gives way to the clock, which returns to the list of hosts when stopped; when the host is lost,
// the clock or the loading panel gives way to the list. With neither open (the list or the settings in
// front) nothing opens. Leaving the loading panel (cancelled, or no tournament in time) leaves the host.
class ViewerNavigation {
public:
    static void Follow(TournamentClient* client);
    static void Follow(LoadingPanel* loading);

private:
    static void ToTheClock();
    static void BackToTheList();
    // The user stopped waiting for the host, or the wait ran out (told on the list): the connection is left.
    static void StopWaiting(bool ranOut);
};

}  // namespace Zelvat
