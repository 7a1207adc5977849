/*
 * Gives the clock tests a record of what is broadcast on the Messenger and a store with a known
 * schedule. BusJournal listens from its construction to its destruction and turns each event into
 * a line of text, so a test can compare the order of events as a list of strings. It must
 * therefore exist before the clock starts broadcasting, as earlier events are not in it.
 */
#pragma once

#include <gtest/gtest.h>

#include <QStringList>
#include <memory>

#include "core/Messages.h"
#include "core/Messenger.h"
#include "model/LocalTournamentManager.h"
#include "model/RunningTournamentData.h"
#include "model/Tournament.h"
#include "model/TournamentManager.h"
#include "platform/log/LogCapture.h"

namespace Zelvat::Testing {

// Writes every clock event of the bus into one journal, in the order they arrive:
// "ready", "runtime <level> <game time>", "updated", "next", "ended".
class BusJournal {
public:
    BusJournal() {
        Messenger::AddListener(Messages::TournamentReady, Callback<>(this, &BusJournal::Ready));
        Messenger::AddListener(Messages::TournamentRuntimeUpdated,
                               Callback<RunningTournamentData>(this, &BusJournal::Runtime));
        Messenger::AddListener(Messages::TournamentUpdated, Callback<>(this, &BusJournal::Updated));
        Messenger::AddListener(Messages::NextLevelStarted, Callback<>(this, &BusJournal::Next));
        Messenger::AddListener(Messages::TournamentEnded, Callback<>(this, &BusJournal::Ended));
    }
    // Removal takes a new Callback of the same object and method, so this list must mirror the
    // constructor's; a listener left behind would point to a destroyed journal.
    ~BusJournal() {
        Messenger::RemoveListener(Messages::TournamentReady, Callback<>(this, &BusJournal::Ready));
        Messenger::RemoveListener(Messages::TournamentRuntimeUpdated,
                                  Callback<RunningTournamentData>(this, &BusJournal::Runtime));
        Messenger::RemoveListener(Messages::TournamentUpdated, Callback<>(this, &BusJournal::Updated));
        Messenger::RemoveListener(Messages::NextLevelStarted, Callback<>(this, &BusJournal::Next));
        Messenger::RemoveListener(Messages::TournamentEnded, Callback<>(this, &BusJournal::Ended));
    }
    // The listeners are bound to this object's address. A copy would receive nothing, and its
    // destructor would remove listeners it had not added.
    BusJournal(const BusJournal&) = delete;
    BusJournal& operator=(const BusJournal&) = delete;

    // The entries, and a fresh start.
    QStringList Take() { return std::exchange(entries, {}); }
    // Matches by prefix, so "runtime 1" also counts level 10; "runtime 1 " with the space counts
    // that level alone.
    qsizetype CountOf(const QString& prefix) const {
        return std::count_if(entries.begin(), entries.end(),
                             [&](const QString& e) { return e.startsWith(prefix); });
    }

    QStringList entries;
    // The state from the latest runtime event, kept when Take empties the entries.
    RunningTournamentData last;

private:
    void Ready() { entries << QStringLiteral("ready"); }
    // The level is written as received, counted from zero: the second level at 120 seconds gives
    // "runtime 1 120".
    void Runtime(const RunningTournamentData& data) {
        last = data;
        entries
            << QStringLiteral("runtime %1 %2").arg(data.currentLevel).arg(static_cast<double>(data.gameTime));
    }
    void Updated() { entries << QStringLiteral("updated"); }
    void Next() { entries << QStringLiteral("next"); }
    void Ended() { entries << QStringLiteral("ended"); }
};

// The device's store with one current tournament whose schedule the test gives.
inline std::shared_ptr<Tournament> CurrentTournamentWith(const QList<TournamentLevel>& levels) {
    // The manager must be created before Instance() is asked for it. The caller may go on changing
    // the returned tournament, such as its LastSavedTime, before it opens a clock.
    LocalTournamentManager::Create();
    auto* local = dynamic_cast<LocalTournamentManager*>(TournamentManager::Instance());
    std::shared_ptr<Tournament> tournament = local->CreateNewTournament();
    tournament->Name = QStringLiteral("Friday");
    tournament->Levels = levels;
    return tournament;
}

}  // namespace Zelvat::Testing
