#include "lan/protocol/AdvertisementPayload.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonParseError>
#include <utility>

using namespace Qt::Literals::StringLiterals;

namespace Zelvat {

namespace {
// The characters JSON writes as a backslash and one letter; the other control characters take \u00XX.
constexpr std::pair<char16_t, char16_t> ShortEscapes[] = {
    {u'"', u'"'}, {u'\\', u'\\'}, {u'\b', u'b'}, {u'\f', u'f'}, {u'\n', u'n'}, {u'\r', u'r'}, {u'\t', u't'},
};

// The letter that follows the backslash for the unit, or none.
const char16_t* ShortEscape(char16_t unit) {
    for (const auto& [character, letter] : ShortEscapes) {
        if (character == unit)
            return &letter;
    }
    return nullptr;
}
}  // namespace

QString AdvertisementPayload::JsonString(const QString& text) {
    static constexpr char16_t hex[] = u"0123456789abcdef";
    QString quoted;
    quoted.reserve(text.size() + 2);
    quoted.append(u'"');
    for (const QChar character : text) {
        const char16_t unit = character.unicode();
        if (const char16_t* escape = ShortEscape(unit)) {
            quoted.append(u'\\');
            quoted.append(QChar(*escape));
        } else if (unit < 0x20) {
            quoted.append(u"\\u00"_s);
            quoted.append(QChar(hex[unit >> 4]));
            quoted.append(QChar(hex[unit & 0xF]));
        } else {
            quoted.append(character);
        }
    }
    quoted.append(u'"');
    return quoted;
}

QString AdvertisementPayload::Write(const TournamentId& tournament) {
    return u"{\"name\":"_s + JsonString(tournament.name) + u",\"id\":"_s + JsonString(tournament.id) + u'}';
}

QString AdvertisementPayload::WriteFitting(const TournamentId& tournament) {
    const QString payload = Write(tournament);
    if (payload.size() <= MaxCodeUnits)
        return payload;
    // The longest start of the name whose escaped form fits the room left, by whole characters: a
    // surrogate pair goes or stays as one.
    qsizetype room = MaxCodeUnits - Write({QString(), tournament.id}).size();
    const QString& name = tournament.name;
    qsizetype kept = 0;
    while (kept < name.size()) {
        const qsizetype units = name.at(kept).isHighSurrogate() && kept + 1 < name.size() ? 2 : 1;
        const qsizetype escaped = JsonString(name.sliced(kept, units)).size() - 2;
        if (escaped > room)
            break;
        room -= escaped;
        kept += units;
    }
    return Write({name.first(kept), tournament.id});
}

std::optional<TournamentId> AdvertisementPayload::Read(const QString& payload) {
    const QByteArray utf8 = payload.toUtf8();
    QJsonParseError error{};
    QJsonDocument document = QJsonDocument::fromJson(utf8, &error);
    // What follows the object (a receive buffer's filling) is not part of it: read up to where it ended.
    if (error.error == QJsonParseError::GarbageAtEnd && error.offset > 0)
        document = QJsonDocument::fromJson(utf8.first(error.offset), &error);
    if (error.error != QJsonParseError::NoError || !document.isObject())
        return std::nullopt;
    const QJsonObject object = document.object();
    const QJsonValue name = object.value(u"name"_s);
    const QJsonValue id = object.value(u"id"_s);
    if (!name.isString() || !id.isString())
        return std::nullopt;
    return TournamentId{name.toString(), id.toString()};
}

}  // namespace Zelvat
