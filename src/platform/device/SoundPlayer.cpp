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

// With no output a sound effect reports itself ready and plays forever; such plays are skipped.
bool HasAudioOutput(const SoundOutput& output) {
    static const bool hasOutput = [&output] {
        const bool found = output.HasDevice();
        if (!found)
            Debug::Log(u"No audio output: sounds are not played"_s);
        return found;
    }();
    return hasOutput;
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

void SoundPlayer::PlayPcm(const PcmBuffer& buffer, float volume) {
    if (buffer.samples.isEmpty() || buffer.sampleRate <= 0)
        return;
    if (TheRecording().on) {
        TheRecording().pcmPlays.append({buffer, volume});
        return;
    }
    if (SoundOutput* output = Output())
        output->PlayPcm(buffer, volume);
}

SoundOutput* SoundPlayer::Output() {
    if (!_outputTried) {
        _outputTried = true;
        if (SoundOutputFactory* factory = SoundOutputModule::Factory())
            _output = factory->CreateOutput();
    }
    return _output != nullptr && HasAudioOutput(*_output) ? _output.get() : nullptr;
}

void SoundPlayer::SetRecording(bool recording) {
    TheRecording().on = recording;
}

QList<QUrl> SoundPlayer::RecordedPlays() {
    return TheRecording().plays;
}

QList<SoundPlayer::RecordedPcm> SoundPlayer::RecordedPcmPlays() {
    return TheRecording().pcmPlays;
}

}  // namespace Zelvat
