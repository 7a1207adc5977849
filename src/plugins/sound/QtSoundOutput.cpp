#include "plugins/sound/QtSoundOutput.h"

#include <QAudioDevice>
#include <QMediaDevices>

namespace Zelvat {

bool QtSoundOutput::HasDevice() const {
    return !QMediaDevices::audioOutputs().isEmpty();
}

void QtSoundOutput::Prepare(const QUrl& clip) {
    EffectFor(clip);
}

void QtSoundOutput::Play(const QUrl& clip) {
    EffectFor(clip).play();
}

QSoundEffect& QtSoundOutput::EffectFor(const QUrl& clip) {
    std::shared_ptr<QSoundEffect>& effect = _effects[clip];
    if (effect == nullptr) {
        effect = std::make_shared<QSoundEffect>(QMediaDevices::defaultAudioOutput());
        effect->setSource(clip);
    }
    return *effect;
}

}  // namespace Zelvat
