#include "clock/LevelAnnouncer.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <cmath>

#include "clock/ClockFixture.h"
#include "clock/TournamentClock.h"
#include "localization/TextLocalization.h"
#include "model/TournamentStructure.h"
#include "model/VoiceSettings.h"
#include "platform/device/SoundPlayer.h"
#include "platform/device/SpeechSynthesizer.h"
#include "platform/runtime/ManualFrameDriver.h"
#include "platform/runtime/Runtime.h"

using namespace Zelvat;
using namespace Zelvat::Testing;
using namespace Qt::Literals::StringLiterals;

namespace {

// The clock's sounds, of lengths the test knows.
constexpr double LevelSoundSeconds = 1.4;
constexpr double WarningSoundSeconds = 0.7;

// A silent 16-bit mono WAV file of `seconds` in `folder`.
QUrl SilentClip(const QTemporaryDir& folder, const QString& name, double seconds) {
    constexpr quint32 Rate = 22050;
    const auto dataBytes = static_cast<quint32>(std::lround(seconds * Rate)) * 2;
    QByteArray wav;
    const auto add32 = [&wav](quint32 value) { wav.append(reinterpret_cast<const char*>(&value), 4); };
    const auto add16 = [&wav](quint16 value) { wav.append(reinterpret_cast<const char*>(&value), 2); };
    wav.append("RIFF");
    add32(36 + dataBytes);
    wav.append("WAVEfmt ");
    add32(16);
    add16(1);
    add16(1);
    add32(Rate);
    add32(Rate * 2);
    add16(2);
    add16(16);
    wav.append("data");
    add32(dataBytes);
    wav.append(QByteArray(dataBytes, '\0'));
    QFile file(folder.filePath(name));
    EXPECT_TRUE(file.open(QIODevice::WriteOnly) && file.write(wav) == wav.size());
    return QUrl::fromLocalFile(file.fileName());
}

void SpeakIn(const QString& language) {
    TextLocalization::Init();
    ASSERT_TRUE(TextLocalization::SelectLanguage(language));
}

void SaveVoice(bool on, bool sayBlinds = true) {
    VoiceSettings settings;
    settings.on = on;
    settings.volume = 0.5F;
    settings.sayBlinds = sayBlinds;
    ASSERT_TRUE(VoiceSettings::Save(settings).Succeeded());
}

// The loudest sample, 0 to 32767.
int Peak(const PcmBuffer& pcm) {
    const auto* samples = reinterpret_cast<const qint16*>(pcm.samples.constData());
    int peak = 0;
    for (qsizetype i = 0; i < pcm.samples.size() / 2; ++i)
        peak = std::max(peak, std::abs(int(samples[i])));
    return peak;
}

SpeechClip Synthesize(SpeechSynthesizer& synthesizer, const QString& text, const QString& voice) {
    std::optional<SpeechClip> spoken;
    QObject::connect(&synthesizer, &SpeechSynthesizer::Synthesized, &synthesizer,
                     [&spoken](quint64, const SpeechClip& clip) { spoken = clip; });
    synthesizer.Request(1, text, voice);
    [&spoken] { QTRY_VERIFY_WITH_TIMEOUT(spoken.has_value(), 20000); }();
    QObject::disconnect(&synthesizer, &SpeechSynthesizer::Synthesized, &synthesizer, nullptr);
    return spoken.value_or(SpeechClip{});
}

}  // namespace

TEST(LevelAnnouncerTexts, AreTheTablesTextsWithTheNumbersOfTheLevel) {
    SpeakIn(u"English"_s);
    const TournamentLevel withAnte{300, 600, 600, 20, 0};
    const TournamentLevel withoutAnte{300, 600, 0, 20, 10};
    EXPECT_EQ(LevelAnnouncer::LevelText(7, withAnte, true), u"Level 7. Blinds 300, 600. Ante 600."_s);
    EXPECT_EQ(LevelAnnouncer::LevelText(7, withoutAnte, true), u"Level 7. Blinds 300, 600."_s);
    EXPECT_EQ(LevelAnnouncer::LevelText(12, withAnte, false), u"Level 12."_s);
    EXPECT_EQ(LevelAnnouncer::BreakText(10), u"Break, 10 minutes."_s);
    EXPECT_EQ(LevelAnnouncer::BreakText(1), u"Break, 1 minute."_s);
    EXPECT_EQ(LevelAnnouncer::LastMinuteText(), u"One minute left in this level."_s);
}

// Every text in every language, spoken by that language's own voice: sound, not silence, and as long as
// such a sentence takes.
TEST(LevelAnnouncerVoice, SpeaksEveryTextInEveryLanguageWithThatLanguagesVoice) {
    const std::pair<QString, QString> languages[] = {
        {u"English"_s, u"en"_s}, {u"French"_s, u"fr"_s}, {u"German"_s, u"de"_s}, {u"Spanish"_s, u"es"_s}};
    SpeechSynthesizer synthesizer;
    for (const auto& [language, voice] : languages) {
        SpeakIn(language);
        ASSERT_EQ(LevelAnnouncer::Voice(), voice);
        const QString texts[] = {LevelAnnouncer::LevelText(7, TournamentLevel{300, 600, 600, 20, 0}, true),
                                 LevelAnnouncer::LevelText(7, TournamentLevel{300, 600, 0, 20, 0}, false),
                                 LevelAnnouncer::BreakText(10), LevelAnnouncer::BreakText(1),
                                 LevelAnnouncer::LastMinuteText()};
        for (const QString& text : texts) {
            SCOPED_TRACE((language + u": "_s + text).toStdString());
            const SpeechClip clip = Synthesize(synthesizer, text, LevelAnnouncer::Voice());
            EXPECT_TRUE(clip.voice.startsWith(voice)) << clip.voice.toStdString();
            EXPECT_GT(Peak(clip.pcm), 3000);
            EXPECT_GE(clip.pcm.Seconds(), 0.5);
            EXPECT_LE(clip.pcm.Seconds(), 6.0);
        }
    }
}

namespace {

// Level 1: 2 minutes; level 2: 1 minute and a 1-minute break; level 3: 5 minutes.
const QList<TournamentLevel> ThreeLevels{{10, 20, 0, 2, 0}, {300, 600, 600, 1, 1}, {400, 800, 800, 5, 0}};

struct Moment {
    double time;
    QString what;
};

// A host's clock and its announcer, in recording mode, driven frame by frame; what sounds is written down
// with the frame time it began at.
class LevelAnnouncerTest : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(folder.isValid());
        levelSound = SilentClip(folder, u"level.wav"_s, LevelSoundSeconds);
        warningSound = SilentClip(folder, u"warning.wav"_s, WarningSoundSeconds);
        SoundPlayer::SetRecording(true);
        buffersBefore = SoundPlayer::RecordedPcmPlays().size();
        SpeakIn(u"English"_s);
        clock.playNextLevelSound = [this] { sounds.PlayOneShot(levelSound); };
        clock.playNextLevelWarningSound = [this] { sounds.PlayOneShot(warningSound); };
        announcer.SetSounds(levelSound, warningSound);
        QObject::connect(&announcer, &LevelAnnouncer::Said, &announcer, [this](const QString& text) {
            said.append({Runtime::Time(), text});
        });
        QObject::connect(&announcer, &LevelAnnouncer::VoiceAsked, &announcer,
                         [this](const QString& text) { asked.append(text); });
    }

    void OpenAt(float savedTime) {
        tournament = CurrentTournamentWith(ThreeLevels);
        tournament->LastSavedTime = savedTime;
        clock.Open();
        clock.BroadcastTime();
    }

    // One frame, as the app runs it: the clock steps in it, then the timed tasks; the voice is given the
    // time it takes to speak, so that the frame times alone decide when what is said begins.
    void Frame() {
        frames.Step(FrameSeconds);
        const qsizetype played = SoundPlayer::RecordedPlays().size();
        clock.Step(FrameSeconds);
        for (qsizetype i = played; i < SoundPlayer::RecordedPlays().size(); ++i)
            clipsPlayed.append({Runtime::Time(), SoundPlayer::RecordedPlays()[i].toString()});
        QTRY_VERIFY_WITH_TIMEOUT(!announcer.IsSynthesizing(), 20000);
    }
    void Frames(double seconds) {
        for (double t = 0; t < seconds; t += FrameSeconds)
            Frame();
    }

    static constexpr float FrameSeconds = 0.125F;
    // The recording is the process's: what this test played comes after these.
    qsizetype buffersBefore = 0;
    QTemporaryDir folder;
    QUrl levelSound;
    QUrl warningSound;
    ManualFrameDriver frames;
    SoundPlayer sounds;
    TournamentClock clock;
    LevelAnnouncer announcer;
    std::shared_ptr<Tournament> tournament;
    QList<Moment> clipsPlayed;
    QList<Moment> said;
    QStringList asked;
};

QStringList Texts(const QList<Moment>& moments) {
    QStringList texts;
    for (const Moment& moment : moments)
        texts << moment.what;
    return texts;
}

}  // namespace

// Opened in the last minute of level 1, the clock warns by its sound alone; then each new level is told
// after its sound, the last minute of level 2 after the level's own announcement, and the break after.
TEST_F(LevelAnnouncerTest, TellsEachMomentAfterTheClocksSoundAndNeverOverTheOneBefore) {
    SaveVoice(true);
    OpenAt(110.0F);
    clock.StartOrPause();
    Frames(140);

    ASSERT_EQ(Texts(said),
              (QStringList{u"Level 2. Blinds 300, 600. Ante 600."_s, u"One minute left in this level."_s,
                           u"Break, 1 minute."_s, u"Level 3. Blinds 400, 800. Ante 800."_s}));
    const QList<SoundPlayer::RecordedPcm> spoken = SoundPlayer::RecordedPcmPlays().mid(buffersBefore);
    ASSERT_EQ(spoken.size(), said.size());
    for (qsizetype i = 0; i + 1 < said.size(); ++i) {
        EXPECT_GE(said[i + 1].time, said[i].time + spoken[i].buffer.Seconds())
            << said[i + 1].what.toStdString() << " began over " << said[i].what.toStdString();
    }
    for (const SoundPlayer::RecordedPcm& each : spoken)
        EXPECT_FLOAT_EQ(each.volume, 0.5F);

    const QStringList clockSounds{warningSound.toString(), levelSound.toString(), warningSound.toString(),
                                  levelSound.toString()};
    ASSERT_EQ(Texts(clipsPlayed), clockSounds);
    EXPECT_GE(said[0].time, clipsPlayed[1].time + LevelSoundSeconds);
    EXPECT_GE(said[3].time, clipsPlayed[3].time + LevelSoundSeconds);
    EXPECT_LT(said[3].time, clipsPlayed[3].time + LevelSoundSeconds + LevelAnnouncer::SoundLagSeconds + 0.5)
        << "told as soon as the sound ends";
}

// The break in which a denomination leaves the table is told with the reminder to colour it up.
TEST_F(LevelAnnouncerTest, TheBreakOfAColourUpIsToldWithItsReminder) {
    SaveVoice(true);
    OpenAt(110.0F);
    TournamentStructure structure;
    structure.chips =
        *ChipSet::From({{100, QColor(Qt::white), u"white"_s, 10}, {200, QColor(Qt::red), u"red"_s, 5}});
    TournamentStructure::Keep(*tournament->Id, structure);
    clock.StartOrPause();
    Frames(100);
    const QStringList texts = Texts(said);
    const qsizetype breakTold = texts.indexOf(u"Break, 1 minute."_s);
    ASSERT_GE(breakTold, 0) << texts.join(u" | "_s).toStdString();
    ASSERT_LT(breakTold + 1, texts.size());
    EXPECT_EQ(texts[breakTold + 1], u"Colour up the white 100 chips."_s);
    EXPECT_EQ(texts.count(u"Colour up the white 100 chips."_s), 1);
}

TEST_F(LevelAnnouncerTest, ALevelMovedTwiceWithinASecondIsToldOnlyAsItIsNow) {
    SaveVoice(true);
    OpenAt(0.0F);
    clock.IncreaseLevel();
    Frames(0.5);
    clock.IncreaseLevel();
    Frames(8);
    EXPECT_EQ(Texts(said), (QStringList{u"Level 3. Blinds 400, 800. Ante 800."_s}));

    // A later move is told again, by the number alone when the blinds are not to be said.
    SaveVoice(true, false);
    clock.DecreaseLevel();
    Frames(4);
    EXPECT_EQ(Texts(said).last(), u"Level 2."_s);
}

TEST_F(LevelAnnouncerTest, WithTheVoiceOffNothingIsSynthesised) {
    SaveVoice(false);
    OpenAt(110.0F);
    clock.StartOrPause();
    Frames(20);
    clock.IncreaseLevel();
    Frames(4);
    EXPECT_TRUE(Texts(clipsPlayed).contains(levelSound.toString())) << "the clock's sounds play still";
    EXPECT_TRUE(asked.isEmpty()) << asked.join(u" | "_s).toStdString();
    EXPECT_EQ(SoundPlayer::RecordedPcmPlays().size(), buffersBefore);
}

// A viewer has no clock of its own that ends levels: the host's states, as received, are enough.
TEST_F(LevelAnnouncerTest, AViewerTellsTheLevelsOfTheStatesItReceives) {
    SaveVoice(true);
    tournament = CurrentTournamentWith(ThreeLevels);
    Messenger::Broadcast(Messages::TournamentReady);
    Messenger::Broadcast(Messages::TournamentRuntimeUpdated, RunningTournamentData{0, 100.0F, true});
    Messenger::Broadcast(Messages::TournamentRuntimeUpdated, RunningTournamentData{1, 120.0F, true});
    Frames(6);
    EXPECT_EQ(Texts(said), (QStringList{u"Level 2. Blinds 300, 600. Ante 600."_s}));
}
