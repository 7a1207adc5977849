/*
 * Looks for the sound plugin in a fixed list of folders and hands out its factory. Factory runs
 * that search once for the running app, while LoadFrom searches anew at every call.
 */
#include "platform/SoundOutputModule.h"

#include <QCoreApplication>
#include <QDir>
#include <QPluginLoader>

#include "platform/Debug.h"
#include "platform/SoundOutput.h"

using namespace Qt::Literals::StringLiterals;

namespace Zelvat {

namespace {
// The plugin loader adds the platform's prefix and suffix ("libzelvat_sound.so").
const QString ModuleName = u"zelvat_sound"_s;
}  // namespace

QStringList SoundOutputModule::Folders(const QString& applicationFolder) {
    return {applicationFolder,
            QDir::cleanPath(applicationFolder + u'/' + QStringLiteral(ZELVAT_MODULES_FROM_BINARIES))};
}

SoundOutputFactory* SoundOutputModule::LoadFrom(const QString& applicationFolder, QString* problem) {
    QStringList problems;
    for (const QString& folder : Folders(applicationFolder)) {
        const QString path = folder + u'/' + ModuleName;
        // The loader's destructor does not unload the library, so the returned factory outlives
        // this local object.
        QPluginLoader loader(path);
        QObject* entry = loader.instance();
        // The cast of a null entry is null too, so a missing library and a foreign plugin both go
        // on to the next folder.
        if (auto* factory = qobject_cast<SoundOutputFactory*>(entry))
            return factory;
        problems.append(path + u": "_s + (entry == nullptr ? loader.errorString() : u"not a sound module"_s));
    }
    if (problem != nullptr)
        *problem = problems.join(u"; "_s);
    return nullptr;
}

SoundOutputFactory* SoundOutputModule::Factory() {
    // The static keeps a null result as well: after a failure the module is not searched for
    // again.
    static SoundOutputFactory* const factory = [] {
        QString problem;
        SoundOutputFactory* loaded = LoadFrom(QCoreApplication::applicationDirPath(), &problem);
        if (loaded == nullptr)
            Debug::LogWarning(u"No sound module, so no sounds: "_s + problem);
        return loaded;
    }();
    return factory;
}

}  // namespace Zelvat
