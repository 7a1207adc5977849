/*
 * Keeps the pinned address in the store as a small versioned JSON record and applies it to a
 * ranked list. Save writes what ToJson makes, and Load reads it back through FromJson, treating a
 * missing key and an unreadable record alike as no pin. First uses the pin only to reorder, so a
 * pinned address that the host no longer has is never added to the list.
 */
#include "lan/host/PinnedJoinAddress.h"

#include <QJsonDocument>
#include <QJsonObject>

#include "model/UnreadableStoredText.h"
#include "platform/store/Store.h"

using namespace Qt::Literals::StringLiterals;

namespace Zelvat {

namespace {
const QString VersionMember = u"version"_s;
const QString AddressMember = u"address"_s;
}  // namespace

QString PinnedJoinAddress::ToJson(const std::optional<IpAddress>& address) {
    QJsonObject object{{VersionMember, Version}};
    if (address.has_value())
        object.insert(AddressMember, address->ToString());
    return QString::fromUtf8(QJsonDocument(object).toJson(QJsonDocument::Compact));
}

// The outer optional tells whether the text was readable, the inner one whether it pins an
// address. The problem pointer is written without a check, so it must not be null.
std::optional<std::optional<IpAddress>> PinnedJoinAddress::FromJson(const QString& text, QString* problem) {
    QJsonParseError error{};
    const QJsonDocument document = QJsonDocument::fromJson(text.toUtf8(), &error);
    if (error.error != QJsonParseError::NoError || !document.isObject()) {
        *problem = error.error != QJsonParseError::NoError ? error.errorString() : u"not a JSON object"_s;
        return std::nullopt;
    }
    const QJsonObject object = document.object();
    // A missing or non-numeric version reads as -1 and is refused like any other wrong version.
    if (object.value(VersionMember).toInteger(-1) != Version) {
        *problem = u"not version "_s + QString::number(Version);
        return std::nullopt;
    }
    const QJsonValue address = object.value(AddressMember);
    // Only an absent member means no pin; a JSON null is not undefined and is refused below as not
    // an address.
    if (address.isUndefined())
        return std::optional<IpAddress>();
    std::optional<IpAddress> parsed =
        address.isString() ? IpAddress::FromText(address.toString()) : std::nullopt;
    if (!parsed.has_value()) {
        *problem = u"the member \"address\" is not an IPv4 address"_s;
        return std::nullopt;
    }
    return std::optional<std::optional<IpAddress>>(parsed);
}

std::optional<IpAddress> PinnedJoinAddress::Load(QString* keptAsideKey) {
    if (!Store::HasKey(StoreKey))
        return std::nullopt;
    QString problem;
    // This tests the outer optional, so a valid record without an address returns here and is not
    // kept aside.
    if (const auto stored = FromJson(Store::GetString(StoreKey), &problem))
        return *stored;
    const QString kept = UnreadableStoredText::KeepAside(StoreKey, ToJson(std::nullopt), problem);
    if (keptAsideKey != nullptr)
        *keptAsideKey = kept;
    return std::nullopt;
}

StoreSaveResult PinnedJoinAddress::Save(const std::optional<IpAddress>& address) {
    Store::SetString(StoreKey, ToJson(address));
    return Store::Save();
}

QList<IpAddress> PinnedJoinAddress::First(QList<IpAddress> candidates,
                                          const std::optional<IpAddress>& pinned) {
    if (pinned.has_value()) {
        // Index -1 means not found and 0 already first, so neither moves anything; pinning C in A,
        // B, C gives C, A, B.
        if (const qsizetype at = candidates.indexOf(*pinned); at > 0)
            candidates.move(at, 0);
    }
    return candidates;
}

}  // namespace Zelvat
