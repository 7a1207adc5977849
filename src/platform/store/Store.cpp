#include "platform/store/Store.h"

#include <QFileInfo>
#include <future>
#include <memory>
#include <system_error>
#include <utility>

#include "platform/log/Debug.h"
#include "platform/store/DataFolder.h"
#include "platform/store/StoreDatabase.h"
#include "platform/store/StoreNotifier.h"

using namespace Qt::Literals::StringLiterals;

namespace Zelvat {

namespace {
struct OpenStore {
    QString path;
    StoreValues values;
    // Read from the file and not decoded yet (StoreDatabase::Opened::large): a key is in one of the two.
    StoreEncodedValues large;
    // Set and not yet written.
    StoreValues changed;
    std::optional<StoreOpeningProblem> problem;
    // Set when the file could not be opened: an existing file that could not be read must not be written
    // over, so every save fails with this reason.
    std::optional<QString> unavailable;
    // Set while another program's lock has kept the file from being read: what it holds is not in values,
    // so nothing may be written before it has been read.
    std::optional<QString> locked;
};

std::unique_ptr<OpenStore>& Held() {
    static std::unique_ptr<OpenStore> store;
    return store;
}

// An opening not yet taken: begun on a worker at start-up, or put off until the first use.
struct PendingOpening {
    QString path;
    std::future<StoreDatabase::Opened> opened;
};

std::optional<PendingOpening>& Pending() {
    static std::optional<PendingOpening> pending;
    return pending;
}

PendingOpening Opening(std::launch policy) {
    const QString path = DataFolder::StoreFile();
    const QString legacyPath = DataFolder::LegacyStoreFile();
    return {path, std::async(policy, [path, legacyPath] { return StoreDatabase::Open(path, legacyPath); })};
}

OpenStore& Opened() {
    std::unique_ptr<OpenStore>& store = Held();
    if (!store) {
        std::optional<PendingOpening> pending = std::exchange(Pending(), std::nullopt);
        if (!pending)
            pending = Opening(std::launch::deferred);
        store = std::make_unique<OpenStore>();
        store->path = pending->path;
        StoreDatabase::Opened opened = pending->opened.get();
        store->values = std::move(opened.values);
        store->large = std::move(opened.large);
        store->problem = std::move(opened.problem);
        if (store->problem && store->problem->kind == StoreOpeningProblem::Kind::CannotOpen)
            store->unavailable = store->problem->detail;
        if (store->problem && store->problem->kind == StoreOpeningProblem::Kind::Locked)
            store->locked = store->problem->detail;
    }
    return *store;
}

// Opens the file again, waiting for the lock as the first opening did. What it holds comes under what was
// set meanwhile, which the next write then takes to the file.
void ReadAfterLock(OpenStore& store) {
    StoreDatabase::Opened opened = StoreDatabase::Open(store.path, DataFolder::LegacyStoreFile());
    if (opened.problem && opened.problem->kind == StoreOpeningProblem::Kind::Locked) {
        store.locked = opened.problem->detail;
        return;
    }
    store.locked.reset();
    for (auto change = store.changed.cbegin(); change != store.changed.cend(); ++change) {
        opened.large.remove(change.key());
        opened.values.insert(change.key(), change.value());
    }
    store.values = std::move(opened.values);
    store.large = std::move(opened.large);
    if (opened.problem && opened.problem->kind == StoreOpeningProblem::Kind::CannotOpen)
        store.unavailable = opened.problem->detail;
    if (opened.problem)
        store.problem = std::move(opened.problem);
    Debug::Log(u"The store file "_s + store.path + u" was read once its lock was released"_s);
}
// The value of `key`, decoded where it was left undecoded.
StoreValues& Decoded(OpenStore& store, const QString& key) {
    if (const auto large = store.large.constFind(key); large != store.large.cend()) {
        store.values.insert(key, QString::fromUtf8(*large));
        store.large.erase(large);
    }
    return store.values;
}

StoreSaveResult WriteChanges(OpenStore& store) {
    if (store.unavailable)
        return {StoreFailure::Unavailable, *store.unavailable};
    // The file went away while the app ran: the new one gets everything held, not only the changes.
    if (!QFileInfo::exists(store.path)) {
        for (const QString& key : store.large.keys())
            Decoded(store, key);
        return StoreDatabase::Write(store.path, store.values);
    }
    if (!store.changed.isEmpty())
        return StoreDatabase::Write(store.path, store.changed);
    return {};
}
}  // namespace

void Store::BeginOpening() {
    if (Held() || Pending())
        return;
    // The connection is made, used and removed on the worker; every later save makes its own.
    try {
        Pending() = Opening(std::launch::async);
    } catch (const std::system_error& error) {
        // No thread to be had: the first use opens the store itself.
        Debug::LogWarning(u"The store is opened without a worker: "_s + QString::fromLocal8Bit(error.what()));
    }
}

bool Store::HasKey(const QString& key) {
    const OpenStore& store = Opened();
    return store.values.contains(key) || store.large.contains(key);
}

QString Store::GetString(const QString& key, const QString& defaultValue) {
    OpenStore& store = Opened();
    return Decoded(store, key).value(key, defaultValue);
}

void Store::SetString(const QString& key, const QString& value) {
    // A null text would reach the table as SQL NULL, which it refuses, and every later save with it.
    const QString stored = value.isNull() ? QStringLiteral("") : value;
    OpenStore& store = Opened();
    Decoded(store, key);
    const auto current = store.values.constFind(key);
    if (current != store.values.cend() && *current == stored)
        return;
    store.values.insert(key, stored);
    store.changed.insert(key, stored);
}

bool Store::IsRead() {
    return !Opened().locked;
}

StoreSaveResult Store::ReadIfLocked() {
    OpenStore& store = Opened();
    if (store.locked)
        ReadAfterLock(store);
    if (store.locked)
        return {StoreFailure::Busy, *store.locked};
    return {};
}

StoreSaveResult Store::Save() {
    OpenStore& store = Opened();
    StoreSaveResult result = ReadIfLocked();
    if (result.Succeeded())
        result = WriteChanges(store);
    if (!result.Succeeded()) {
        Debug::LogError(u"Could not write the store file "_s + store.path + u": "_s + result.detail);
        return result;
    }
    store.changed.clear();
    emit StoreNotifier::Instance()->Saved();
    return result;
}

std::optional<StoreOpeningProblem> Store::TakeOpeningProblem() {
    return std::exchange(Opened().problem, std::nullopt);
}

void Store::Reload() {
    // An opening still under way ends before the file may be opened anew.
    Pending().reset();
    Held().reset();
}

}  // namespace Zelvat
