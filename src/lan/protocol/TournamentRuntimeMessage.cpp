/*
 * Writes and reads the clock's running state as three values in a fixed order, with the work done
 * by two static helpers that need no message object.
 */
#include "lan/protocol/TournamentRuntimeMessage.h"

#include "lan/protocol/NetworkReader.h"
#include "lan/protocol/NetworkWriter.h"

namespace Zelvat {

void TournamentRuntimeMessage::Serialize(NetworkWriter& writer) const {
    WriteRunningData(writer, tournamentData);
}

void TournamentRuntimeMessage::Deserialize(NetworkReader& reader) {
    tournamentData = ReadRunningData(reader);
}

void TournamentRuntimeMessage::WriteRunningData(NetworkWriter& writer, const RunningTournamentData& data) {
    // The signed level goes bit for bit as unsigned: -1 is FB FF FF FF FF.
    writer.WritePackedUInt32(static_cast<quint32>(data.currentLevel));
    writer.WriteFloat(data.gameTime);
    writer.WriteBool(data.isPlaying);
}

// Nothing in the bytes marks the fields, so the reads must follow the order of WriteRunningData.
RunningTournamentData TournamentRuntimeMessage::ReadRunningData(NetworkReader& reader) {
    RunningTournamentData data;
    // The cast back restores the sign: 4294967295 becomes -1.
    data.currentLevel = static_cast<qint32>(reader.ReadPackedUInt32());
    data.gameTime = reader.ReadFloat();
    data.isPlaying = reader.ReadBool();
    return data;
}

}  // namespace Zelvat
