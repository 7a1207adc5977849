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

SoundOutput* SoundPlayer::Output() {
    if (!_outputTried) {
        _outputTried = true;
        if (SoundOutputFactory* factory = SoundOutputModule::Factory())
            _output = factory->CreateOutput();
    }
    return _output != nullptr && HasAudioOutput(*_output) ? _output.get() : nullptr;
}

void SoundPlayer::SetRecording(bool recording) {
    // Each recording starts with no plays, so that what is read is what was played since.
    TheRecording() = {recording, {}};
}

QList<QUrl> SoundPlayer::RecordedPlays() {
    return TheRecording().plays;
}

}  // namespace Zelvat
