/*
 * Keeps the newest seat list that could be parsed in one process-wide slot. Parsing finishes
 * before the slot changes, so a bad list leaves the old one, and the event goes out only after the
 * change.
 */
#include "players/ReceivedSeats.h"

#include "core/Messenger.h"
#include "platform/log/Debug.h"

using namespace Qt::Literals::StringLiterals;

namespace Zelvat {

namespace {
std::optional<SeatsView>& Last() {
    static std::optional<SeatsView> last;
    return last;
}
}  // namespace

bool ReceivedSeats::Take(const QJsonObject& json) {
    std::optional<SeatsView> view = SeatsView::Read(json);
    if (!view) {
        Debug::LogWarning(u"Dropped a seat list from the host that does not read"_s);
        return false;
    }
    Last() = std::move(view);
    Messenger::Broadcast(ChangedEvent);
    return true;
}

void ReceivedSeats::Clear() {
    // Clearing an empty slot announces nothing.
    if (!Last())
        return;
    Last().reset();
    Messenger::Broadcast(ChangedEvent);
}

const std::optional<SeatsView>& ReceivedSeats::Current() {
    return Last();
}

}  // namespace Zelvat
