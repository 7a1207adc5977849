#pragma once

#include <QString>

namespace Zelvat {

class SpeechEngineFactory;

// The speech module, found as every module of the app is (PluginModule).
class SpeechModule {
public:
    // The factory of the running app's module, loaded once; null when none loads (said once in the log).
    static SpeechEngineFactory* Factory();
    // The module looked for from an app in `applicationFolder`; null when none loads, with why in `problem`.
    static SpeechEngineFactory* LoadFrom(const QString& applicationFolder, QString* problem);
};

}  // namespace Zelvat
