#pragma once

#include <QObject>

#include "platform/device/SpeechEngine.h"

namespace Zelvat {

// The speech module's entry, which the app finds by its interface.
class EspeakSpeechEngineFactory : public QObject, public SpeechEngineFactory {
    Q_OBJECT
    Q_PLUGIN_METADATA(IID ZELVAT_SPEECH_ENGINE_FACTORY_IID)
    Q_INTERFACES(Zelvat::SpeechEngineFactory)
public:
    std::unique_ptr<SpeechEngine> CreateEngine(QString* problem) override;
};

}  // namespace Zelvat
