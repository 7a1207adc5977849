#include "platform/Store.h"

#include <QSettings>
#include <memory>

#include "platform/DataFolder.h"
#include "platform/Debug.h"

using namespace Qt::Literals::StringLiterals;

namespace Zelvat {

namespace {
std::unique_ptr<QSettings>& Backing() {
    static std::unique_ptr<QSettings> settings;
    return settings;
}

QSettings& Settings() {
    auto& settings = Backing();
    if (!settings)
        settings = std::make_unique<QSettings>(DataFolder::StoreFile(), QSettings::IniFormat);
    return *settings;
}
}  // namespace

bool Store::HasKey(const QString& key) {
    return Settings().contains(key);
}

QString Store::GetString(const QString& key, const QString& defaultValue) {
    return Settings().value(key, defaultValue).toString();
}

void Store::SetString(const QString& key, const QString& value) {
    Settings().setValue(key, value);
}

bool Store::Save() {
    QSettings& settings = Settings();
    settings.sync();
    if (settings.status() == QSettings::NoError)
        return true;
    Debug::LogError(u"Could not write the store file "_s + settings.fileName());
    return false;
}

void Store::Reload() {
    Backing().reset();
}

}  // namespace Zelvat
