#pragma once

#include <QList>
#include <QString>
#include <optional>

#include "model/Tournament.h"

namespace Zelvat {

// The ids and names of the stored tournaments, kept apart under "zelvat_x_tournament_names" beside the
// list's text with a check of that text ({"version": 1, "length": <characters>, "check": "<hex>",
// "tournaments": [{"id": "...", "name": "..."}, ...]}, a member left out where the tournament holds none),
// so that the list can be shown before the whole text is read. It is only ever a shortcut: a listing
// written for another text is not used, and the text itself is read as soon as anything needs it.
class TournamentListing {
public:
    static inline const QString StoreKey = QStringLiteral("zelvat_x_tournament_names");

    struct Entry {
        std::optional<QString> id;
        std::optional<QString> name;
        friend bool operator==(const Entry&, const Entry&) = default;
    };

    // Stores the listing of `tournaments`, whose stored text is `text`.
    static void Write(const TournamentList& tournaments, const QString& text);
    // The listing stored for exactly this text; none when there is none, when it was written for another
    // text, or when it cannot be read (it is then kept aside, and the text read in full).
    static std::optional<QList<Entry>> ReadFor(const QString& text);
};

}  // namespace Zelvat
