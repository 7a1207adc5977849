#pragma once

#include <QList>
#include <QString>
#include <optional>

#include "model/Tournament.h"

namespace Zelvat {

// The ids and names of the stored tournaments, kept apart under "zelvat_x_tournament_names" beside the
// list's text with a check of that text ({"version": 1, "length": <characters>, "check": "<hex>",
// "tournaments": [{"id": "...", "name": "..."}, ...]}, a member left out where the tournament holds none),
// so that the list can be shown before the whole text is read, or even decoded. It is only ever a shortcut:
// the text itself is read right after, and what it holds replaces the listing; the check tells whether
// the listing was written for that text, or the text was changed by another writer since.
class TournamentListing {
public:
    static inline const QString StoreKey = QStringLiteral("zelvat_x_tournament_names");

    struct Entry {
        std::optional<QString> id;
        std::optional<QString> name;
        friend bool operator==(const Entry&, const Entry&) = default;
    };

    struct Listing {
        QList<Entry> entries;
        // What the listing says of the text it was written for.
        qint64 length = -1;
        QString check;
    };

    // Stores the listing of `tournaments`, whose stored text is `text`.
    static void Write(const TournamentList& tournaments, const QString& text);
    // The stored listing, whatever text it was written for; none when there is none, or when it cannot be
    // read (it is then kept aside).
    static std::optional<Listing> Read();
    // Whether the listing was written for exactly this text.
    static bool WrittenFor(const Listing& listing, const QString& text);
};

}  // namespace Zelvat
