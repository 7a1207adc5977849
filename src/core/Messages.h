#pragma once

#include <QString>

namespace Zelvat {

// The names of the application's events on the bus.
class Messages {
public:
    static const QString AvailableTournaments;
    static const QString TournamentReady;
    static const QString TournamentUpdated;
    static const QString TournamentRuntimeUpdated;  // carries RunningTournamentData
    static const QString TournamentEnded;
    static const QString PlayerJoined;
    static const QString NextLevelStarted;
    static const QString BackgroundColorChanged;
};

}  // namespace Zelvat
