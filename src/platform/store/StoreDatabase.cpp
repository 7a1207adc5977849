#include "platform/store/StoreDatabase.h"

#include <QFileInfo>
#include <QSqlQuery>
#include <QVariant>

#include "platform/log/Debug.h"
#include "platform/store/DamagedStoreFile.h"
#include "platform/store/LegacyIniStore.h"
#include "platform/store/StoreConnection.h"

using namespace Qt::Literals::StringLiterals;

namespace Zelvat {

namespace {
// SQLite's primary result codes, as Qt's driver reports them.
enum SqliteCode {
    SqliteError = 1,
    SqlitePermission = 3,
    SqliteBusy = 5,
    SqliteLocked = 6,
    SqliteReadOnly = 8,
    SqliteInputOutput = 10,
    SqliteCorrupt = 11,
    SqliteFull = 13,
    SqliteCannotOpen = 14,
    SqliteNotADatabase = 26,
};

constexpr int SchemaVersion = 1;

StoreFailure FailureOf(const QSqlError& error) {
    switch (StoreConnection::PrimaryCode(error)) {
        case SqliteFull:
            return StoreFailure::DiskFull;
        case SqliteReadOnly:
        case SqlitePermission:
        case SqliteCannotOpen:
            return StoreFailure::ReadOnly;
        case SqliteInputOutput:
        case SqliteCorrupt:
        case SqliteNotADatabase:
            return StoreFailure::DiskError;
        case SqliteBusy:
        case SqliteLocked:
            return StoreFailure::Busy;
        default:
            return StoreFailure::Other;
    }
}

StoreSaveResult Failed(const QSqlError& error) {
    return {FailureOf(error), error.text()};
}

// What reading a file with our header found: SQLite calls it corrupt, or our table is not there.
bool IsDamage(const QSqlError& error) {
    const int code = StoreConnection::PrimaryCode(error);
    return code == SqliteCorrupt || code == SqliteNotADatabase || code == SqliteError;
}

QSqlError DamageFound(const QString& what) {
    return QSqlError(what, what, QSqlError::StatementError, QString::number(SqliteCorrupt));
}

// Made in every transaction, so that a store file removed while the app runs comes back as one of ours.
std::optional<QSqlError> PrepareSchema(QSqlQuery& query) {
    for (const QString& statement :
         {u"CREATE TABLE IF NOT EXISTS zelvat_store (key TEXT PRIMARY KEY NOT NULL, value TEXT NOT NULL)"_s,
          u"PRAGMA application_id=%1"_s.arg(StoreDatabase::ApplicationId),
          u"PRAGMA user_version=%1"_s.arg(SchemaVersion)}) {
        if (!query.exec(statement))
            return query.lastError();
    }
    return std::nullopt;
}

std::optional<QSqlError> WriteValues(QSqlQuery& query, const StoreValues& changes) {
    if (std::optional<QSqlError> error = PrepareSchema(query))
        return error;
    if (!query.prepare(u"INSERT INTO zelvat_store (key, value) VALUES (?, ?) "
                       u"ON CONFLICT (key) DO UPDATE SET value = excluded.value"_s))
        return query.lastError();
    for (auto change = changes.cbegin(); change != changes.cend(); ++change) {
        query.bindValue(0, change.key());
        query.bindValue(1, change.value());
        if (!query.exec())
            return query.lastError();
    }
    return std::nullopt;
}

std::optional<QSqlError> ReadValues(const QString& path, StoreValues& values) {
    const StoreConnection connection(path);
    if (!connection.IsOpen())
        return connection.OpenError();
    QSqlQuery query(connection.Database());
    if (!query.exec(u"PRAGMA quick_check"_s))
        return query.lastError();
    if (!query.next() || query.value(0).toString() != u"ok"_s)
        return DamageFound(u"The database check found damage: "_s + query.value(0).toString());
    if (!query.exec(u"SELECT key, value FROM zelvat_store"_s))
        return query.lastError();
    while (query.next())
        values.insert(query.value(0).toString(), query.value(1).toString());
    if (query.lastError().isValid())
        return query.lastError();
    return std::nullopt;
}

StoreDatabase::Opened CannotOpen(const QString& path, const QString& detail, StoreValues values = {}) {
    Debug::LogError(u"Could not open the store file "_s + path + u": "_s + detail);
    return {std::move(values), StoreOpeningProblem{StoreOpeningProblem::Kind::CannotOpen, path, detail}};
}

StoreDatabase::Opened CreateNew(const QString& path, StoreValues values) {
    const StoreSaveResult created = StoreDatabase::Write(path, values);
    if (!created.Succeeded())
        return CannotOpen(path, created.detail, std::move(values));
    return {std::move(values), std::nullopt};
}

// The new, empty store is made at once: a missing file at the next start would import the INI file again.
StoreDatabase::Opened ReplaceDamaged(const QString& path, const QString& reason) {
    Debug::LogError(u"The store file "_s + path + u" is damaged or not ours: "_s + reason);
    const std::optional<QString> aside = DamagedStoreFile::MoveAside(path);
    if (!aside)
        return CannotOpen(path, reason);
    StoreDatabase::Opened opened = CreateNew(path, {});
    opened.problem = StoreOpeningProblem{StoreOpeningProblem::Kind::DamagedFileMovedAside, *aside, reason};
    return opened;
}
}  // namespace

StoreDatabase::Opened StoreDatabase::Open(const QString& path, const QString& legacyIniPath) {
    const QFileInfo file(path);
    // An empty file is what a process killed while making the store leaves; nothing was in it.
    if (!file.exists() || (file.isFile() && file.size() == 0))
        return CreateNew(path, LegacyIniStore::Read(legacyIniPath));
    switch (DamagedStoreFile::ReadHeader(path, ApplicationId)) {
        case DamagedStoreFile::Header::Unreadable:
            return CannotOpen(path, u"The file cannot be read"_s);
        case DamagedStoreFile::Header::NotOurs:
            return ReplaceDamaged(path, u"The file is not a store of ours"_s);
        case DamagedStoreFile::Header::Ours:
            break;
    }
    StoreValues values;
    if (const std::optional<QSqlError> error = ReadValues(path, values))
        return IsDamage(*error) ? ReplaceDamaged(path, error->text()) : CannotOpen(path, error->text());
    return {std::move(values), std::nullopt};
}

StoreSaveResult StoreDatabase::Write(const QString& path, const StoreValues& changes) {
    const StoreConnection connection(path);
    if (!connection.IsOpen())
        return Failed(connection.OpenError());
    QSqlQuery query(connection.Database());
    if (!query.exec(u"BEGIN IMMEDIATE"_s))
        return Failed(query.lastError());
    std::optional<QSqlError> error = WriteValues(query, changes);
    if (!error && !query.exec(u"COMMIT"_s))
        error = query.lastError();
    if (!error)
        return {};
    // A failed statement or commit may have ended the transaction already; rolling back is then a no-op.
    QSqlQuery rollback(connection.Database());
    rollback.exec(u"ROLLBACK"_s);
    return Failed(*error);
}

}  // namespace Zelvat
