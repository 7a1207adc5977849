/*
 * Turns the voice settings into a compact JSON record and back, and keeps that record as one
 * string in the store. Loading parses into a copy of the defaults; when parsing fails, the problem
 * text travels on to KeepAside and a fresh default record takes the place of the old one. Saving
 * replaces the record and writes the store in the same call.
 */
#include "model/VoiceSettings.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <algorithm>

#include "model/UnreadableStoredText.h"
#include "platform/device/Device.h"
#include "platform/store/Store.h"

using namespace Qt::Literals::StringLiterals;

namespace Zelvat {

namespace {
const QString VersionMember = u"version"_s;
const QString OnMember = u"on"_s;
const QString VolumeMember = u"volume"_s;
const QString SayBlindsMember = u"sayBlinds"_s;

// A member that is absent keeps its default; one of another type makes the record unreadable.
bool ReadMember(const QJsonObject& object, const QString& name, QJsonValue::Type type, QJsonValue* value,
                QString* problem) {
    // An absent name gives Undefined, while a stored null has a type of its own and so fails the
    // type check below.
    const QJsonValue found = object.value(name);
    if (found.isUndefined())
        return true;
    if (found.type() != type) {
        *problem = u"the member \""_s + name + u"\" is not of its type"_s;
        return false;
    }
    *value = found;
    return true;
}
}  // namespace

VoiceSettings VoiceSettings::Defaults() {
    VoiceSettings defaults;
    defaults.on = !Device::IsPhoneOrTablet();
    return defaults;
}

QString VoiceSettings::ToJson() const {
    // The volume survives the widening: 0.8F is written as about 0.80000001 and narrows back to
    // the same float.
    const QJsonObject object{{VersionMember, Version},
                             {OnMember, on},
                             {VolumeMember, static_cast<double>(volume)},
                             {SayBlindsMember, sayBlinds}};
    return QString::fromUtf8(QJsonDocument(object).toJson(QJsonDocument::Compact));
}

std::optional<VoiceSettings> VoiceSettings::FromJson(const QString& text, QString* problem) {
    QJsonParseError error{};
    const QJsonDocument document = QJsonDocument::fromJson(text.toUtf8(), &error);
    // A well-formed array parses without an error, so being an object is checked separately and
    // needs its own message.
    if (error.error != QJsonParseError::NoError || !document.isObject()) {
        *problem = error.error != QJsonParseError::NoError ? error.errorString() : u"not a JSON object"_s;
        return std::nullopt;
    }
    const QJsonObject object = document.object();
    // A version that is absent, not a number or not whole yields -1 here and is refused like a
    // wrong one.
    if (object.value(VersionMember).toInteger(-1) != Version) {
        *problem = u"not version "_s + QString::number(Version);
        return std::nullopt;
    }
    // Starting from Defaults() gives a record without "on" the default of this device, not the
    // plain initializer.
    VoiceSettings settings = Defaults();
    QJsonValue on(settings.on);
    QJsonValue volume(static_cast<double>(settings.volume));
    QJsonValue sayBlinds(settings.sayBlinds);
    if (!ReadMember(object, OnMember, QJsonValue::Bool, &on, problem) ||
        !ReadMember(object, VolumeMember, QJsonValue::Double, &volume, problem) ||
        !ReadMember(object, SayBlindsMember, QJsonValue::Bool, &sayBlinds, problem))
        return std::nullopt;
    settings.on = on.toBool();
    // A volume out of range is pulled in, not refused: 1.7 loads as 1 and -0.2 as 0.
    settings.volume = static_cast<float>(std::clamp(volume.toDouble(), 0.0, 1.0));
    settings.sayBlinds = sayBlinds.toBool();
    return settings;
}

VoiceSettings VoiceSettings::Load(StoreLoadOutcome* outcome) {
    // Cleared first, so an outcome used for an earlier load does not keep its old key.
    if (outcome)
        *outcome = {};
    if (!Store::HasKey(StoreKey))
        return Defaults();
    QString problem;
    if (std::optional<VoiceSettings> stored = FromJson(Store::GetString(StoreKey), &problem))
        return *stored;
    const VoiceSettings defaults = Defaults();
    const QString keptKey = UnreadableStoredText::KeepAside(StoreKey, defaults.ToJson(), problem);
    if (outcome)
        outcome->keptAsideKey = keptKey;
    return defaults;
}

StoreSaveResult VoiceSettings::Save(const VoiceSettings& settings) {
    Store::SetString(StoreKey, settings.ToJson());
    return Store::Save();
}

}  // namespace Zelvat
