/*
 * Ties the speech module's name to the SpeechEngineFactory interface for PluginModule; a failed
 * first Factory call is remembered, so later calls return null without searching or logging again,
 * whereas LoadFrom tries each time.
 */
#include "platform/device/SpeechModule.h"

#include "platform/device/SpeechEngine.h"
#include "platform/runtime/PluginModule.h"

using namespace Qt::Literals::StringLiterals;

namespace Zelvat {

namespace {
const QString ModuleName = u"zelvat_speech"_s;
}  // namespace

SpeechEngineFactory* SpeechModule::LoadFrom(const QString& applicationFolder, QString* problem) {
    return PluginModule::LoadFrom<SpeechEngineFactory>(ModuleName, applicationFolder, problem);
}

SpeechEngineFactory* SpeechModule::Factory() {
    return PluginModule::Loaded<SpeechEngineFactory>(ModuleName, u"No speech module, so no voice: "_s);
}

}  // namespace Zelvat
