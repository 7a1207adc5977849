#pragma once

#include <QHash>
#include <QSoundEffect>
#include <memory>

#include "platform/device/SoundOutput.h"

namespace Zelvat {

// Plays clips through Qt Multimedia on the default audio output, one sound effect a clip.
class QtSoundOutput : public SoundOutput {
public:
    bool HasDevice() const override;
    void Prepare(const QUrl& clip) override;
    void Play(const QUrl& clip) override;

private:
    QSoundEffect& EffectFor(const QUrl& clip);

    QHash<QUrl, std::shared_ptr<QSoundEffect>> _effects;
};

}  // namespace Zelvat
