#pragma once

#include "platform/device/SpeechEngine.h"

namespace Zelvat {

// Speaks through eSpeak NG, whose voices come with the system (espeak-ng-data). The library keeps one
// state per process, started once and left to the end of the process (ending it and starting it again
// hangs the library): the engines share it, one text at a time.
class EspeakSpeechEngine : public SpeechEngine {
public:
    // An engine on the library, started at the first call; none when it cannot start.
    static std::unique_ptr<EspeakSpeechEngine> Start(QString* problem);

    SpeechClip Synthesize(const QString& text, const QString& voice, QString* problem) override;

private:
    explicit EspeakSpeechEngine(int sampleRate) : _sampleRate(sampleRate) {}

    const int _sampleRate;
};

}  // namespace Zelvat
