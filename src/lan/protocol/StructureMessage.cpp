/*
 * Sends the structure and its tournament's id as one flat JSON object, and takes them back
 * together or not at all.
 */
#include "lan/protocol/StructureMessage.h"

#include <QJsonDocument>

#include "lan/protocol/NetworkReader.h"
#include "lan/protocol/NetworkWriter.h"
#include "platform/log/Debug.h"

using namespace Qt::Literals::StringLiterals;

namespace Zelvat {

void StructureMessage::Serialize(NetworkWriter& writer) const {
    QJsonObject body = structure.ToJson();
    body.insert(u"id"_s, tournamentId);
    writer.WriteRest(QJsonDocument(body).toJson(QJsonDocument::Compact));
}

void StructureMessage::Deserialize(NetworkReader& reader) {
    const QJsonObject body = QJsonDocument::fromJson(reader.ReadRest()).object();
    // Stands for the case where the id is missing or no string, when FromJson is not called to
    // give its own reason.
    QString problem = u"no tournament id"_s;
    const std::optional<TournamentStructure> read =
        body.value(u"id"_s).isString() ? TournamentStructure::FromJson(body, &problem) : std::nullopt;
    readable = read.has_value();
    // The id and structure keep their earlier values here. The reader has still read the whole
    // body, so a handler must look at `readable` before using them.
    if (!readable) {
        Debug::LogWarning(u"Dropped a structure from the host that does not read: "_s + problem);
        return;
    }
    tournamentId = body.value(u"id"_s).toString();
    structure = *read;
}

}  // namespace Zelvat
