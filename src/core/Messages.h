#pragma once

#include <QString>

namespace Zelvat {

// The names of the application's events on the bus. Inline, so that they are ready before any static
// of a file that includes this header is initialised.
class Messages {
public:
    static inline const QString AvailableTournaments = QStringLiteral("available_tournaments");
    static inline const QString TournamentReady = QStringLiteral("tournament_ready");
    static inline const QString TournamentUpdated = QStringLiteral("tournament_updated");
    // Carries RunningTournamentData.
    static inline const QString TournamentRuntimeUpdated = QStringLiteral("tournament_runtime_updated");
    static inline const QString TournamentEnded = QStringLiteral("tournament_ended");
    static inline const QString PlayerJoined = QStringLiteral("player_joined");
    static inline const QString NextLevelStarted = QStringLiteral("next_level_started");
    static inline const QString BackgroundColorChanged = QStringLiteral("background_color_changed");
};

}  // namespace Zelvat
