#include "plugins/sound/QtSoundOutput.h"

#include <QAudioDevice>
#include <QAudioFormat>
#include <QMediaDevices>

namespace Zelvat {

QtSoundOutput::QtSoundOutput() {
    QObject::connect(&_devices, &QMediaDevices::audioOutputsChanged, &_devices,
                     [this] { OnDevicesChanged(); });
}

bool QtSoundOutput::HasDevice() const {
    return !QMediaDevices::audioOutputs().isEmpty();
}

void QtSoundOutput::Prepare(const QUrl& clip) {
    EffectFor(clip);
}

void QtSoundOutput::Play(const QUrl& clip) {
    EffectFor(clip).play();
}

void QtSoundOutput::SetDevicesChanged(std::function<void()> changed) {
    _changed = std::move(changed);
}

void QtSoundOutput::PlayPcm(const PcmBuffer& buffer, float volume) {
    _pcmSink.reset();
    _pcm.close();
    QAudioFormat format;
    format.setSampleRate(buffer.sampleRate);
    format.setChannelCount(1);
    format.setSampleFormat(QAudioFormat::Int16);
    _pcmSink = std::make_unique<QAudioSink>(QMediaDevices::defaultAudioOutput(), format);
    _pcmSink->setVolume(volume);
    // At the end of the buffer the stream is stopped, which frees the output until the next buffer.
    QAudioSink* sink = _pcmSink.get();
    QObject::connect(sink, &QAudioSink::stateChanged, sink, [sink](QAudio::State state) {
        if (state == QAudio::IdleState)
            sink->stop();
    });
    _pcm.setData(buffer.samples);
    _pcm.open(QIODevice::ReadOnly);
    sink->start(&_pcm);
}

QSoundEffect& QtSoundOutput::EffectFor(const QUrl& clip) {
    std::shared_ptr<QSoundEffect>& effect = _effects[clip];
    if (effect == nullptr) {
        effect = std::make_shared<QSoundEffect>(QMediaDevices::defaultAudioOutput());
        effect->setSource(clip);
    }
    return *effect;
}

// A sound effect keeps the output it was made for: each clip is made again, and read ahead, for the
// default output now.
void QtSoundOutput::OnDevicesChanged() {
    const QList<QUrl> clips = _effects.keys();
    _effects.clear();
    for (const QUrl& clip : clips)
        EffectFor(clip);
    if (_changed)
        _changed();
}

}  // namespace Zelvat
