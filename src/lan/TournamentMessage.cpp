/*
 * Carries the tournament's XML as a single text; both methods must keep the same fields in the
 * same order.
 */
#include "lan/TournamentMessage.h"

#include "platform/NetworkReader.h"
#include "platform/NetworkWriter.h"

namespace Zelvat {

void TournamentMessage::Serialize(NetworkWriter& writer) const {
    writer.WriteText(tournamentXml);
}

void TournamentMessage::Deserialize(NetworkReader& reader) {
    tournamentXml = reader.ReadText();
}

}  // namespace Zelvat
