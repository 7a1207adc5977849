#pragma once

#include <QHash>
#include <QObject>
#include <QString>
#include <QUrl>
#include <deque>
#include <optional>

#include "model/RunningTournamentData.h"
#include "platform/device/SoundPlayer.h"
#include "platform/device/SpeechSynthesizer.h"

namespace Zelvat {

struct TournamentLevel;

// Tells the running clock aloud, in the app's language: each new level with its blinds and ante, each
// break with its length, and the last minute of a level. It follows the clock by its events on the bus,
// the host's own or those a viewer receives. An announcement waits for the clock's sound of the same moment
// and for the one before it, so no two overlap; a level changed again before its announcement was said is
// told only as it is now.
class LevelAnnouncer : public QObject {
    Q_OBJECT
public:
    // A new level is told no sooner than this after it began, so that a level moved twice in a row is
    // told once.
    static constexpr double SettleSeconds = 1.0;
    // The silence after each announcement.
    static constexpr double GapSeconds = 0.3;
    // What the clock's sound may lag behind its moment: its stream, unlike the voice's, may start late
    // (read at its first play, buffered more deeply by the sound server).
    static constexpr double SoundLagSeconds = 0.5;

    explicit LevelAnnouncer(QObject* parent = nullptr);
    ~LevelAnnouncer() override;
    LevelAnnouncer(const LevelAnnouncer&) = delete;
    LevelAnnouncer& operator=(const LevelAnnouncer&) = delete;

    // A clock opens with these sounds: the app's announcer, made at the first opening, follows it, and its
    // voice is loaded.
    static void FollowClock(const QUrl& levelSound, const QUrl& warningSound);
    // The clips the clock plays at a new level and at a level's last minute, which the voice waits for.
    void SetSounds(const QUrl& levelSound, const QUrl& warningSound);
    // Loads the voice, ahead of the first announcement.
    void Prepare();

    // Whether an announcement is still being turned into sound.
    bool IsSynthesizing() const;

    // The texts, in the language the app speaks; numbers as digits, which the voice reads as words.
    static QString LevelText(qint32 levelNumber, const TournamentLevel& level, bool sayBlinds);
    static QString BreakText(qint32 minutes);
    static QString LastMinuteText();
    // The voice of the language the app speaks, as the speech engine names it ("fr").
    static QString Voice();

signals:
    // A text is handed to the voice.
    void VoiceAsked(const QString& text, const QString& voice);
    // A text begins to be said.
    void Said(const QString& text);

private:
    struct Announcement {
        quint64 request = 0;
        QString text;
        float volume = 0;
        std::optional<SpeechClip> clip;
    };

    void OnClockOpened();
    void OnClockEnded();
    void OnRuntimeUpdated(const RunningTournamentData& data);
    void OnLevelSound();
    // Queues `text`; a new level's text replaces every announcement not yet said.
    void Say(const QString& text, bool replacesWaiting);
    void OnSynthesized(quint64 request, const SpeechClip& clip);
    void SayNext();
    // Nothing is said for `seconds` from now, nor before an earlier hold ends.
    void Hold(double seconds);

    SpeechSynthesizer _synthesizer;
    SoundPlayer _player;
    double _levelSoundSeconds = 0;
    double _warningSoundSeconds = 0;
    std::deque<Announcement> _waiting;
    quint64 _lastRequest = 0;
    bool _holding = false;
    double _holdUntil = 0;
    unsigned long long _hold = 0;
    // The level of the last running state, and what has been told of it; none before the first state.
    std::optional<qint32> _level;
    bool _breakTold = false;
    bool _lastMinuteTold = false;
};

}  // namespace Zelvat
