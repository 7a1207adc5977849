/*
 * Advances the game time of the current tournament and moves it through levels and breaks. Step
 * adds each frame's time and, when the whole second changes, publishes the state; a host then
 * checks for the level's end and saves when due. The controls change the same time between frames
 * and note in _notPlayed how much of the next frame to leave out. The schedule is read from the
 * tournament at each use, so the clock itself holds little more than a level index and a time,
 * which must be changed together.
 */
#include "clock/TournamentClock.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

#include "core/Messages.h"
#include "core/Messenger.h"
#include "model/StartedTournaments.h"
#include "model/Tournament.h"
#include "model/TournamentManager.h"
#include "platform/runtime/Analytics.h"
#include "platform/runtime/Runtime.h"

using namespace Qt::Literals::StringLiterals;

namespace Zelvat {

namespace {
constexpr double SecondsPerMinute = 60.0;
constexpr double WarningSeconds = 60.0;
// A seek or a move to the end of a level's play leaves it this last moment, so that the level ends as
// time passes rather than at the seek, and the display still shows the level.
constexpr double LastMomentOfPlay = 1e-3;
}  // namespace

std::shared_ptr<Tournament> TournamentClock::Current() {
    TournamentManager* source = TournamentManager::Instance();
    return source != nullptr ? source->CurrentTournament() : nullptr;
}

// Callers index Levels with the same level straight after this, relying on the range check here.
std::shared_ptr<Tournament> TournamentClock::WithLevel(qint32 level) {
    std::shared_ptr<Tournament> tournament = Current();
    if (tournament == nullptr || level < 0 || level >= tournament->LevelCount())
        return nullptr;
    return tournament;
}

double TournamentClock::StartOf(qint32 level) {
    const std::shared_ptr<Tournament> tournament = Current();
    if (tournament == nullptr || level > tournament->LevelCount())
        return 0;
    return tournament->CalculateStartTimeInSeconds(level);
}

void TournamentClock::Open() {
    Messenger::Broadcast(Messages::TournamentReady);
    _lastTime = 0;
    _data = RunningTournamentData{};
    _gameTime = 0;
    // A level entered by opening the clock still warns in its last minute.
    _didWarn = false;
    const std::shared_ptr<Tournament> tournament = Current();
    if (tournament != nullptr && tournament->LastSavedTime > 0) {
        _gameTime = tournament->LastSavedTime;
        _data.currentLevel = LevelToResume(*tournament);
    }
    // The stored time counts as already saved, so the first periodic save waits for a full
    // interval of game time.
    _savedTime = _gameTime;
    _seekStart.reset();
}

// The level whose play or break holds the saved time, a time at its very end included, so that the
// clock shows that break with what is left of it, then ends the level at its first check as a playing
// clock would. The level lookup answers the next level for a time inside a break, whose clock would
// stand still at its full length until its start came, and the first level for a time past the last
// level; a tournament stopped after its last level resumes on that level.
qint32 TournamentClock::LevelToResume(const Tournament& tournament) {
    const qint32 count = tournament.LevelCount();
    const double saved = tournament.LastSavedTime;
    // If level 0 ends at 1200 s and has a 5 minute break, saved times up to and including 1500
    // resume on level 0, and later ones go on to the next level. A negative break counts as none.
    for (qint32 level = 0; level < count; ++level) {
        const double breakSeconds = std::max(0, (*tournament.Levels)[level].Break) * SecondsPerMinute;
        if (saved <= tournament.CalculateEndTimeInSeconds(level) + breakSeconds)
            return level;
    }
    // An empty schedule gives 0 here, not -1.
    return std::max(0, count - 1);
}

// lastTime and didWarn come along so that the second already published is not sent again and a
// warning already given does not sound twice.
void TournamentClock::Resume(const State& state) {
    _data.currentLevel = state.currentLevel;
    _gameTime = state.gameTime;
    _data.isPlaying = state.isPlaying;
    _lastTime = state.lastTime;
    _didWarn = state.didWarn;
    _savedTime = state.savedTime;
}

TournamentClock::State TournamentClock::CurrentState() const {
    return State{_data.currentLevel, _gameTime, _data.isPlaying, _lastTime, _didWarn, _savedTime};
}

RunningTournamentData TournamentClock::Data() const {
    return RunningTournamentData{_data.currentLevel, static_cast<float>(_gameTime), _data.isPlaying};
}

void TournamentClock::Step(double frameSeconds) {
    // Taken and cleared before the playing check: a skip noted by a seek while paused must not
    // shorten a frame played later.
    const double notPlayed = std::exchange(_notPlayed, 0.0);
    if (!_data.isPlaying)
        return;
    // A frame of 0.5 s with a click 0.3 s into it adds 0.2 s. The lower bound keeps the time from
    // running backwards when the skip is longer than the frame.
    _gameTime += std::max(0.0, frameSeconds - notPlayed);
    const double second = std::floor(_gameTime);
    // Tests for a different second, not a later one, so a seek backwards is published too. A long
    // frame that crosses several seconds publishes once.
    if (second == _lastTime)
        return;
    BroadcastTime();
    _lastTime = second;
    if (!isClient) {
        // This frame's time is already counted. The flag stops IncreaseLevel from noting a skip,
        // which would take played time out of the next frame.
        _stepping = true;
        CheckLevelEnd();
        _stepping = false;
        SaveWhenDue();
    }
}

void TournamentClock::SaveWhenDue() {
    // The distance counts in both directions, so a seek from 100 s back to 80 s is saved as well.
    // A level change in the same step has just saved and leaves nothing due.
    if (std::abs(_gameTime - _savedTime) >= SaveIntervalSeconds)
        SaveRunningState();
}

void TournamentClock::SkipTimeSinceLastFrame() {
    // Assigned, not added: the value is measured from the last frame, so actions 0.2 s and 0.5 s
    // after it leave 0.5 s to skip.
    _notPlayed = Runtime::SecondsSinceFrame();
}

void TournamentClock::Pause() {
    if (!_data.isPlaying)
        return;
    // Started 0.2 s after the last frame and paused at 0.7 s, the clock gains 0.5 s.
    _gameTime += std::max(0.0, Runtime::SecondsSinceFrame() - std::exchange(_notPlayed, 0.0));
    _data.isPlaying = false;
}

// With play ending at 1200 s and a 5 minute break, the warning is due after 1140, the break runs
// to 1500, and the level moves on past that. A level shorter than a minute warns at its first
// check in play.
void TournamentClock::CheckLevelEnd() {
    const qint32 level = _data.currentLevel;
    const std::shared_ptr<Tournament> tournament = WithLevel(level);
    if (tournament == nullptr)
        return;
    const double end = tournament->CalculateEndTimeInSeconds(level);
    const qint32 breakMinutes = (*tournament->Levels)[level].Break;
    if (_gameTime > end) {
        // Within (end, end + break] the break runs and nothing happens.
        if (breakMinutes < 1 || _gameTime > end + breakMinutes * SecondsPerMinute) {
            // On the last level this returns false, so nothing is announced, but TournamentUpdated
            // still goes out at each new whole second.
            if (IncreaseLevel()) {
                SkipEmptyLevels();
                AnnounceNewLevel();
            }
        }
    } else if (_gameTime > end - WarningSeconds && !_didWarn) {
        WarnNewLevel();
    }
}

void TournamentClock::SkipEmptyLevels() {
    const auto empty = [this] {
        const std::shared_ptr<Tournament> tournament = WithLevel(_data.currentLevel);
        if (tournament == nullptr)
            return false;
        const TournamentLevel& level = (*tournament->Levels)[_data.currentLevel];
        return level.Duration <= 0 && level.Break <= 0;
    };
    // The condition does the work: it stops at a level with play or a break, or on the last level,
    // where IncreaseLevel returns false.
    while (empty() && IncreaseLevel()) {
    }
}

void TournamentClock::ReportCounts(const char* eventName) const {
    const std::shared_ptr<Tournament> tournament = Current();
    // Without a tournament the event is still sent, with 0 for each count.
    const auto count = [&tournament](qint32 Tournament::*member) {
        return tournament != nullptr ? (*tournament).*member : 0;
    };
    Analytics::CustomEvent(QString::fromLatin1(eventName), {{u"# entries"_s, count(&Tournament::NbEntries)},
                                                            {u"# players"_s, count(&Tournament::NbPlayers)},
                                                            {u"# rebuys"_s, count(&Tournament::NbReBuys)},
                                                            {u"# addons"_s, count(&Tournament::NbAddOns)}});
}

void TournamentClock::StartOrPause() {
    if (_data.isPlaying) {
        Pause();
        ReportCounts("Tournament Paused");
    } else {
        _data.isPlaying = true;
        SkipTimeSinceLastFrame();
        ReportCounts("Tournament Started");
    }
    // Comes after Pause has added the last part of a frame, so the published and the saved time
    // are the moment of the click.
    BroadcastTime();
    SaveRunningState();
}

bool TournamentClock::InBreak() const {
    const std::shared_ptr<Tournament> tournament = WithLevel(_data.currentLevel);
    if (tournament == nullptr)
        return false;
    // The end itself belongs to the break. Seeking to the start of a break lands exactly there and
    // must still count as being in it.
    return (*tournament->Levels)[_data.currentLevel].Break > 0 &&
           _gameTime >= tournament->CalculateEndTimeInSeconds(_data.currentLevel);
}

std::optional<TournamentClock::Span> TournamentClock::CurrentSpan(bool inBreak) const {
    const qint32 level = _data.currentLevel;
    const std::shared_ptr<Tournament> tournament = WithLevel(level);
    if (tournament == nullptr)
        return std::nullopt;
    const double start = tournament->CalculateStartTimeInSeconds(level);
    const double end = tournament->CalculateEndTimeInSeconds(level);
    if (inBreak) {
        const double breakEnd = end + (*tournament->Levels)[level].Break * SecondsPerMinute;
        // A break may be sought to its very end, because CheckLevelEnd moves on only past that
        // time.
        return Span{end, breakEnd, breakEnd};
    }
    // Play from 0 to 1200 s can be sought up to 1199.999, just short of the break. For a level
    // without play the maximum keeps `latest` from falling before its start.
    return Span{start, end, std::max(start, end - LastMomentOfPlay)};
}

void TournamentClock::BeginSeek() {
    _seekStart = std::pair{_data.currentLevel, InBreak()};
}

void TournamentClock::EndSeek() {
    _seekStart.reset();
}

void TournamentClock::Seek(double fraction) {
    const std::pair<qint32, bool> here{_data.currentLevel, InBreak()};
    if (_seekStart && *_seekStart != here)
        return;
    const std::optional<Span> span = CurrentSpan(here.second);
    if (!span)
        return;
    // In play from 1200 to 2400 s, a fraction of 0.25 gives 1500 and 1 gives 2399.999. Nothing is
    // published here; while playing, the next Step does so if the whole second changed.
    _gameTime = std::min(span->from + std::clamp(fraction, 0.0, 1.0) * (span->to - span->from), span->latest);
    SkipTimeSinceLastFrame();
}

void TournamentClock::MoveMinutes(int minutes) {
    const std::optional<Span> span = CurrentSpan(InBreak());
    if (!span)
        return;
    // Half a minute into a level, going back one minute stops at the level's start instead of
    // entering the level before.
    _gameTime = std::clamp(_gameTime + minutes * SecondsPerMinute, span->from, span->latest);
    SkipTimeSinceLastFrame();
    BroadcastTime();
}

bool TournamentClock::IncreaseLevel() {
    const std::shared_ptr<Tournament> tournament = Current();
    const qint32 count = tournament != nullptr ? tournament->LevelCount() : 0;
    const qint32 next = _data.currentLevel + 1;
    const bool moves = next >= 0 && next < count;
    if (moves) {
        _data.currentLevel = next;
        const TournamentLevel& level = (*tournament->Levels)[next];
        Analytics::CustomEvent(u"Next Level Started"_s, {{u"Level"_s, next},
                                                         {u"Small Blind"_s, level.SmallBlind},
                                                         {u"Big Blind"_s, level.BigBlind},
                                                         {u"Ante"_s, level.Ante}});
        // The exact start of the new level: time run past the old level's end is dropped.
        _gameTime = tournament->CalculateStartTimeInSeconds(next);
        if (!_stepping)
            SkipTimeSinceLastFrame();
        BroadcastTime();
        _didWarn = false;
        SaveRunningState();
    }
    Messenger::Broadcast(Messages::TournamentUpdated);
    return moves;
}

// From a break this goes to the start of the previous level, not of the current one. On the first
// level the time is left as it is. Step does not call this, so no _stepping check is needed.
void TournamentClock::DecreaseLevel() {
    if (_data.currentLevel > 0) {
        --_data.currentLevel;
        _gameTime = StartOf(_data.currentLevel);
        SkipTimeSinceLastFrame();
        // The level entered again warns again in its last minute.
        _didWarn = false;
        BroadcastTime();
        SaveRunningState();
    }
    Messenger::Broadcast(Messages::TournamentUpdated);
}

void TournamentClock::AnnounceNewLevel() {
    Messenger::Broadcast(Messages::NextLevelStarted);
    // Calling an empty std::function throws, and the owner may leave the sounds unset.
    if (playNextLevelSound)
        playNextLevelSound();
}

void TournamentClock::WarnNewLevel() {
    _didWarn = true;
    if (playNextLevelWarningSound)
        playNextLevelWarningSound();
}

void TournamentClock::BroadcastTime() {
    Messenger::Broadcast(Messages::TournamentRuntimeUpdated, Data());
}

TournamentClock::Display TournamentClock::Apply(const RunningTournamentData& data) {
    Display display;
    // A level below the first names nothing; the clock keeps the level it has.
    const qint32 level = data.currentLevel >= 0 ? data.currentLevel : _data.currentLevel;
    // Compared before the level is taken over. A host reading its own state finds no change; a
    // viewer finds one when the host has moved.
    display.levelChanged = level != _data.currentLevel;
    _data.currentLevel = level;
    display.levelNumber = level + 1;
    display.gameTime = data.gameTime;
    const std::shared_ptr<Tournament> tournament = WithLevel(level);
    if (tournament == nullptr)
        return display;
    const TournamentLevel& record = (*tournament->Levels)[level];
    const double time = data.gameTime;
    const double nextBreak = tournament->CalculateNextBreakTimeInSeconds(level);
    // Rounded up, so 0.4 s left shows as 1 and 0 appears only once the break is reached. That zero
    // also selects the break's progress below.
    const double left = std::max(0.0, std::ceil(nextBreak - time));
    display.timeToBreak = static_cast<float>(left);
    // Stays at 1 for a play or break of no length, which avoids dividing by zero.
    double progress = 1.0;
    if (left > 0) {
        const double play = record.Duration * SecondsPerMinute;
        if (play != 0)
            progress = (time - tournament->CalculateStartTimeInSeconds(level)) / play;
    } else {
        const double pause = record.Break * SecondsPerMinute;
        const double end = tournament->CalculateEndTimeInSeconds(level);
        if (pause != 0)
            progress = (time - end) / pause;
        display.inBreak = record.Break > 0 && time >= end && time <= end + pause;
    }
    // The slider holds its range; a time that is not a number reads as the level's start.
    display.sliderValue = std::isnan(progress) ? 0.0F : static_cast<float>(std::clamp(progress, 0.0, 1.0));
    return display;
}

// Const covers the clock alone: the shared tournament is written to. _savedTime is untouched, so a
// direct call does not put off the next periodic save.
StoreSaveResult TournamentClock::SaveGameTime() const {
    if (const std::shared_ptr<Tournament> tournament = Current())
        tournament->LastSavedTime = static_cast<float>(_gameTime);
    if (TournamentManager* source = TournamentManager::Instance())
        return source->SaveTournaments();
    return {};
}

void TournamentClock::SaveRunningState() {
    const std::shared_ptr<Tournament> tournament = Current();
    if (isClient || tournament == nullptr)
        return;
    if (tournament->Id)
        StartedTournaments::Mark(*tournament->Id);
    // Set before the outcome is known, so a failing store is tried again after another interval,
    // not at every second.
    _savedTime = _gameTime;
    const StoreSaveResult saved = SaveGameTime();
    if (runningStateSaved)
        runningStateSaved(saved);
}

double TournamentClock::SecondsUntilNextWholeSecond() const {
    if (!_data.isPlaying)
        return std::numeric_limits<double>::infinity();
    // At game time 12.3 with 0.2 s to skip, second 13 comes 0.9 s after the last frame.
    return _notPlayed + std::floor(_gameTime) + 1.0 - _gameTime;
}

}  // namespace Zelvat
