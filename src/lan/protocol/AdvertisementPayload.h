#pragma once

#include <QString>
#include <optional>

#include "model/TournamentId.h"

namespace Zelvat {

// The JSON text of a TournamentId that a host advertises: {"name":…,"id":…}, in that order, without
// white space. Reading finds the members by name and ignores anything after the object, such as the
// zeros that fill the rest of a receive buffer.
class AdvertisementPayload {
public:
    // The most UTF-16 code units the discovery service carries.
    static constexpr qsizetype MaxCodeUnits = 512;

    static QString Write(const TournamentId& tournament);
    // The payload with the name shortened, at a whole character, until the text fits MaxCodeUnits; a
    // host with a very long tournament name stays findable.
    static QString WriteFitting(const TournamentId& tournament);
    // None for text that is not such an object with two string members.
    static std::optional<TournamentId> Read(const QString& payload);

    // The JSON string literal of the text, with its quotes.
    static QString JsonString(const QString& text);
};

}  // namespace Zelvat
