#pragma once

#include <QtGlobal>
#include <functional>
#include <memory>
#include <optional>
#include <utility>

#include "model/RunningTournamentData.h"
#include "platform/store/StoreSaveResult.h"

namespace Zelvat {

class Tournament;

// The running clock of the current tournament, without any view: the running state, the per-frame step
// that advances the game time and ends levels and breaks, the start/pause, seek and level controls, the
// publication of the running state once per whole second, and the reading of a running state for display.
// The clock panel owns one; tests, benchmarks and the LAN side can drive one directly.
//
// The game time is kept exactly, as a double accumulated from the frame times. A 32-bit float (the
// published and stored form) is spaced about a millisecond apart past two hours, so adding each frame to
// one drifts by seconds over a tournament; the float forms are taken from the exact value when they leave.
//
// On a viewer (isClient) the clock never ends a level or warns by itself: it shows the host's states.
//
// The frame loop may sleep between frames; what the user does meanwhile takes effect at that moment: a
// start counts from the click, a pause stops at the click, a seek or level jump starts from the click.
class TournamentClock {
public:
    // What survives a swap of the panel for the other orientation's copy.
    struct State {
        qint32 currentLevel = 0;
        double gameTime = 0;
        bool isPlaying = false;
        double lastTime = 0;
        bool didWarn = false;
        double savedTime = 0;
    };

    // A running state as the panel shows it.
    struct Display {
        bool levelChanged = false;
        // Counted from 1.
        qint32 levelNumber = 1;
        float gameTime = 0;
        // Whole seconds to the next break; 0 while a break runs and after the last level.
        float timeToBreak = 0;
        // Progress through the level, or through its break while it runs, 0 to 1.
        float sliderValue = 0;
        // The break after the level runs.
        bool inBreak = false;
    };

    explicit TournamentClock(bool isClient = false) : isClient(isClient) {}

    // Played on a new level and one minute before a level ends; set by the owner.
    std::function<void()> playNextLevelSound;
    std::function<void()> playNextLevelWarningSound;
    // Told the outcome of every save of the running state; set by the owner, which tells the user.
    std::function<void(const StoreSaveResult&)> runningStateSaved;

    // The running state is saved at least this often in game time while playing, so that a crash loses
    // no more.
    static constexpr double SaveIntervalSeconds = 10.0;

    // Publishes "tournament_ready", then starts paused at the tournament's saved time, at the level of that
    // time (the level whose break it falls in, when it does), with the warning of that level still to come.
    void Open();
    // Takes over the state of another clock, publishing nothing: the other clock has published it already.
    void Resume(const State& state);
    State CurrentState() const;

    // One frame: adds the frame time while playing; at each new whole second publishes the running state
    // and, on the host, ends the level or its break, or warns in the level's last minute.
    void Step(double frameSeconds);

    // Toggles playing and paused, reports it to the analytics sink with the tournament's counts, publishes
    // the running state, so that every display shows at once whether the clock runs, and saves it.
    void StartOrPause();
    // Stops the clock at the present moment: the time played since the last frame counts.
    void Pause();
    // Seeks to `fraction` (0 to 1) of the current level, or of its break while the break runs. Between
    // BeginSeek and EndSeek (the slider held) every seek stays in the level or break where it began, and
    // once the clock has left it the seeks do nothing: a held slider never skips a level.
    void Seek(double fraction);
    void BeginSeek();
    void EndSeek();
    // Moves the game time by `minutes` within the current level, or within its break while it runs.
    void MoveMinutes(int minutes);
    // The break after the current level runs: the display shows the break from its first moment.
    bool InBreak() const;
    // Moves to the start of the next level if there is one; publishes "tournament_updated" in every case.
    // Tells whether the level moved.
    bool IncreaseLevel();
    // Back to the start of the previous level if there is one; publishes "tournament_updated" in every case.
    void DecreaseLevel();
    // Publishes "next_level_started" and plays the next-level sound.
    void AnnounceNewLevel();
    // Plays the warning sound, once per level.
    void WarnNewLevel();
    // Publishes the running state ("tournament_runtime_updated").
    void BroadcastTime();

    // Takes the level of a running state (the clock's own on a host, the host's on a viewer) and tells
    // what the panel shows for it. The game time and the playing flag stay this clock's own.
    Display Apply(const RunningTournamentData& data);

    // Writes the game time into the tournament and saves the tournament source (a viewer's keeps nothing).
    StoreSaveResult SaveGameTime() const;
    // On a host: writes the game time into the tournament, marks it as played, saves the source in one
    // save and tells runningStateSaved. Nothing on a viewer.
    void SaveRunningState();

    // When the next whole second of game time comes while playing, in seconds from the start of the last
    // frame; +infinity while paused.
    double SecondsUntilNextWholeSecond() const;

    RunningTournamentData Data() const;
    double GameTime() const { return _gameTime; }
    qint32 CurrentLevel() const { return _data.currentLevel; }
    bool IsPlaying() const { return _data.isPlaying; }
    bool DidWarn() const { return _didWarn; }
    void SetGameTime(double gameTime) { _gameTime = gameTime; }

    const bool isClient;

    // The current tournament of the tournament store, read afresh at each use; none without a store.
    static std::shared_ptr<Tournament> Current();

private:
    // The tournament when the current level is one of its levels; none otherwise (no tournament, no level).
    static std::shared_ptr<Tournament> WithLevel(qint32 level);
    // The start of the level's play; 0 where the schedule has no such start.
    static double StartOf(qint32 level);
    static qint32 LevelToResume(const Tournament& tournament);
    void CheckLevelEnd();
    // Moves on past levels of no play and no break, which would end at once, to announce one new level.
    void SkipEmptyLevels();
    // The stretch of game time the slider and the minute keys move in: the level's play, or its break.
    struct Span {
        double from;
        double to;
        // The latest time a seek or move goes to.
        double latest;
    };
    std::optional<Span> CurrentSpan(bool inBreak) const;
    void SaveWhenDue();
    void ReportCounts(const char* eventName) const;

    // Starting, seeking and moving a level happen between frames, and the next frame's time reaches back
    // to the frame before: the part of it that came before the action is not played.
    void SkipTimeSinceLastFrame();

    RunningTournamentData _data;
    double _gameTime = 0;
    // The whole second of game time last published.
    double _lastTime = 0;
    bool _didWarn = false;
    double _notPlayed = 0;
    bool _stepping = false;
    // The game time last saved.
    double _savedTime = 0;
    // Where the held slider began: the level, and whether in its break.
    std::optional<std::pair<qint32, bool>> _seekStart;
};

}  // namespace Zelvat
