/*
 * Remembers the ids of played tournaments as a small JSON list in the store. Each call reads the
 * list from the store again, so no copy here can grow stale, and Mark and Forget write only when
 * they have something to change. Mark also drops ids that the local tournament list no longer
 * holds.
 */
#include "model/StartedTournaments.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QStringList>

#include "model/LocalTournamentManager.h"
#include "model/UnreadableStoredText.h"
#include "platform/store/Store.h"

using namespace Qt::Literals::StringLiterals;

namespace Zelvat {

namespace {
constexpr int Version = 1;

QString Written(const QStringList& ids) {
    const QJsonObject document{{u"version"_s, Version}, {u"ids"_s, QJsonArray::fromStringList(ids)}};
    return QString::fromUtf8(QJsonDocument(document).toJson(QJsonDocument::Compact));
}

// The ids stored; a value that cannot be read is kept aside and replaced by an empty list.
QStringList Read() {
    if (!Store::HasKey(StartedTournaments::StoreKey))
        return {};
    QJsonParseError error{};
    const QJsonDocument document =
        QJsonDocument::fromJson(Store::GetString(StartedTournaments::StoreKey).toUtf8(), &error);
    const QJsonValue ids = document.object().value(u"ids"_s);
    // The version must be a number, but its value is not compared. After a parse error the
    // document is empty, so looking up its members is harmless.
    if (error.error != QJsonParseError::NoError || !document.object().value(u"version"_s).isDouble() ||
        !ids.isArray()) {
        UnreadableStoredText::KeepAside(
            StartedTournaments::StoreKey, Written({}),
            error.error != QJsonParseError::NoError ? error.errorString() : u"no version or ids"_s);
        return {};
    }
    QStringList read;
    for (const QJsonValue& id : ids.toArray()) {
        // Entries that are not strings are passed over, and are gone once the list is next
        // written.
        if (id.isString())
            read.append(id.toString());
    }
    return read;
}
}  // namespace

bool StartedTournaments::Has(const QString& id) {
    return Read().contains(id);
}

// The marks of tournaments deleted since go as a new one is written, so that the list holds only the
// device's own tournaments.
void StartedTournaments::Mark(const QString& id) {
    QStringList ids = Read();
    // An id already marked ends the call here, without clearing out old marks or writing.
    if (ids.contains(id))
        return;
    // Only the local list can tell which tournaments are gone; when the instance is not a local
    // manager, the old marks all stay.
    if (const auto* local = dynamic_cast<const LocalTournamentManager*>(TournamentManager::Instance())) {
        QStringList kept;
        // With A and B marked and the device holding B and C, marking C keeps B and writes B, C.
        // The kept marks take the order of the tournament list.
        for (qint32 index = 0; index < local->NbTournaments(); ++index) {
            const std::optional<QString>& stored = local->GetTournament(index)->Id;
            if (stored && ids.contains(*stored))
                kept.append(*stored);
        }
        ids = kept;
    }
    // Added without looking for it in the tournament list, so an id not listed there is marked
    // too.
    ids.append(id);
    Store::SetString(StoreKey, Written(ids));
}

void StartedTournaments::Forget(const QString& id) {
    QStringList ids = Read();
    if (ids.removeAll(id) > 0)
        Store::SetString(StoreKey, Written(ids));
}

}  // namespace Zelvat
