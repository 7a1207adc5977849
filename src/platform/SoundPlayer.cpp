#include "platform/SoundPlayer.h"

#include <QAudioDevice>
#include <QMediaDevices>
#include <QSoundEffect>

#include "platform/Debug.h"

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
bool HasAudioOutput() {
    static const bool hasOutput = [] {
        const bool found = !QMediaDevices::audioOutputs().isEmpty();
        if (!found)
            Debug::Log(u"No audio output: sounds are not played"_s);
        return found;
    }();
    return hasOutput;
}
}  // namespace

SoundPlayer::SoundPlayer(QObject* parent) : QObject(parent) {}

void SoundPlayer::PlayOneShot(const QUrl& clip) {
    if (clip.isEmpty())
        return;
    if (TheRecording().on) {
        TheRecording().plays.append(clip);
        return;
    }
    if (!HasAudioOutput())
        return;
    // Playing a clip that is still sounding starts it again; different clips sound together.
    EffectFor(clip)->play();
}

QSoundEffect* SoundPlayer::EffectFor(const QUrl& clip) {
    if (QSoundEffect* effect = _effects.value(clip))
        return effect;
    auto* effect = new QSoundEffect(QMediaDevices::defaultAudioOutput(), this);
    effect->setSource(clip);
    _effects.insert(clip, effect);
    return effect;
}

void SoundPlayer::SetRecording(bool recording) {
    TheRecording().on = recording;
}

QList<QUrl> SoundPlayer::RecordedPlays() {
    return TheRecording().plays;
}

}  // namespace Zelvat
