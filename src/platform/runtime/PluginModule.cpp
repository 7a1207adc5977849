/*
 * Tries a module folder by folder and stops at the first whose entry object the caller accepts,
 * which for LoadFrom means that it casts to the interface. The failures met on the way reach the
 * caller only when no folder served.
 */
#include "platform/runtime/PluginModule.h"

#include <QDir>
#include <QPluginLoader>

using namespace Qt::Literals::StringLiterals;

namespace Zelvat {

QStringList PluginModule::Folders(const QString& applicationFolder) {
    return {applicationFolder,
            QDir::cleanPath(applicationFolder + u'/' + QStringLiteral(ZELVAT_MODULES_FROM_BINARIES))};
}

void PluginModule::LoadFirst(const QString& name, const QString& applicationFolder, QString* problem,
                             const std::function<bool(QObject* entry)>& accept) {
    QStringList problems;
    for (const QString& folder : Folders(applicationFolder)) {
        // The plugin loader adds the platform's prefix and suffix ("libzelvat_sound.so").
        const QString path = folder + u'/' + name;
        // The loader's destructor does not unload the library, so an accepted entry stays usable
        // after this returns.
        QPluginLoader loader(path);
        QObject* entry = loader.instance();
        if (entry != nullptr && accept(entry))
            return;
        problems.append(path + u": "_s +
                        (entry == nullptr ? loader.errorString() : u"not the module looked for"_s));
    }
    // On success this is not reached, and the caller's text is left as it was.
    if (problem != nullptr)
        *problem = problems.join(u"; "_s);
}

}  // namespace Zelvat
