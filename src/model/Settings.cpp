/*
 * Carries the appearance record between the store and memory as XML, falling back to the defaults
 * when the text does not parse.
 */
#include "model/Settings.h"

#include "model/UnreadableStoredText.h"
#include "model/XmlSerializer.h"
#include "platform/store/Store.h"

using namespace Qt::Literals::StringLiterals;

namespace Zelvat {

Settings Settings::Load(StoreLoadOutcome* outcome) {
    // Cleared before the early return, so that an outcome used for an earlier load does not keep
    // its old key.
    if (outcome)
        *outcome = {};
    if (!Store::HasKey(_settingsStoreKey))
        return Settings{};
    try {
        // Only XmlParseError leads to the defaults; another exception would reach the caller.
        return XmlSerializer::DeserializeXml<Settings>(Store::GetString(_settingsStoreKey));
    } catch (const XmlParseError& error) {
        const Settings defaults;
        const QString keptKey = UnreadableStoredText::KeepAside(
            _settingsStoreKey, XmlSerializer::SerializeToXml(defaults), QString::fromUtf8(error.what()));
        if (outcome)
            outcome->keptAsideKey = keptKey;
        return defaults;
    }
}

StoreSaveResult Settings::Save(const Settings& settings) {
    Store::SetString(_settingsStoreKey, XmlSerializer::SerializeToXml(settings));
    return Store::Save();
}

}  // namespace Zelvat
