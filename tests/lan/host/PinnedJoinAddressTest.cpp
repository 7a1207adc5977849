/*
 * Checks how a pinned join address is saved, read back and put ahead of the host's other
 * addresses. Save and Load go through the Store, which the tests share, and Reload stands between
 * them so that the stored text is what gets read. First works only on the list and the pin it is
 * handed.
 */
#include "lan/host/PinnedJoinAddress.h"

#include <gtest/gtest.h>

#include "platform/store/Store.h"

using namespace Qt::StringLiterals;
using namespace Zelvat;

namespace {

IpAddress Ip(const char16_t* text) {
    return IpAddress::FromText(QStringView(text)).value();
}

TEST(PinnedJoinAddress, IsStoredApartAsVersionedJsonAndReadBackAsSaved) {
    ASSERT_TRUE(PinnedJoinAddress::Save(Ip(u"192.168.1.20")).Succeeded());
    EXPECT_EQ(Store::GetString(u"zelvat_x_join_address"_s),
              u"{\"address\":\"192.168.1.20\",\"version\":1}"_s);
    Store::Reload();
    EXPECT_EQ(PinnedJoinAddress::Load(), Ip(u"192.168.1.20"));

    ASSERT_TRUE(PinnedJoinAddress::Save(std::nullopt).Succeeded());
    Store::Reload();
    EXPECT_EQ(PinnedJoinAddress::Load(), std::nullopt) << "back to the host's own ranking";
}

TEST(PinnedJoinAddress, UnreadableStoredTextIsKeptAsideAndNothingIsPinned) {
    // An address one part short, an address that is a number, another version and text that is no
    // JSON.
    for (const QString& stored : {u"{\"version\":1,\"address\":\"192.168.1\"}"_s,
                                  u"{\"version\":1,\"address\":7}"_s, u"{\"version\":2}"_s, u"not json"_s}) {
        SCOPED_TRACE(stored.toStdString());
        Store::SetString(PinnedJoinAddress::StoreKey, stored);
        // Load gives back the key under which it kept the text, and the text has to be there
        // unchanged.
        QString kept;
        EXPECT_EQ(PinnedJoinAddress::Load(&kept), std::nullopt);
        ASSERT_FALSE(kept.isEmpty());
        EXPECT_EQ(Store::GetString(kept), stored);
    }
}

// The join code leads with the pinned address while the host has it; a pin of an address the host no
// longer has (another network) leaves the ranking as it is.
TEST(PinnedJoinAddress, LeadsTheCandidatesOnlyWhenItIsOneOfThem) {
    // Pinning the second moves it to the front while the other two keep their order.
    const QList<IpAddress> ranked = {Ip(u"172.17.0.1"), Ip(u"192.168.1.20"), Ip(u"10.0.0.7")};
    const struct {
        const char* name;
        std::optional<IpAddress> pinned;
        QList<IpAddress> expected;
    } cases[] = {
        {"nothing pinned", std::nullopt, ranked},
        {"the second pinned", Ip(u"192.168.1.20"), {Ip(u"192.168.1.20"), Ip(u"172.17.0.1"), Ip(u"10.0.0.7")}},
        {"the first pinned", Ip(u"172.17.0.1"), ranked},
        {"an address the host has not", Ip(u"192.168.7.7"), ranked},
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(each.name);
        EXPECT_EQ(PinnedJoinAddress::First(ranked, each.pinned), each.expected);
    }
}

}  // namespace
