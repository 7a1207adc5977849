/*
 * Makes the network objects of both apps as small QObject trees: a server or a client under the
 * given root, with its own discovery object below it. Deleting the root therefore deletes the
 * whole tree, and callers need not keep the returned pointer.
 */
#include "layouts/widgets/LanLayout.h"

#include <QObject>

#include "lan/HttpResponder.h"
#include "lan/TournamentServer.h"
#include "lan/widgets/TournamentClient.h"
#include "lan/widgets/TournamentDiscovery.h"
#include "platform/LanDiscovery.h"

using namespace Qt::Literals::StringLiterals;

namespace Zelvat {

TournamentServer* LanLayout::BuildServer(QObject* root) {
    auto* server = new TournamentServer();
    server->setObjectName(u"TournamentServer"_s);
    server->setParent(root);
    auto* discovery = new LanDiscovery();
    discovery->setObjectName(u"Discovery"_s);
    discovery->setParent(server);
    // The field serves for access, the parent for ownership. Children are deleted by the QObject
    // base destructor, after the server's own destructor body has run.
    server->discovery = discovery;
    server->SetHttpHandler(&HttpResponder::Answer);
    return server;
}

TournamentClient* LanLayout::BuildClient(QObject* root) {
    auto* client = new TournamentClient();
    client->setObjectName(u"TournamentClient"_s);
    client->setParent(root);
    auto* discovery = new TournamentDiscovery();
    discovery->setObjectName(u"Discovery"_s);
    discovery->setParent(client);
    client->discovery = discovery;
    return client;
}

}  // namespace Zelvat
