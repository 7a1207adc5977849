/*
 * Turns the states and events of the running clock into spoken announcements. Each state is
 * compared with the level, break and last minute already told; what is new becomes a text, queued
 * under a request number and handed to the synthesizer. Its clip is put into the waiting entry of
 * that number, and clips are played from the front of the queue only, so they keep the order of
 * the texts. A hold keeps the queue silent during the clock's own sounds and each clip, and its
 * end starts the next one.
 */
#include "clock/LevelAnnouncer.h"

#include <QCoreApplication>
#include <QFile>
#include <QPointer>
#include <QtEndian>
#include <algorithm>

#include "clock/StructureNotices.h"
#include "clock/TournamentClock.h"
#include "core/Messages.h"
#include "core/Messenger.h"
#include "localization/TextLocalization.h"
#include "model/Tournament.h"
#include "model/TournamentStructure.h"
#include "model/VoiceSettings.h"
#include "platform/runtime/Runtime.h"
#include "platform/runtime/Tasks.h"

using namespace Qt::Literals::StringLiterals;

namespace Zelvat {

namespace {
constexpr double LastMinuteSeconds = 60.0;

// How long a WAV clip ("qrc:" or "file:") sounds: its data over its bytes per second; 0 when it cannot be
// read as one.
double ClipSeconds(const QUrl& clip) {
    // QFile reaches resources by a leading colon: "qrc:/a.wav" is opened as ":/a.wav".
    QFile file(clip.scheme() == u"qrc"_s ? u":"_s + clip.path() : clip.toLocalFile());
    if (!file.open(QIODevice::ReadOnly))
        return 0;
    // The start of the file is enough, as the length is taken from the data chunk's size field and
    // not from the samples.
    const QByteArray header = file.read(4096);
    if (!header.startsWith("RIFF") || header.mid(8, 4) != "WAVE")
        return 0;
    quint32 bytesPerSecond = 0;
    // Chunks follow the 12 bytes of the RIFF header, each led by a 4-byte name and a 4-byte
    // little-endian size.
    for (qsizetype chunk = 12; chunk + 8 <= header.size();) {
        const QByteArray id = header.mid(chunk, 4);
        const quint32 size = qFromLittleEndian<quint32>(header.constData() + chunk + 4);
        if (id == "fmt " && chunk + 16 <= header.size())
            bytesPerSecond = qFromLittleEndian<quint32>(header.constData() + chunk + 16);
        // 176400 bytes of data at 88200 bytes per second give 2 seconds; a data chunk met before
        // the format gives 0.
        if (id == "data")
            return bytesPerSecond > 0 ? static_cast<double>(size) / bytesPerSecond : 0;
        // Chunks are padded to an even length, so one of 5 bytes moves on by 8 + 5 + 1 = 14.
        chunk += 8 + static_cast<qsizetype>(size) + (size % 2);
    }
    return 0;
}

// The first number replaces {0}, the second {1}, so a translation may put them in its own order.
QString Filled(const QString& key, const QList<qint32>& numbers) {
    QString text = TextLocalization::Get(key);
    for (qsizetype index = 0; index < numbers.size(); ++index)
        text.replace(u'{' + QString::number(index) + u'}', QString::number(numbers[index]));
    return text;
}

// On the frame clock, which counts while a hold waits for its end.
double Now() {
    return Runtime::Time() + Runtime::SecondsSinceFrame();
}
}  // namespace

LevelAnnouncer::LevelAnnouncer(QObject* parent) : QObject(parent) {
    connect(&_synthesizer, &SpeechSynthesizer::Synthesized, this, &LevelAnnouncer::OnSynthesized);
    Messenger::AddListener(Messages::TournamentReady, Callback<>(this, &LevelAnnouncer::OnClockOpened));
    Messenger::AddListener(Messages::TournamentEnded, Callback<>(this, &LevelAnnouncer::OnClockEnded));
    Messenger::AddListener(Messages::NextLevelStarted, Callback<>(this, &LevelAnnouncer::OnLevelSound));
    Messenger::AddListener(Messages::TournamentRuntimeUpdated,
                           Callback<RunningTournamentData>(this, &LevelAnnouncer::OnRuntimeUpdated));
}

// The callbacks hold this object, so each listener added by the constructor is taken off the bus
// here.
LevelAnnouncer::~LevelAnnouncer() {
    Messenger::RemoveListener(Messages::TournamentReady, Callback<>(this, &LevelAnnouncer::OnClockOpened));
    Messenger::RemoveListener(Messages::TournamentEnded, Callback<>(this, &LevelAnnouncer::OnClockEnded));
    Messenger::RemoveListener(Messages::NextLevelStarted, Callback<>(this, &LevelAnnouncer::OnLevelSound));
    Messenger::RemoveListener(Messages::TournamentRuntimeUpdated,
                              Callback<RunningTournamentData>(this, &LevelAnnouncer::OnRuntimeUpdated));
}

void LevelAnnouncer::FollowClock(const QUrl& levelSound, const QUrl& warningSound) {
    // Ends with the application, before the bus and the threads go.
    static QPointer<LevelAnnouncer> announcer;
    // The pointer turns null when the application deletes the announcer; until then each opening
    // reuses it, so a state is not announced twice.
    if (announcer == nullptr)
        announcer = new LevelAnnouncer(QCoreApplication::instance());
    announcer->SetSounds(levelSound, warningSound);
    announcer->Prepare();
}

// Measured once here, so a hold needs no file access. A clip that cannot be read counts as 0, and
// its hold lasts just SoundLagSeconds.
void LevelAnnouncer::SetSounds(const QUrl& levelSound, const QUrl& warningSound) {
    _levelSoundSeconds = ClipSeconds(levelSound);
    _warningSoundSeconds = ClipSeconds(warningSound);
}

void LevelAnnouncer::Prepare() {
    if (VoiceSettings::Load().on)
        _synthesizer.Prepare();
}

bool LevelAnnouncer::IsSynthesizing() const {
    return std::any_of(_waiting.begin(), _waiting.end(),
                       [](const Announcement& waiting) { return !waiting.clip.has_value(); });
}

QString LevelAnnouncer::LevelText(qint32 levelNumber, const TournamentLevel& level, bool sayBlinds) {
    QString text = Filled(u"VoiceLevel"_s, {levelNumber});
    if (!sayBlinds)
        return text;
    text += u' ' + Filled(u"VoiceBlinds"_s, {level.SmallBlind, level.BigBlind});
    if (level.Ante > 0)
        text += u' ' + Filled(u"VoiceAnte"_s, {level.Ante});
    return text;
}

QString LevelAnnouncer::BreakText(qint32 minutes) {
    return minutes == 1 ? TextLocalization::Get(u"VoiceBreakOneMinute"_s)
                        : Filled(u"VoiceBreak"_s, {minutes});
}

QString LevelAnnouncer::LastMinuteText() {
    return TextLocalization::Get(u"VoiceLastMinute"_s);
}

QString LevelAnnouncer::Voice() {
    return TextLocalization::Get(u"VoiceName"_s);
}

// With no level known, the next state is taken as the starting point and nothing is said for it.
void LevelAnnouncer::OnClockOpened() {
    _level.reset();
}

void LevelAnnouncer::OnClockEnded() {
    _level.reset();
    // A clip still being synthesized finds no entry when it arrives and is dropped. One already
    // playing is not stopped here.
    _waiting.clear();
}

// The clock ends a level, warns and publishes its state at the same whole seconds, each state before
// what it does at that second: the announcer reads the same moments from the states.
void LevelAnnouncer::OnRuntimeUpdated(const RunningTournamentData& data) {
    const std::shared_ptr<Tournament> tournament = TournamentClock::Current();
    if (tournament == nullptr || data.currentLevel < 0 || data.currentLevel >= tournament->LevelCount())
        return;
    const TournamentLevel& level = (*tournament->Levels)[data.currentLevel];
    const double end = tournament->CalculateEndTimeInSeconds(data.currentLevel);
    const double time = data.gameTime;
    // The break comes after the level's end. With an end at 1200 s, the last minute begins just
    // past 1140 s and a break just past 1200 s.
    const bool inBreak = level.Break >= 1 && time > end;
    const bool inLastMinute = time > end - LastMinuteSeconds;
    if (!_level) {
        // Where the clock opens, nothing has just happened. A clock opened in a level's last minute warns
        // by its sound alone: that first play of the sound may start late enough to run into a voice.
        _level = data.currentLevel;
        _breakTold = inBreak;
        _lastMinuteTold = inLastMinute;
        return;
    }
    // Any change counts, back as well as forward. The flags start afresh, so a level entered in
    // its last minute has that told at the next state.
    if (data.currentLevel != *_level) {
        _level = data.currentLevel;
        _breakTold = false;
        _lastMinuteTold = false;
        Say(LevelText(data.currentLevel + 1, level, VoiceSettings::Load().sayBlinds), true);
        Hold(SettleSeconds);
        return;
    }
    if (inBreak && !_breakTold) {
        _breakTold = true;
        // Also marks the last minute as told: were the time set back before the end of this same
        // level, it would not be announced after its break.
        _lastMinuteTold = true;
        Say(BreakText(level.Break), false);
        // The break the table changes its small chips in: the reminder follows the break's own words.
        if (tournament->Id) {
            const TournamentStructure structure = TournamentStructure::Of(*tournament->Id);
            for (const Chip& chip :
                 StructureNotices::At(*tournament, structure, data.currentLevel, true).colourUps)
                Say(StructureNotices::ColourUpText(chip) + u'.', false);
        }
    } else if (inLastMinute && time <= end && !_lastMinuteTold) {
        _lastMinuteTold = true;
        Say(LastMinuteText(), false);
        // A warning sound of 2 seconds keeps the voice silent for 2.5.
        Hold(_warningSoundSeconds + SoundLagSeconds);
    }
}

void LevelAnnouncer::OnLevelSound() {
    Hold(_levelSoundSeconds + SoundLagSeconds);
}

// The settings are loaded for each text, so a change applies from the next announcement; one
// already queued keeps the volume it was queued with.
void LevelAnnouncer::Say(const QString& text, bool replacesWaiting) {
    const VoiceSettings settings = VoiceSettings::Load();
    if (!settings.on)
        return;
    if (replacesWaiting)
        _waiting.clear();
    const quint64 request = ++_lastRequest;
    // Queued before the synthesizer is asked, so that its answer finds the entry however soon it
    // comes.
    _waiting.push_back(Announcement{request, text, settings.volume, std::nullopt});
    const QString voice = Voice();
    emit VoiceAsked(text, voice);
    _synthesizer.Request(request, text, voice);
}

void LevelAnnouncer::OnSynthesized(quint64 request, const SpeechClip& clip) {
    const auto waiting = std::find_if(_waiting.begin(), _waiting.end(), [request](const Announcement& each) {
        return each.request == request;
    });
    // One replaced meanwhile is not said.
    if (waiting == _waiting.end())
        return;
    // Clips may arrive in another order than asked. A later one waits here until those in front of
    // it have been said.
    waiting->clip = clip;
    SayNext();
}

// Called when a clip arrives and when a hold ends, as either may be the last thing the front entry
// waited for.
void LevelAnnouncer::SayNext() {
    while (!_holding && !_waiting.empty() && _waiting.front().clip.has_value()) {
        const Announcement next = std::move(_waiting.front());
        _waiting.pop_front();
        // An empty clip is passed over without a hold, so a text that gave no sound does not block
        // those behind it.
        if (next.clip->pcm.samples.isEmpty())
            continue;
        emit Said(next.text);
        _player.PlayPcm(next.clip->pcm, next.volume);
        // Starts a hold that ends the loop after one clip: 2 seconds of speech hold the next for
        // 2.3.
        Hold(next.clip->pcm.Seconds() + GapSeconds);
    }
}

// Holds do not add up; the latest end wins. With one lasting until 10.0, a call at 8.0 for 1
// second changes nothing, while one for 3.5 seconds moves the end to 11.5.
void LevelAnnouncer::Hold(double seconds) {
    const double until = Now() + seconds;
    if (seconds <= 0 || (_holding && until <= _holdUntil))
        return;
    // The earlier timer would otherwise clear _holding at its own end and let the voice start too
    // soon.
    if (_holding)
        Tasks::Stop(_hold);
    _holding = true;
    _holdUntil = until;
    _hold = Tasks::After(this, static_cast<float>(seconds), [this] {
        _holding = false;
        SayNext();
    });
}

}  // namespace Zelvat
