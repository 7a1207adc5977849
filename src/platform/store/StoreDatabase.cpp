#include "platform/store/StoreDatabase.h"

#include <QFileInfo>
#include <QSqlQuery>
#include <QVariant>

#include "platform/log/Debug.h"
#include "platform/store/DamagedStoreFile.h"
#include "platform/store/LegacyIniStore.h"
#include "platform/store/StoreConnection.h"
#include "platform/store/StoreJournal.h"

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

std::optional<QSqlError> ReadValues(const QString& path, StoreValues& values, StoreEncodedValues& large) {
    const StoreConnection connection(path);
    if (!connection.IsOpen())
        return connection.OpenError();
    QSqlQuery query(connection.Database());
    // The full check: the quick one passes a table row that its index no longer finds, and a save through
    // that index writes a second row and leaves the first one unread.
    if (!query.exec(u"PRAGMA integrity_check(1)"_s))
        return query.lastError();
    if (!query.next() || query.value(0).toString() != u"ok"_s)
        return DamageFound(u"The database check found damage: "_s + query.value(0).toString());
    // The values as the UTF-8 they are stored in: decoded by Qt, a long list comes in half the time.
    if (!query.exec(u"SELECT key, CAST(value AS BLOB) FROM zelvat_store"_s))
        return query.lastError();
    while (query.next()) {
        QByteArray value = query.value(1).toByteArray();
        if (value.size() > StoreDatabase::LargeValueBytes)
            large.insert(query.value(0).toString(), std::move(value));
        else
            values.insert(query.value(0).toString(), QString::fromUtf8(value));
    }
    if (query.lastError().isValid())
        return query.lastError();
    return std::nullopt;
}

// The key its index holds for each row: a damaged byte in a row's key leaves the key the row had there.
QHash<qint64, QString> IndexKeys(const QSqlDatabase& database) {
    QHash<qint64, QString> keys;
    QSqlQuery query(database);
    if (!query.exec(u"SELECT rowid, key FROM zelvat_store INDEXED BY sqlite_autoindex_zelvat_store_1"_s))
        return keys;
    while (query.next()) {
        if (query.value(1).typeId() == QMetaType::QString)
            keys.insert(query.value(0).toLongLong(), query.value(1).toString());
    }
    return keys;
}

StoreOpeningProblem ProblemOf(StoreOpeningProblem::Kind kind, const QString& path, const QString& detail) {
    StoreOpeningProblem problem;
    problem.kind = kind;
    problem.path = path;
    problem.detail = detail;
    return problem;
}

// Every row of our table that SQLite can still read, found through the table itself, never its index: from
// the first row on, and from the last row back, so that one damaged page in the middle costs only its own
// rows. A row whose key differs from the one its index holds is recovered under both. The file is opened
// read-only and is not written.
StoreValues Recover(const QString& path) {
    StoreValues recovered;
    const StoreConnection connection(path, StoreConnection::Mode::ReadOnly);
    if (!connection.IsOpen())
        return recovered;
    const QHash<qint64, QString> indexKeys = IndexKeys(connection.Database());
    const auto keep = [&recovered](const QString& key, const QString& value) {
        if (!recovered.contains(key))
            recovered.insert(key, value);
    };
    for (const QString& order : {u"ASC"_s, u"DESC"_s}) {
        QSqlQuery query(connection.Database());
        if (!query.exec(u"SELECT rowid, key, value FROM zelvat_store NOT INDEXED ORDER BY rowid "_s + order))
            continue;
        while (query.next()) {
            const QVariant key = query.value(1);
            const QVariant value = query.value(2);
            if (value.typeId() != QMetaType::QString)
                continue;
            if (key.typeId() == QMetaType::QString)
                keep(key.toString(), value.toString());
            const auto indexKey = indexKeys.constFind(query.value(0).toLongLong());
            if (indexKey != indexKeys.cend())
                keep(*indexKey, value.toString());
        }
    }
    return recovered;
}

StoreDatabase::Opened CannotOpen(const QString& path, const QString& detail, StoreValues values = {}) {
    Debug::LogError(u"Could not open the store file "_s + path + u": "_s + detail);
    return {std::move(values), ProblemOf(StoreOpeningProblem::Kind::CannotOpen, path, detail), {}};
}

StoreDatabase::Opened CreateNew(const QString& path, StoreValues values) {
    const StoreSaveResult created = StoreDatabase::Write(path, values);
    if (!created.Succeeded())
        return CannotOpen(path, created.detail, std::move(values));
    return {std::move(values), std::nullopt, {}};
}

// The new, empty store is made at once: a missing file at the next start would import the INI file again.
// What could be recovered from the damaged file goes into the new one, which is written before anything
// else may be.
StoreDatabase::Opened ReplaceDamaged(const QString& path, const QString& reason, StoreValues recovered = {}) {
    Debug::LogError(u"The store file "_s + path + u" is damaged or not ours: "_s + reason);
    const std::optional<QString> aside = DamagedStoreFile::MoveAside(path);
    if (!aside)
        return CannotOpen(path, reason);
    const qsizetype recoveredCount = recovered.size();
    if (recoveredCount > 0)
        Debug::LogError(u"Recovered "_s + QString::number(recoveredCount) + u" values from "_s + *aside);
    StoreDatabase::Opened opened = CreateNew(path, std::move(recovered));
    if (opened.problem)
        return opened;
    opened.problem = ProblemOf(StoreOpeningProblem::Kind::DamagedFileMovedAside, *aside, reason);
    opened.problem->recovered = recoveredCount;
    return opened;
}
}  // namespace

// Opens the file as it is, with no journal to judge any more.
StoreDatabase::Opened OpenJudged(const QString& path, const QString& legacyIniPath) {
    const QFileInfo file(path);
    // An empty file is what a process killed while making the store leaves; nothing was in it.
    if (!file.exists() || (file.isFile() && file.size() == 0))
        return CreateNew(path, LegacyIniStore::Read(legacyIniPath));
    switch (DamagedStoreFile::ReadHeader(path, StoreDatabase::ApplicationId)) {
        case DamagedStoreFile::Header::Unreadable:
            return CannotOpen(path, u"The file cannot be read"_s);
        case DamagedStoreFile::Header::NotOurs:
            return ReplaceDamaged(path, u"The file is not a store of ours"_s);
        case DamagedStoreFile::Header::Ours:
            break;
    }
    StoreValues values;
    StoreEncodedValues large;
    if (const std::optional<QSqlError> error = ReadValues(path, values, large)) {
        if (FailureOf(*error) == StoreFailure::Busy) {
            Debug::LogWarning(u"The store file "_s + path + u" is locked by another program: "_s +
                              error->text());
            return {{}, ProblemOf(StoreOpeningProblem::Kind::Locked, path, error->text()), {}};
        }
        return IsDamage(*error) ? ReplaceDamaged(path, error->text(), Recover(path))
                                : CannotOpen(path, error->text());
    }
    return {std::move(values), std::nullopt, std::move(large)};
}

// SQLite plays a journal back as it opens the file, and deletes it: a journal that belongs is copied aside
// with the file first, and one that does not is moved aside and never played.
StoreDatabase::Opened StoreDatabase::Open(const QString& path, const QString& legacyIniPath) {
    std::optional<QString> copy;
    std::optional<QString> movedJournal;
    switch (StoreJournal::Judge(path, ApplicationId)) {
        case StoreJournal::Verdict::None:
        case StoreJournal::Verdict::InUse:
            break;
        case StoreJournal::Verdict::Belongs:
            copy = DamagedStoreFile::CopyAsideWithJournal(path);
            if (!copy)
                return CannotOpen(path, u"The journal of a cut save could not be copied aside"_s);
            break;
        case StoreJournal::Verdict::Foreign:
            movedJournal = DamagedStoreFile::MoveJournalAside(path);
            if (!movedJournal)
                return CannotOpen(path, u"A journal that does not belong to the file could not be moved"_s);
            break;
    }
    Opened opened = OpenJudged(path, legacyIniPath);
    if (copy) {
        if (!opened.problem || opened.problem->kind == StoreOpeningProblem::Kind::Locked)
            DamagedStoreFile::RemoveCopy(*copy);
        else if (opened.problem->kind == StoreOpeningProblem::Kind::DamagedFileMovedAside)
            // The file as it was found, before the playback.
            opened.problem->path = *copy;
    }
    if (movedJournal) {
        if (opened.problem)
            opened.problem->movedJournal = *movedJournal;
        else
            opened.problem = ProblemOf(StoreOpeningProblem::Kind::JournalMovedAside, *movedJournal,
                                       u"The journal does not belong to the file"_s);
    }
    return opened;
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
