#pragma once

#include <QList>
#include <QString>
#include <optional>

#include "model/TournamentResult.h"

namespace Zelvat {

// The tournaments played on this device, oldest first, kept in the store beside the tournaments (as our
// own JSON, never inside their XML).
class ResultsHistory {
public:
    static inline const QString StoreKey = QStringLiteral("zelvat_x_history");
    static constexpr int Version = 1;

    // What the store holds. Text that does not read (or that a later build wrote) is kept aside under a key
    // of its own, and the history starts again empty.
    static QList<TournamentResult> Load();
    // Adds a result to the store's value; the caller's save writes it.
    static void Add(const TournamentResult& result);

    static QString ToText(const QList<TournamentResult>& results);
    static std::optional<QList<TournamentResult>> FromText(const QString& text);
};

}  // namespace Zelvat
