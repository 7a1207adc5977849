#pragma once

#include <QAudioSink>
#include <QBuffer>
#include <QHash>
#include <QMediaDevices>
#include <QSoundEffect>
#include <functional>
#include <memory>

#include "platform/device/SoundOutput.h"

namespace Zelvat {

// Plays clips through Qt Multimedia on the default audio output, one sound effect a clip. When outputs
// appear or go, every clip is read again for the default output of that moment.
class QtSoundOutput : public SoundOutput {
public:
    QtSoundOutput();

    bool HasDevice() const override;
    void Prepare(const QUrl& clip) override;
    void Play(const QUrl& clip) override;
    void SetDevicesChanged(std::function<void()> changed) override;
    void PlayPcm(const PcmBuffer& buffer, float volume) override;

private:
    QSoundEffect& EffectFor(const QUrl& clip);
    void OnDevicesChanged();

    QMediaDevices _devices;
    std::function<void()> _changed;
    QHash<QUrl, std::shared_ptr<QSoundEffect>> _effects;
    // The buffer playing, and the stream it plays on.
    QBuffer _pcm;
    std::unique_ptr<QAudioSink> _pcmSink;
};

}  // namespace Zelvat
