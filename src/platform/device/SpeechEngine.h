#pragma once

#include <QString>
#include <QtPlugin>
#include <memory>

#include "platform/device/SoundOutput.h"

namespace Zelvat {

// A text spoken to sound.
struct SpeechClip {
    PcmBuffer pcm;
    // The voice that spoke it, as the engine names it ("fr"); empty when nothing was spoken.
    QString voice;
};

// Speaks texts offline. It lives in a module of its own (the speech library and its voices), loaded
// with the sound module when a clock first opens. An engine is used by one thread at a time.
class SpeechEngine {
public:
    virtual ~SpeechEngine() = default;
    // `text` spoken by the voice of the language `voice` names ("en", "fr", "de", "es"); a clip without
    // samples when the engine or the voice cannot, with why in `problem`.
    virtual SpeechClip Synthesize(const QString& text, const QString& voice, QString* problem) = 0;
};

// The module's entry.
class SpeechEngineFactory {
public:
    virtual ~SpeechEngineFactory() = default;
    // None when the speech library cannot start (its voice data missing), with why in `problem`.
    virtual std::unique_ptr<SpeechEngine> CreateEngine(QString* problem) = 0;
};

}  // namespace Zelvat

#define ZELVAT_SPEECH_ENGINE_FACTORY_IID "app.zelvat.SpeechEngineFactory/1"
Q_DECLARE_INTERFACE(Zelvat::SpeechEngineFactory, ZELVAT_SPEECH_ENGINE_FACTORY_IID)
