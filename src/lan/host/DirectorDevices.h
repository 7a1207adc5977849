#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QObject>
#include <QString>
#include <optional>

#include "platform/store/StoreSaveResult.h"

namespace Zelvat {

// The phones paired as the director's remote, kept in the store under their own key as JSON: for each,
// an id, a name, the time of pairing and the SHA-256 hash of its key, never the key itself.
class DirectorDevices : public QObject {
    Q_OBJECT
public:
    static inline const QString StoreKey = QStringLiteral("zelvat_x_directors");
    static constexpr int Version = 1;

    struct Device {
        QString id;
        QString name;
        QDateTime paired;
        // Lower-case hex of SHA-256 of the key.
        QByteArray keyHash;
    };

    // The one instance, whose signal tells of removals.
    static DirectorDevices* Instance();

    static QList<Device> All();
    static std::optional<Device> Find(const QString& id);
    // A new device with a fresh id and the hash of key; stored and saved at once.
    static std::optional<Device> Add(const QString& name, const QByteArray& key);
    // Forgets the device and tells it at once (removed), so that its sessions are cut off.
    static StoreSaveResult Remove(const QString& id);

    static QByteArray HashOf(const QByteArray& key);
    // True when key is the device's own, compared in constant time.
    static bool KeyMatches(const Device& device, const QByteArray& key);

signals:
    void removed(const QString& id);
    void changed();

private:
    static void Write(const QList<Device>& devices);
};

}  // namespace Zelvat
