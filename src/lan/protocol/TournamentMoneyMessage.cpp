/*
 * Puts the tournament's id into the JSON object of its money, so that one body carries both, and
 * takes them apart again on arrival. Receive reads the body through Deserialize, looks at the
 * outcome it left in the message and only then hands the money on.
 */
#include "lan/protocol/TournamentMoneyMessage.h"

#include <QJsonDocument>
#include <QJsonObject>

#include "lan/protocol/NetworkMessage.h"
#include "lan/protocol/NetworkReader.h"
#include "lan/protocol/NetworkWriter.h"
#include "platform/log/Debug.h"

using namespace Qt::Literals::StringLiterals;

namespace Zelvat {

void TournamentMoneyMessage::Serialize(NetworkWriter& writer) const {
    QJsonObject object = money.ToJson();
    object.insert(u"tournamentId"_s, tournamentId);
    writer.WriteRest(QJsonDocument(object).toJson(QJsonDocument::Compact));
}

void TournamentMoneyMessage::Deserialize(NetworkReader& reader) {
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(reader.ReadRest(), &error);
    const QJsonObject object = document.object();
    const std::optional<TournamentMoney> read = TournamentMoney::FromJson(object);
    // A missing id gives an undefined value, not a string, so money without an id is refused too.
    valid = error.error == QJsonParseError::NoError && read && object[u"tournamentId"_s].isString();
    // Returning here keeps an empty optional from being dereferenced and leaves both fields as
    // they were.
    if (!valid)
        return;
    money = *read;
    tournamentId = object[u"tournamentId"_s].toString();
}

void TournamentMoneyMessage::Receive(const NetworkMessage& message) {
    const std::optional<TournamentMoneyMessage> body = message.ReadMessage<TournamentMoneyMessage>();
    if (!body)
        return;
    if (!body->valid) {
        Debug::LogWarning(u"Dropped the host's money of a tournament: the body is not such an object"_s);
        return;
    }
    TournamentMoney::Receive(body->tournamentId, body->money);
}

}  // namespace Zelvat
