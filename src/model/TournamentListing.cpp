#include "model/TournamentListing.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <array>
#include <bit>
#include <cstring>

#include "model/UnreadableStoredText.h"
#include "platform/store/Store.h"

using namespace Qt::Literals::StringLiterals;

namespace Zelvat {

namespace {
constexpr int Version = 1;

// FNV-1a over 64-bit words in four interleaved lanes, the same from one run and one machine to the next,
// and fast over megabytes of text. Each step is a bijection of its lane and the lanes are combined by XOR, so
// any one changed word changes the result. It tells the app's own texts apart; it is no defence against a
// crafted one, which needs the store's file.
QString Check(const QString& text) {
    constexpr quint64 Prime = 0x100000001b3ULL;
    constexpr size_t Lanes = 4;
    std::array<quint64, Lanes> lanes{};
    lanes.fill(0xcbf29ce484222325ULL);
    const auto* bytes = reinterpret_cast<const char*>(text.utf16());
    const size_t size = static_cast<size_t>(text.size()) * sizeof(char16_t);
    size_t at = 0;
    for (; at + Lanes * sizeof(quint64) <= size; at += Lanes * sizeof(quint64)) {
        std::array<quint64, Lanes> words{};
        std::memcpy(words.data(), bytes + at, sizeof(words));
        for (size_t lane = 0; lane < Lanes; ++lane)
            lanes[lane] = (lanes[lane] ^ words[lane]) * Prime;
    }
    for (; at < size; ++at)
        lanes[0] = (lanes[0] ^ static_cast<unsigned char>(bytes[at])) * Prime;
    // Rotated apart, so that equal lanes do not cancel out.
    quint64 check = size;
    for (size_t lane = 0; lane < Lanes; ++lane)
        check ^= std::rotl(lanes[lane], static_cast<int>(lane * 16));
    return QString::number(check, 16);
}

QJsonObject EntryObject(const Tournament& tournament) {
    QJsonObject entry;
    if (tournament.Id)
        entry.insert(u"id"_s, *tournament.Id);
    if (tournament.Name)
        entry.insert(u"name"_s, *tournament.Name);
    return entry;
}

std::optional<QString> OptionalString(const QJsonObject& entry, const QString& member) {
    const QJsonValue value = entry.value(member);
    return value.isString() ? std::optional(value.toString()) : std::nullopt;
}

std::optional<QList<TournamentListing::Entry>> Entries(const QJsonArray& tournaments) {
    QList<TournamentListing::Entry> entries;
    entries.reserve(tournaments.size());
    for (const QJsonValue& value : tournaments) {
        if (!value.isObject())
            return std::nullopt;
        const QJsonObject entry = value.toObject();
        entries.append({OptionalString(entry, u"id"_s), OptionalString(entry, u"name"_s)});
    }
    return entries;
}
}  // namespace

void TournamentListing::Write(const TournamentList& tournaments, const QString& text) {
    QJsonArray entries;
    for (const std::shared_ptr<Tournament>& tournament : tournaments) {
        if (tournament)
            entries.append(EntryObject(*tournament));
    }
    const QJsonObject document{{u"version"_s, Version},
                               {u"length"_s, static_cast<qint64>(text.size())},
                               {u"check"_s, Check(text)},
                               {u"tournaments"_s, entries}};
    Store::SetString(StoreKey, QString::fromUtf8(QJsonDocument(document).toJson(QJsonDocument::Compact)));
}

std::optional<TournamentListing::Listing> TournamentListing::Read() {
    const QString stored = Store::GetString(StoreKey);
    if (stored.isEmpty())
        return std::nullopt;
    QJsonParseError error{};
    const QJsonObject document = QJsonDocument::fromJson(stored.toUtf8(), &error).object();
    const std::optional<QList<Entry>> entries = Entries(document.value(u"tournaments"_s).toArray());
    if (error.error != QJsonParseError::NoError || document.value(u"version"_s).toInt() != Version ||
        !document.value(u"tournaments"_s).isArray() || !entries) {
        UnreadableStoredText::KeepAside(
            StoreKey, QString(),
            error.error != QJsonParseError::NoError ? error.errorString() : u"not a listing"_s);
        return std::nullopt;
    }
    return Listing{*entries, document.value(u"length"_s).toInteger(-1),
                   document.value(u"check"_s).toString()};
}

bool TournamentListing::WrittenFor(const Listing& listing, const QString& text) {
    return listing.length == text.size() && listing.check == Check(text);
}

}  // namespace Zelvat
