/*
 * Passes clips and buffers to a SoundOutput that each player makes for itself on first need, from
 * a factory the players share. A play is checked for content, then goes either to the process-wide
 * recording or to the output, and is dropped while no audio device is there. News of devices comes
 * in through the callback set in LoadedOutput and leaves as outputChanged.
 */
#include "platform/device/SoundPlayer.h"

#include "platform/device/SoundOutput.h"
#include "platform/device/SoundOutputModule.h"
#include "platform/log/Debug.h"

using namespace Qt::Literals::StringLiterals;

namespace Zelvat {

namespace {
struct Recording {
    bool on = false;
    QList<QUrl> plays;
    QList<SoundPlayer::RecordedPcm> pcmPlays;
};

Recording& TheRecording() {
    static Recording recording;
    return recording;
}

SoundOutputFactory*& TheFactory() {
    static SoundOutputFactory* factory = nullptr;
    return factory;
}

void LogOutput(bool found) {
    Debug::Log(found ? u"An audio output is there: sounds are played on it"_s
                     : u"No audio output: sounds are not played"_s);
}
}  // namespace

SoundPlayer::SoundPlayer(QObject* parent) : QObject(parent) {}

SoundPlayer::~SoundPlayer() = default;

void SoundPlayer::Prepare(const QList<QUrl>& clips) {
    if (TheRecording().on)
        return;
    if (SoundOutput* output = Output()) {
        for (const QUrl& clip : clips) {
            if (!clip.isEmpty())
                output->Prepare(clip);
        }
    }
}

void SoundPlayer::PlayOneShot(const QUrl& clip) {
    if (clip.isEmpty())
        return;
    if (TheRecording().on) {
        TheRecording().plays.append(clip);
        return;
    }
    if (SoundOutput* output = Output())
        output->Play(clip);
}

bool SoundPlayer::HasOutput() {
    return TheRecording().on || Output() != nullptr;
}

void SoundPlayer::PlayPcm(const PcmBuffer& buffer, float volume) {
    // A rate of 0, the default of PcmBuffer, counts as nothing to play, and such a buffer is left
    // out of a recording too.
    if (buffer.samples.isEmpty() || buffer.sampleRate <= 0)
        return;
    if (TheRecording().on) {
        TheRecording().pcmPlays.append({buffer, volume});
        return;
    }
    if (SoundOutput* output = Output())
        output->PlayPcm(buffer, volume);
}

SoundOutput* SoundPlayer::LoadedOutput() {
    if (!_outputTried) {
        // Set before the attempt, so that a failed load is final for this player. A missing device
        // is not: Output asks HasDevice again each time.
        _outputTried = true;
        // A factory given to SetFactory counts only for players that have not asked for their
        // output yet.
        SoundOutputFactory* factory = TheFactory() != nullptr ? TheFactory() : SoundOutputModule::Factory();
        if (factory != nullptr)
            _output = factory->CreateOutput();
        if (_output != nullptr) {
            _output->SetDevicesChanged([this] { OnDevicesChanged(); });
            // A device found at the first load goes unlogged; only its absence, or a later change,
            // gets a line.
            if (!_output->HasDevice())
                LogOutput(false);
        }
    }
    return _output.get();
}

// With no output a sound effect reports itself ready and plays forever; such plays are skipped, and the
// outputs are asked again at every play, since one may have come since.
SoundOutput* SoundPlayer::Output() {
    SoundOutput* output = LoadedOutput();
    return output != nullptr && output->HasDevice() ? output : nullptr;
}

void SoundPlayer::OnDevicesChanged() {
    // The output is set by now, since the callback is registered only on one that was made.
    LogOutput(_output->HasDevice());
    emit outputChanged();
}

void SoundPlayer::SetFactory(SoundOutputFactory* factory) {
    TheFactory() = factory;
}

void SoundPlayer::SetRecording(bool recording) {
    // Each recording starts with no plays, so that what is read is what was played since.
    TheRecording() = {recording, {}, {}};
}

QList<QUrl> SoundPlayer::RecordedPlays() {
    return TheRecording().plays;
}

QList<SoundPlayer::RecordedPcm> SoundPlayer::RecordedPcmPlays() {
    return TheRecording().pcmPlays;
}

}  // namespace Zelvat
