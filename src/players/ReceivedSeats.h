#pragma once

#include <QString>
#include <optional>

#include "players/SeatsView.h"

namespace Zelvat {

// On a viewer: the seats last received from the host, for the "find your seat" panel. Each change is
// published on the bus as ChangedEvent.
class ReceivedSeats {
public:
    static inline const QString ChangedEvent = QStringLiteral("seats_received");

    // Takes the seats a host sent; a body that is no seat list is dropped with a log line and changes
    // nothing. Tells whether it was taken.
    static bool Take(const QJsonObject& json);
    // The host has gone: its seats go with it.
    static void Clear();
    static const std::optional<SeatsView>& Current();
};

}  // namespace Zelvat
