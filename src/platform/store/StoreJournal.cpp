#include "platform/store/StoreJournal.h"

#include <QFile>
#include <QFileInfo>
#include <QtEndian>
#include <optional>

#ifdef Q_OS_UNIX
#include <fcntl.h>
#endif

using namespace Qt::Literals::StringLiterals;

namespace Zelvat {

namespace {
const QByteArray Magic("\xd9\xd5\x05\xf9\x20\xa1\x63\xd7", 8);
constexpr qsizetype DatabaseHeaderSize = 100;
constexpr int PageSizeOffset = 16;
constexpr int ChangeCounterOffset = 24;
constexpr int PageCountOffset = 28;
constexpr int ApplicationIdOffset = 68;
// nRec of a journal on a device that appends safely: the records run to the end of the file.
constexpr quint32 RecordsToTheEnd = 0xffffffff;

quint32 Big32(const QByteArray& bytes, qsizetype offset) {
    return qFromBigEndian<quint32>(bytes.constData() + offset);
}

// 1 stands for 65536, the one size that does not fit the field.
qsizetype PageSizeOf(const QByteArray& databaseHeader) {
    const auto size = qFromBigEndian<quint16>(databaseHeader.constData() + PageSizeOffset);
    return size == 1 ? 65536 : size;
}

bool IsPowerOfTwoWithin(quint32 value, quint32 low, quint32 high) {
    return value >= low && value <= high && (value & (value - 1)) == 0;
}

QByteArray ReadAll(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// SQLite's own checksum of a page record: the nonce plus every 200th byte, counted from the end.
quint32 Checksum(quint32 nonce, const char* page, qsizetype pageSize) {
    quint32 sum = nonce;
    for (qsizetype i = pageSize - 200; i > 0; i -= 200)
        sum += static_cast<quint8>(page[i]);
    return sum;
}

struct Segment {
    qsizetype end = 0;
    quint32 records = 0;
    quint32 initialPages = 0;
    std::optional<QByteArray> firstPage;
};

// One header and its records at `offset`; none when anything in it does not hold.
std::optional<Segment> ReadSegment(const QByteArray& journal, qsizetype offset, qsizetype pageSize,
                                   bool first) {
    constexpr qsizetype HeaderFields = 28;
    if (journal.size() - offset < HeaderFields || journal.mid(offset, Magic.size()) != Magic)
        return std::nullopt;
    Segment segment;
    quint32 records = Big32(journal, offset + 8);
    const quint32 nonce = Big32(journal, offset + 12);
    segment.initialPages = Big32(journal, offset + 16);
    const quint32 sectorSize = Big32(journal, offset + 20);
    if (!IsPowerOfTwoWithin(sectorSize, 32, 65536) || Big32(journal, offset + 24) != pageSize)
        return std::nullopt;
    const qsizetype recordSize = pageSize + 8;
    const qsizetype recordsStart = offset + sectorSize;
    if (records == RecordsToTheEnd && first)
        records = static_cast<quint32>(std::max<qsizetype>(0, journal.size() - recordsStart) / recordSize);
    // Every record whole, with its checksum: SQLite would stop at the first that is not, halfway back.
    if (journal.size() < recordsStart + qsizetype(records) * recordSize)
        return std::nullopt;
    for (quint32 index = 0; index < records; ++index) {
        const qsizetype at = recordsStart + qsizetype(index) * recordSize;
        const quint32 pageNumber = Big32(journal, at);
        const char* page = journal.constData() + at + 4;
        if (pageNumber == 0 || Big32(journal, at + 4 + pageSize) != Checksum(nonce, page, pageSize))
            return std::nullopt;
        if (pageNumber == 1 && !segment.firstPage)
            segment.firstPage = QByteArray(page, DatabaseHeaderSize);
    }
    segment.records = records;
    const qsizetype end = recordsStart + qsizetype(records) * recordSize;
    // The next header starts on a sector boundary.
    segment.end = (end + sectorSize - 1) / sectorSize * sectorSize;
    return segment;
}

// A synced save writes its header's magic only once its records are on the disk, before the file itself is
// written: until then the magic and the record count are zeros, and SQLite takes the journal for none.
bool IsUnfinished(const QByteArray& journal, qsizetype pageSize) {
    constexpr qsizetype HeaderFields = 28;
    return journal.size() >= HeaderFields && journal.startsWith(QByteArray(12, '\0')) &&
           IsPowerOfTwoWithin(Big32(journal, 20), 32, 65536) && Big32(journal, 24) == pageSize;
}

// Whether another process holds SQLite's reserved or pending lock on the file, that is, writes to it now.
bool IsWrittenByAnother(const QFile& database) {
#ifdef Q_OS_UNIX
    constexpr off_t PendingByte = 0x40000000;
    struct flock lock {};
    lock.l_type = F_WRLCK;
    lock.l_whence = SEEK_SET;
    lock.l_start = PendingByte;
    lock.l_len = 2;
    return ::fcntl(database.handle(), F_GETLK, &lock) == 0 && lock.l_type != F_UNLCK;
#else
    Q_UNUSED(database);
    return false;
#endif
}

// A journal that names a super-journal is deleted unplayed when that one is missing.
bool NamesASuperJournal(const QByteArray& journal) {
    return journal.size() >= 16 && journal.right(Magic.size()) == Magic;
}

// The first page as the save found it: our store, the file's page size, its size at the start of the save,
// and the change counter the file has now or one less (the save may have reached the first page or not).
bool StartsThisFilesSave(const QByteArray& saved, const QByteArray& current, quint32 initialPages,
                         quint32 applicationId) {
    return saved.startsWith(QByteArray("SQLite format 3\0", 16)) &&
           PageSizeOf(saved) == PageSizeOf(current) && Big32(saved, ApplicationIdOffset) == applicationId &&
           Big32(saved, PageCountOffset) == initialPages &&
           (Big32(current, ChangeCounterOffset) == Big32(saved, ChangeCounterOffset) ||
            Big32(current, ChangeCounterOffset) == Big32(saved, ChangeCounterOffset) + 1);
}
}  // namespace

QString StoreJournal::PathOf(const QString& databasePath) {
    return databasePath + u"-journal"_s;
}

StoreJournal::Verdict StoreJournal::Judge(const QString& databasePath, quint32 applicationId) {
    const QFileInfo journalFile(PathOf(databasePath));
    if (!journalFile.exists())
        return Verdict::None;
    const QByteArray journal = ReadAll(journalFile.filePath());
    // An empty one holds nothing to play back.
    if (journal.isEmpty())
        return Verdict::Belongs;
    QFile database(databasePath);
    if (!database.open(QIODevice::ReadOnly))
        return Verdict::Foreign;
    if (IsWrittenByAnother(database))
        return Verdict::InUse;
    const QByteArray current = database.read(DatabaseHeaderSize);
    if (current.size() < DatabaseHeaderSize || NamesASuperJournal(journal))
        return Verdict::Foreign;
    const qsizetype pageSize = PageSizeOf(current);
    if (IsUnfinished(journal, pageSize))
        return Verdict::Belongs;
    const std::optional<Segment> first = ReadSegment(journal, 0, pageSize, true);
    if (!first)
        return Verdict::Foreign;
    // Cut before the file was written: the playback only sets the file to the size it has.
    if (first->records == 0)
        return qsizetype(first->initialPages) * pageSize == database.size() ? Verdict::Belongs
                                                                            : Verdict::Foreign;
    if (!first->firstPage ||
        !StartsThisFilesSave(*first->firstPage, current, first->initialPages, applicationId))
        return Verdict::Foreign;
    // Later segments, where a save spilled pages early: each one whole as well.
    for (qsizetype offset = first->end; offset < journal.size();) {
        if (journal.mid(offset, Magic.size()) != Magic)
            break;
        const std::optional<Segment> next = ReadSegment(journal, offset, pageSize, false);
        if (!next)
            return Verdict::Foreign;
        offset = next->end;
    }
    return Verdict::Belongs;
}

}  // namespace Zelvat
