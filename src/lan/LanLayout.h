#pragma once

class QObject;

namespace Zelvat {

class TournamentClient;
class TournamentServer;

// The LAN side of a layout: the transport manager with its discovery service, one per process, under
// the layout's root object.
class LanLayout {
public:
    static TournamentServer* BuildServer(QObject* root);
    static TournamentClient* BuildClient(QObject* root);
};

}  // namespace Zelvat
