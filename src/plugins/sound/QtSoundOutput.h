#pragma once

#include <QAudioSink>
#include <QBuffer>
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
    void PlayPcm(const PcmBuffer& buffer, float volume) override;

private:
    QSoundEffect& EffectFor(const QUrl& clip);

    QHash<QUrl, std::shared_ptr<QSoundEffect>> _effects;
    // The buffer playing, and the stream it plays on.
    QBuffer _pcm;
    std::unique_ptr<QAudioSink> _pcmSink;
};

}  // namespace Zelvat
