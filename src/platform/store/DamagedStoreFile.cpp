/*
 * Judges a store file by its raw header and moves or copies files out of SQLite's way, with plain
 * file operations and no database connection. StoreDatabase::Open settles the journal first, then
 * has the header read, and moves the store file aside only when it is found damaged or not ours.
 * An empty optional from a move or copy makes that caller give up the opening.
 */
#include "platform/store/DamagedStoreFile.h"

#include <QFile>
#include <QtEndian>

#include "platform/log/Debug.h"
#include "platform/store/AsideName.h"
#include "platform/store/StoreJournal.h"

using namespace Qt::Literals::StringLiterals;

namespace Zelvat {

namespace {
constexpr qsizetype HeaderSize = 100;
// The explicit length keeps the zero byte that ends the signature; measured as a C string it would
// be 15 bytes.
const QByteArray Signature("SQLite format 3\0", 16);
constexpr int WriteVersionOffset = 18;
constexpr int ReadVersionOffset = 19;
constexpr int ApplicationIdOffset = 68;
constexpr char RollbackJournalVersion = 1;

// The files SQLite keeps beside a database.
const QStringList& CompanionSuffixes() {
    static const QStringList suffixes{u"-journal"_s, u"-wal"_s, u"-shm"_s};
    return suffixes;
}
}  // namespace

DamagedStoreFile::Header DamagedStoreFile::ReadHeader(const QString& path, quint32 applicationId) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return Header::Unreadable;
    const QByteArray header = file.read(HeaderSize);
    // A failed read is not a short file: 40 bytes read without error count as NotOurs below, and
    // the opening then replaces the file, while an Unreadable one stays in place.
    if (file.error() != QFileDevice::NoError)
        return Header::Unreadable;
    // The size test comes first because the fixed offsets used from here on reach up to byte 71.
    if (header.size() < HeaderSize || !header.startsWith(Signature) ||
        header.at(WriteVersionOffset) != RollbackJournalVersion ||
        header.at(ReadVersionOffset) != RollbackJournalVersion)
        return Header::NotOurs;
    // SQLite stores header integers big-endian on every platform.
    const auto id = qFromBigEndian<quint32>(header.constData() + ApplicationIdOffset);
    return id == applicationId ? Header::Ours : Header::NotOurs;
}

std::optional<QString> DamagedStoreFile::MoveAside(const QString& path) {
    const QString aside =
        AsideName::Free(path + u".damaged-"_s, u'-', [](const QString& name) { return QFile::exists(name); });
    // The journals first: a store made anew beside a stale journal would have that journal played into it.
    for (const QString& suffix : CompanionSuffixes()) {
        if (QFile::exists(path + suffix) && !QFile::rename(path + suffix, aside + suffix)) {
            Debug::LogError(u"Could not move "_s + path + suffix + u" aside"_s);
            return std::nullopt;
        }
    }
    if (!QFile::rename(path, aside)) {
        Debug::LogError(u"Could not move the damaged store file "_s + path + u" aside"_s);
        return std::nullopt;
    }
    Debug::LogError(u"The store file "_s + path + u" could not be read; it is kept as "_s + aside);
    return aside;
}

std::optional<QString> DamagedStoreFile::CopyAsideWithJournal(const QString& path) {
    const QString copy = AsideName::Free(path + u".opening-"_s, u'-', [](const QString& name) {
        // The copy needs both names free, since QFile::copy does not overwrite an existing file.
        return QFile::exists(name) || QFile::exists(StoreJournal::PathOf(name));
    });
    // A journal can be there without its database; then the journal alone is copied and that
    // counts as whole.
    const bool copied = (!QFile::exists(path) || QFile::copy(path, copy)) &&
                        QFile::copy(StoreJournal::PathOf(path), StoreJournal::PathOf(copy));
    if (!copied) {
        Debug::LogError(u"Could not copy the store file "_s + path + u" and its journal aside"_s);
        // Clears away a half-made copy; removing a file that was never made does nothing.
        RemoveCopy(copy);
        return std::nullopt;
    }
    Debug::Log(u"The store file "_s + path + u" has a journal of a cut save; both are kept as "_s + copy +
               u" until the store has opened"_s);
    return copy;
}

void DamagedStoreFile::RemoveCopy(const QString& copy) {
    QFile::remove(StoreJournal::PathOf(copy));
    QFile::remove(copy);
}

std::optional<QString> DamagedStoreFile::MoveJournalAside(const QString& path) {
    const QString journal = StoreJournal::PathOf(path);
    const QString aside = AsideName::Free(journal + u".not-ours-"_s, u'-',
                                          [](const QString& name) { return QFile::exists(name); });
    // QFile::rename refuses an existing target, so a name taken since the check gives a failure,
    // not an overwritten file.
    if (!QFile::rename(journal, aside)) {
        Debug::LogError(u"Could not move "_s + journal + u" aside"_s);
        return std::nullopt;
    }
    Debug::LogError(u"The journal beside the store file "_s + path +
                    u" does not belong to it; it is kept, not played back, as "_s + aside);
    return aside;
}

}  // namespace Zelvat
