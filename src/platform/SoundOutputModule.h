#pragma once

#include <QString>
#include <QStringList>

namespace Zelvat {

class SoundOutputFactory;

// Finds and loads the sound module: beside the app in a build folder, or in the app's library folder
// when installed (found from where the app is, so an unpacked package works as well as an installed one).
class SoundOutputModule {
public:
    // The factory of the running app's module, loaded once; null when none loads (said once in the log).
    static SoundOutputFactory* Factory();
    // The first module that loads, of those looked for from an app in `applicationFolder`; null when none
    // does, with why in `problem`.
    static SoundOutputFactory* LoadFrom(const QString& applicationFolder, QString* problem);
    // Where the module is looked for, first to last.
    static QStringList Folders(const QString& applicationFolder);
};

}  // namespace Zelvat
