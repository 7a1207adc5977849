/*
 * Keeps a list of player names as JSON text under one store key. Names turns that text back into a
 * list, and both Search and Add start from it, so each call parses the stored text again. Add then
 * writes the whole list back.
 */
#include "players/PlayerBook.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include "model/UnreadableStoredText.h"
#include "platform/store/Store.h"
#include "players/TournamentPlayers.h"

using namespace Qt::Literals::StringLiterals;

namespace Zelvat {

namespace {
constexpr int Version = 1;

QString Written(const QStringList& names) {
    const QJsonObject document{{u"version"_s, Version}, {u"names"_s, QJsonArray::fromStringList(names)}};
    return QString::fromUtf8(QJsonDocument(document).toJson(QJsonDocument::Compact));
}
}  // namespace

QStringList PlayerBook::Names() {
    if (!Store::HasKey(StoreKey))
        return {};
    QJsonParseError error{};
    const QJsonDocument document = QJsonDocument::fromJson(Store::GetString(StoreKey).toUtf8(), &error);
    const QJsonValue names = document.object().value(u"names"_s);
    if (error.error != QJsonParseError::NoError || !document.object().value(u"version"_s).isDouble() ||
        !names.isArray()) {
        // Text without a numeric version and a names array is handed over with an empty book as
        // its replacement, and the caller gets no names.
        UnreadableStoredText::KeepAside(
            StoreKey, Written({}),
            error.error != QJsonParseError::NoError ? error.errorString() : u"no version or names"_s);
        return {};
    }
    QStringList read;
    for (const QJsonValue& name : names.toArray()) {
        const QString cleaned = TournamentPlayers::CleanName(name.toString());
        // An entry that is not a string, cleans to nothing or is too long is skipped alone; the
        // others stay.
        if (name.isString() && !cleaned.isEmpty() && cleaned.size() <= TournamentPlayers::MaxNameLength &&
            read.size() < MaxNames)
            read.append(cleaned);
    }
    return read;
}

QStringList PlayerBook::Search(const QString& typed, qsizetype limit) {
    const QString wanted = TournamentPlayers::CleanName(typed);
    QStringList starting;
    QStringList holding;
    for (const QString& name : Names()) {
        // Every name starts with an empty text, so an empty search puts them all here in book
        // order.
        if (name.startsWith(wanted, Qt::CaseInsensitive))
            starting.append(name);
        else if (name.contains(wanted, Qt::CaseInsensitive))
            holding.append(name);
    }
    return (starting + holding).mid(0, limit);
}

void PlayerBook::Add(const QString& name) {
    const QString cleaned = TournamentPlayers::CleanName(name);
    if (cleaned.isEmpty() || cleaned.size() > TournamentPlayers::MaxNameLength)
        return;
    QStringList names = Names();
    // Removed before the prepend: with Bob, Anna stored, adding anna gives anna, Bob, so the
    // newest spelling wins.
    names.removeIf(
        [&cleaned](const QString& known) { return known.compare(cleaned, Qt::CaseInsensitive) == 0; });
    names.prepend(cleaned);
    // Adding a new name to a full book of 5000 drops the last, oldest one.
    Store::SetString(StoreKey, Written(names.mid(0, MaxNames)));
}

}  // namespace Zelvat
