#pragma once

namespace Zelvat {

class TournamentClient;

// The screens a viewer's connection leads through: when the host is lost, the clock or the loading panel
// gives way to the list of hosts. With neither open (the list or the settings in front) nothing opens.
class ViewerNavigation {
public:
    static void Follow(TournamentClient* client);

private:
    static void BackToTheList();
};

}  // namespace Zelvat
