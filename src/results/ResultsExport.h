#pragma once

#include <QList>
#include <QString>
#include <optional>

#include "model/ResultsCsv.h"
#include "model/TournamentResult.h"

namespace Zelvat {

// Results written to a CSV file the user chose: one tournament, or the whole history.
class ResultsExport {
public:
    // The columns' captions in the user's language.
    static ResultsCsv::Captions Captions();

    // Where the save dialog starts: the user's documents folder, under a name made of `title` with the
    // characters no file name may hold replaced.
    static QString SuggestedPath(const QString& title);

    // Writes the text whole or not at all (UTF-8, led by a byte order mark, so that a spreadsheet reads
    // accents right). None on success, else why it failed.
    static std::optional<QString> Write(const QString& path, const QString& csv);
    static std::optional<QString> WriteTournament(const QString& path, const TournamentResult& result);
    static std::optional<QString> WriteAll(const QString& path, const QList<TournamentResult>& results);
};

}  // namespace Zelvat
