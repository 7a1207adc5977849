#pragma once

#include <QList>
#include <QString>
#include <optional>

#include "lan/transport/IpAddress.h"
#include "platform/store/StoreSaveResult.h"

namespace Zelvat {

// The address of the host that the settings panel pinned for the join code, stored apart as JSON under
// "zelvat_x_join_address" ({"version": 1, "address": "192.168.1.20"}): a host on several networks may
// rank first one that the players' phones cannot reach.
class PinnedJoinAddress {
public:
    static inline const QString StoreKey = QStringLiteral("zelvat_x_join_address");
    static constexpr int Version = 1;

    // None when nothing is pinned; stored text that cannot be read is kept aside (under the key given in
    // `keptAsideKey`), and nothing is pinned.
    static std::optional<IpAddress> Load(QString* keptAsideKey = nullptr);
    // Pins the address, or none for the host's own ranking, and writes the store at once.
    static StoreSaveResult Save(const std::optional<IpAddress>& address);

    // The candidates with the pinned address first, when it is one of them; else as they were.
    static QList<IpAddress> First(QList<IpAddress> candidates, const std::optional<IpAddress>& pinned);

    static QString ToJson(const std::optional<IpAddress>& address);
    // None, with why in `problem`, for text that is not a version 1 record; an empty optional inside for a
    // record that pins nothing.
    static std::optional<std::optional<IpAddress>> FromJson(const QString& text, QString* problem);
};

}  // namespace Zelvat
