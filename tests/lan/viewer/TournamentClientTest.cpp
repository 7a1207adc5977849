#include <gtest/gtest.h>

#include <QObject>
#include <QTcpServer>
#include <QTest>

#include "lan/LanLayout.h"
#include "lan/protocol/AdvertisementPayload.h"
#include "lan/transport/LanDiscovery.h"
#include "lan/viewer/TournamentClient.h"

using namespace Zelvat;
using namespace Qt::Literals::StringLiterals;

namespace {

// A loopback port that nobody listens on once this returns.
quint16 UnusedPort() {
    QTcpServer probe;
    probe.listen(QHostAddress::LocalHost, 0);
    return probe.serverPort();
}

// The viewer's client without any screen: the loss of the host reaches whoever listens, once, with the
// list already emptied, so that the list shown next holds no host that is gone.
TEST(TournamentClient, ALostHostIsSignalledOnceWithTheListAlreadyEmpty) {
    QObject root;
    TournamentClient* client = LanLayout::BuildClient(&root);
    client->discovery->OnReceivedBroadcast(u"127.0.0.1"_s,
                                           AdvertisementPayload::Write({u"Friday"_s, u"friday-id"_s}));
    ASSERT_EQ(client->NbTournaments(), 1);
    int losses = 0;
    qint32 listedAtLoss = -1;
    QObject::connect(client, &TournamentClient::hostLost, &root, [&] {
        ++losses;
        listedAtLoss = client->NbTournaments();
    });

    client->SetNetworkPort(UnusedPort());
    client->StartClient();

    ASSERT_TRUE(QTest::qWaitFor([&] { return losses > 0; }, 5000));
    QTest::qWait(50);
    EXPECT_EQ(losses, 1);
    EXPECT_EQ(listedAtLoss, 0);
    EXPECT_FALSE(client->IsClientConnected());
}

}  // namespace
