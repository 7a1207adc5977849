/*
 * Binds the sound module's name and its SoundOutputFactory interface to PluginModule's search:
 * Factory keeps its first result for the whole process, even a null one, while LoadFrom searches
 * anew at each call.
 */
#include "platform/device/SoundOutputModule.h"

#include "platform/device/SoundOutput.h"
#include "platform/runtime/PluginModule.h"

using namespace Qt::Literals::StringLiterals;

namespace Zelvat {

namespace {
const QString ModuleName = u"zelvat_sound"_s;
}  // namespace

SoundOutputFactory* SoundOutputModule::LoadFrom(const QString& applicationFolder, QString* problem) {
    return PluginModule::LoadFrom<SoundOutputFactory>(ModuleName, applicationFolder, problem);
}

SoundOutputFactory* SoundOutputModule::Factory() {
    return PluginModule::Loaded<SoundOutputFactory>(ModuleName, u"No sound module, so no sounds: "_s);
}

}  // namespace Zelvat
