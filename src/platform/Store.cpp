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

// A QSettings keeps the first error it met for good, so that one unreadable line in the file, or one
// failed write, would report every later save as failed. A fresh object over the same file shares the
// values read and the changes not yet written, and starts without an error.
void Renew() {
    auto& settings = Backing();
    auto fresh = std::make_unique<QSettings>(settings->fileName(), QSettings::IniFormat);
    settings = std::move(fresh);
}

QSettings& Settings() {
    auto& settings = Backing();
    if (!settings) {
        settings = std::make_unique<QSettings>(DataFolder::StoreFile(), QSettings::IniFormat);
        if (settings->status() == QSettings::FormatError) {
            Debug::LogWarning(u"Parts of the store file could not be read: "_s + settings->fileName());
            Renew();
        }
    }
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
    Renew();
    return false;
}

void Store::Reload() {
    Backing().reset();
}

}  // namespace Zelvat
