#pragma once

#include <QCoreApplication>
#include <QObject>
#include <QString>
#include <QStringList>
#include <functional>

#include "platform/log/Debug.h"

namespace Zelvat {

// Finds and loads the app's modules (the sound, the LAN): beside the app in a build folder, or in the
// app's library folder when installed (found from where the app is, so an unpacked package works as well
// as an installed one).
class PluginModule {
public:
    // Where the modules are looked for, first to last.
    static QStringList Folders(const QString& applicationFolder);

    // The entry of the first module called `name` ("zelvat_sound") with the interface, of those looked for
    // from an app in `applicationFolder`; null when none loads, with why in `problem`.
    template <class Interface>
    static Interface* LoadFrom(const QString& name, const QString& applicationFolder, QString* problem) {
        Interface* found = nullptr;
        LoadFirst(name, applicationFolder, problem, [&found](QObject* entry) {
            found = qobject_cast<Interface*>(entry);
            return found != nullptr;
        });
        return found;
    }

    // The running app's module with the interface, loaded once and then handed to `prepare`; null when
    // none loads, said once in the log after `whatIsLost`.
    template <class Interface>
    static Interface* Loaded(const QString& name, const QString& whatIsLost,
                             void (*prepare)(Interface* entry) = nullptr) {
        static Interface* const entry = [&] {
            QString problem;
            Interface* loaded = LoadFrom<Interface>(name, QCoreApplication::applicationDirPath(), &problem);
            if (loaded == nullptr)
                Debug::LogWarning(whatIsLost + problem);
            else if (prepare != nullptr)
                prepare(loaded);
            return loaded;
        }();
        return entry;
    }

private:
    static void LoadFirst(const QString& name, const QString& applicationFolder, QString* problem,
                          const std::function<bool(QObject* entry)>& accept);
};

}  // namespace Zelvat
