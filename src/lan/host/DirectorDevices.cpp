/*
 * Keeps the paired devices as one JSON text under a single store key, with a hash in place of each
 * device's key. Nothing is cached: Find, Add and Remove start from All, which parses the stored
 * text anew, and the two that change the list write it back whole before saving. The single
 * instance exists to emit the signals, and DirectorChannel uses removed to end open connections.
 */
#include "lan/host/DirectorDevices.h"

#include <QCryptographicHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QUuid>

#include "model/UnreadableStoredText.h"
#include "platform/log/Debug.h"
#include "platform/store/Store.h"

using namespace Qt::Literals::StringLiterals;

namespace Zelvat {

namespace {
QJsonObject ToJson(const DirectorDevices::Device& device) {
    return {{u"id"_s, device.id},
            {u"name"_s, device.name},
            {u"paired"_s, device.paired.toUTC().toString(Qt::ISODate)},
            {u"keyHash"_s, QString::fromLatin1(device.keyHash)}};
}

std::optional<DirectorDevices::Device> FromJson(const QJsonValue& value) {
    const QJsonObject object = value.toObject();
    DirectorDevices::Device device{object.value(u"id"_s).toString(), object.value(u"name"_s).toString(),
                                   QDateTime::fromString(object.value(u"paired"_s).toString(), Qt::ISODate),
                                   object.value(u"keyHash"_s).toString().toLatin1()};
    // A SHA-256 hash is 32 bytes, so 64 hex digits; an entry with another length could never match
    // a key. An unreadable pairing date does not rule an entry out.
    if (device.id.isEmpty() || device.keyHash.size() != 64)
        return std::nullopt;
    return device;
}

QString EmptyList() {
    return QString::fromUtf8(
        QJsonDocument(QJsonObject{{u"version"_s, DirectorDevices::Version}, {u"devices"_s, QJsonArray()}})
            .toJson(QJsonDocument::Compact));
}
}  // namespace

DirectorDevices* DirectorDevices::Instance() {
    static DirectorDevices instance;
    return &instance;
}

QList<DirectorDevices::Device> DirectorDevices::All() {
    if (!Store::HasKey(StoreKey))
        return {};
    const QJsonDocument document = QJsonDocument::fromJson(Store::GetString(StoreKey).toUtf8());
    const QJsonObject root = document.object();
    // A missing or non-numeric version reads as 0 and is treated like a wrong one.
    if (!document.isObject() || root.value(u"version"_s).toInt() != Version ||
        !root.value(u"devices"_s).isArray()) {
        // Unreadable: kept aside, and no device is trusted until paired again.
        UnreadableStoredText::KeepAside(StoreKey, EmptyList(), u"not a list of paired devices"_s);
        return {};
    }
    QList<Device> devices;
    for (const QJsonValue& value : root.value(u"devices"_s).toArray()) {
        // One bad entry costs only itself, but it is gone from the store after the next Write,
        // which saves just what was read.
        if (std::optional<Device> device = FromJson(value))
            devices.append(*device);
    }
    return devices;
}

std::optional<DirectorDevices::Device> DirectorDevices::Find(const QString& id) {
    for (const Device& device : All()) {
        if (device.id == id)
            return device;
    }
    return std::nullopt;
}

std::optional<DirectorDevices::Device> DirectorDevices::Add(const QString& name, const QByteArray& key) {
    QList<Device> devices = All();
    // The caller learns the new id from the returned device; the key itself goes no further than
    // its hash.
    const Device device{QUuid::createUuid().toString(QUuid::WithoutBraces), name,
                        QDateTime::currentDateTimeUtc(), HashOf(key)};
    devices.append(device);
    Write(devices);
    const StoreSaveResult saved = Store::Save();
    if (!saved.Succeeded()) {
        Debug::LogError(u"The paired device could not be saved"_s);
        return std::nullopt;
    }
    emit Instance()->changed();
    return device;
}

StoreSaveResult DirectorDevices::Remove(const QString& id) {
    QList<Device> devices = All();
    // An unknown id removes nothing, yet the list is still written and both signals are emitted.
    devices.removeIf([&id](const Device& device) { return device.id == id; });
    // Written before the signals, so a listener that looks the device up no longer finds it.
    Write(devices);
    // Cut off before the save: a device removed stays out even when the disk fails.
    emit Instance()->removed(id);
    emit Instance()->changed();
    return Store::Save();
}

// Replaces the whole list in the store; saving is left to the caller, which has to deal with a
// failure.
void DirectorDevices::Write(const QList<Device>& devices) {
    QJsonArray list;
    for (const Device& device : devices)
        list.append(ToJson(device));
    Store::SetString(
        StoreKey, QString::fromUtf8(QJsonDocument(QJsonObject{{u"version"_s, Version}, {u"devices"_s, list}})
                                        .toJson(QJsonDocument::Compact)));
}

// Gives lower-case hex, the form in which FromJson reads the stored hash back; another form would
// make KeyMatches fail for every device already paired.
QByteArray DirectorDevices::HashOf(const QByteArray& key) {
    return QCryptographicHash::hash(key, QCryptographicHash::Sha256).toHex();
}

bool DirectorDevices::KeyMatches(const Device& device, const QByteArray& key) {
    const QByteArray hash = HashOf(key);
    if (hash.size() != device.keyHash.size())
        return false;
    // Collects the differences of all characters instead of stopping at the first, so the time
    // does not show how far the hashes agree.
    unsigned difference = 0;
    for (qsizetype index = 0; index < hash.size(); ++index)
        difference |= static_cast<unsigned>(hash.at(index) ^ device.keyHash.at(index));
    return difference == 0;
}

}  // namespace Zelvat
