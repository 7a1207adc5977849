/*
 * Moves the tournament's XML between the message's field and the body as one text, unparsed both
 * ways.
 */
#include "lan/protocol/TournamentMessage.h"

#include "lan/protocol/NetworkReader.h"
#include "lan/protocol/NetworkWriter.h"

namespace Zelvat {

void TournamentMessage::Serialize(NetworkWriter& writer) const {
    writer.WriteText(tournamentXml);
}

void TournamentMessage::Deserialize(NetworkReader& reader) {
    tournamentXml = reader.ReadText();
}

}  // namespace Zelvat
