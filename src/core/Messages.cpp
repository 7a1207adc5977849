/*
 * Gives the text of the event names; the bus finds an event by comparing this text, so two names
 * with the same text would share one entry and its listeners.
 */
#include "core/Messages.h"

using namespace Qt::Literals::StringLiterals;

namespace Zelvat {

const QString Messages::AvailableTournaments = u"available_tournaments"_s;
const QString Messages::TournamentReady = u"tournament_ready"_s;
const QString Messages::TournamentUpdated = u"tournament_updated"_s;
const QString Messages::TournamentRuntimeUpdated = u"tournament_runtime_updated"_s;
const QString Messages::TournamentEnded = u"tournament_ended"_s;
const QString Messages::PlayerJoined = u"player_joined"_s;
const QString Messages::NextLevelStarted = u"next_level_started"_s;
const QString Messages::BackgroundColorChanged = u"background_color_changed"_s;

}  // namespace Zelvat
