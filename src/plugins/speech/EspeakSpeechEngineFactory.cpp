/*
 * Passes each request for an engine, with the caller's problem pointer, straight to
 * EspeakSpeechEngine::Start.
 */
#include "plugins/speech/EspeakSpeechEngineFactory.h"

#include "plugins/speech/EspeakSpeechEngine.h"

namespace Zelvat {

std::unique_ptr<SpeechEngine> EspeakSpeechEngineFactory::CreateEngine(QString* problem) {
    return EspeakSpeechEngine::Start(problem);
}

}  // namespace Zelvat
