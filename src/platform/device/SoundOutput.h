#pragma once

#include <QByteArray>
#include <QUrl>
#include <QtPlugin>
#include <functional>
#include <memory>

namespace Zelvat {

// Sound made by the app itself (a spoken text): mono, 16-bit signed samples in the machine's byte order.
struct PcmBuffer {
    QByteArray samples;
    int sampleRate = 0;

    double Seconds() const {
        return sampleRate > 0 ? static_cast<double>(samples.size()) / 2 / sampleRate : 0.0;
    }
};

// What plays the clips. It lives in a module of its own (the sound libraries are many and slow to load),
// which is loaded the first time a clock needs it rather than at every start.
class SoundOutput {
public:
    virtual ~SoundOutput() = default;
    // False when the machine has no audio output.
    virtual bool HasDevice() const = 0;
    // Reads a clip ahead of its first play, which then starts at once.
    virtual void Prepare(const QUrl& clip) = 0;
    // Plays a clip once, over whatever is sounding; a clip still sounding starts again.
    virtual void Play(const QUrl& clip) = 0;
    // Calls `changed` each time audio outputs appear or go (a TV's sound coming up after the app, a
    // headset plugged in); the clips then play on the default output of that moment.
    virtual void SetDevicesChanged(std::function<void()> changed) = 0;
    // Plays a buffer once at `volume` (0 to 1), over the clips; a buffer still sounding is cut off.
    virtual void PlayPcm(const PcmBuffer& buffer, float volume) = 0;
};

// The module's entry: makes outputs, each keeping its own clips.
class SoundOutputFactory {
public:
    virtual ~SoundOutputFactory() = default;
    virtual std::unique_ptr<SoundOutput> CreateOutput() = 0;
};

}  // namespace Zelvat

#define ZELVAT_SOUND_OUTPUT_FACTORY_IID "app.zelvat.SoundOutputFactory/2"
Q_DECLARE_INTERFACE(Zelvat::SoundOutputFactory, ZELVAT_SOUND_OUTPUT_FACTORY_IID)
