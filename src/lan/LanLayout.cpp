/*
 * Creates the LAN server or client together with its discovery object and hangs both in the Qt
 * object tree below the given root. Both builders share one template and differ in the types, the
 * name and the HTTP handler that only the server gets.
 */
#include "lan/LanLayout.h"

#include <QObject>

#include "lan/host/HttpResponder.h"
#include "lan/host/TournamentServer.h"
#include "lan/transport/LanDiscovery.h"
#include "lan/viewer/TournamentClient.h"
#include "lan/viewer/TournamentDiscovery.h"

using namespace Qt::Literals::StringLiterals;

namespace Zelvat {

namespace {
// The server or the client, named, in the root, with the discovery it owns.
template <typename Owner, typename Discovery>
Owner* NewWithDiscovery(const QString& name, QObject* root) {
    auto* owner = new Owner();
    owner->setObjectName(name);
    // Qt parents delete their children: the root owns this object, which in turn owns its
    // discovery.
    owner->setParent(root);
    auto* discovery = new Discovery();
    discovery->setObjectName(u"Discovery"_s);
    discovery->setParent(owner);
    owner->discovery = discovery;
    return owner;
}
}  // namespace

TournamentServer* LanLayout::BuildServer(QObject* root) {
    auto* server = NewWithDiscovery<TournamentServer, LanDiscovery>(u"TournamentServer"_s, root);
    server->SetHttpHandler(&HttpResponder::Answer);
    return server;
}

TournamentClient* LanLayout::BuildClient(QObject* root) {
    return NewWithDiscovery<TournamentClient, TournamentDiscovery>(u"TournamentClient"_s, root);
}

}  // namespace Zelvat
