#pragma once

#include <QString>

namespace Zelvat {

class SoundOutputFactory;

// The sound module, found as every module of the app is (PluginModule).
class SoundOutputModule {
public:
    // The factory of the running app's module, loaded once; null when none loads (said once in the log).
    static SoundOutputFactory* Factory();
    // The module looked for from an app in `applicationFolder`; null when none loads, with why in `problem`.
    static SoundOutputFactory* LoadFrom(const QString& applicationFolder, QString* problem);
};

}  // namespace Zelvat
