#pragma once

// What the store's tests share: the bytes of a file, and a child run of the current test, in a private
// mount namespace where it may mount a small or read-only file system over its data folder.
#include <gtest/gtest.h>

#include <unistd.h>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <iostream>
#include <memory>
#include <string>

#include "platform/store/DataFolder.h"

#include "support/TestEnvironment.h"

namespace Zelvat::StoreTrials {

using namespace Qt::Literals::StringLiterals;

inline QByteArray ReadBytes(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

inline void WriteBytes(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    ASSERT_EQ(file.write(bytes), bytes.size());
}

// The test's own executable, run as a child that does one part of the test and then exits or is killed.
inline QProcess* StartChild(const QString& role, const QStringList& wrapper = {},
                            QProcess::ProcessChannelMode channels = QProcess::SeparateChannels) {
    auto* child = new QProcess();
    child->setProcessChannelMode(channels);
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(u"ZELVAT_TEST_CHILD"_s, u"1"_s);
    environment.insert(u"ZELVAT_STORE_CHILD_ROLE"_s, role);
    child->setProcessEnvironment(environment);
    const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
    const QString filter = u"--gtest_filter="_s + QString::fromUtf8(test->test_suite_name()) + u'.' +
                           QString::fromUtf8(test->name());
    const QString executable = QCoreApplication::applicationFilePath();
    if (wrapper.isEmpty())
        child->start(executable, {filter});
    else
        child->start(wrapper.first(), wrapper.mid(1) + QStringList{executable, filter});
    return child;
}

inline bool IsChild(const QString& role) {
    return qEnvironmentVariable("ZELVAT_STORE_CHILD_ROLE") == role;
}

// A private mount namespace lets a child mount a small or read-only file system over its data folder.
inline QStringList MountNamespace() {
    return geteuid() == 0 ? QStringList{u"unshare"_s, u"--mount"_s}
                          : QStringList{u"unshare"_s, u"--map-root-user"_s, u"--mount"_s};
}

inline bool CanUseMountNamespace() {
    QProcess probe;
    probe.start(MountNamespace().first(),
                MountNamespace().mid(1) +
                    QStringList{u"mount"_s, u"-t"_s, u"tmpfs"_s, u"tmpfs"_s, TestSupport::TemporaryHome()});
    return probe.waitForFinished(10000) && probe.exitStatus() == QProcess::NormalExit &&
           probe.exitCode() == 0;
}

inline bool Mount(const QStringList& arguments) {
    return QProcess::execute(u"mount"_s, arguments) == 0;
}

inline int RunInMountNamespace(const QString& role) {
    std::unique_ptr<QProcess> child(StartChild(role, MountNamespace(), QProcess::ForwardedChannels));
    if (!child->waitForFinished(60000))
        return -1;
    return child->exitStatus() == QProcess::NormalExit ? child->exitCode() : -1;
}

// In a child started by StartLockHolder: holds an exclusive lock on the store file, as another program
// may, until the test closes the child's standard input.
inline void HoldLockUntilInputCloses() {
    {
        QSqlDatabase database = QSqlDatabase::addDatabase(u"QSQLITE"_s, u"holder"_s);
        database.setDatabaseName(DataFolder::StoreFile());
        QSqlQuery lock(database);
        if (!database.open() || !lock.exec(u"BEGIN EXCLUSIVE"_s))
            std::_Exit(3);
        std::cout << "locked" << std::endl;
        std::string line;
        std::getline(std::cin, line);
        lock.exec(u"ROLLBACK"_s);
    }
    QSqlDatabase::removeDatabase(u"holder"_s);
}

inline std::unique_ptr<QProcess> StartLockHolder() {
    std::unique_ptr<QProcess> holder(StartChild(u"lock holder"_s));
    QByteArray output;
    while (!output.contains("locked") && holder->waitForReadyRead(30000))
        output += holder->readAllStandardOutput();
    EXPECT_TRUE(output.contains("locked"));
    return holder;
}

inline void ReleaseLock(QProcess& holder) {
    holder.closeWriteChannel();
    EXPECT_TRUE(holder.waitForFinished(30000));
}

constexpr qsizetype StorePageSize = 4096;

// The page of the store's index, from 1; -1 when the bytes hold no store with an index.
inline qsizetype IndexRootPage(const QByteArray& bytes) {
    const QString path = QDir(TestSupport::TemporaryHome()).filePath(QStringLiteral("probe.sqlite"));
    WriteBytes(path, bytes);
    qsizetype page = -1;
    {
        QSqlDatabase database = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("probe"));
        database.setDatabaseName(path);
        QSqlQuery query(database);
        if (database.open() &&
            query.exec(QStringLiteral("SELECT rootpage FROM sqlite_master WHERE type = 'index'")) &&
            query.next())
            page = query.value(0).toLongLong();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("probe"));
    QFile::remove(path);
    return page;
}

// The rollback journal a save from `before` to `after` leaves when it is cut once the file is written: the
// pages of `before` that differ, each with SQLite's checksum, after a header of one 512-byte sector.
inline QByteArray JournalOfCutSave(const QByteArray& before, const QByteArray& after,
                                   quint32 nonce = 0x5eed) {
    const auto put32 = [](QByteArray& bytes, quint32 value) {
        for (int shift = 24; shift >= 0; shift -= 8)
            bytes.append(static_cast<char>((value >> shift) & 0xff));
    };
    constexpr qsizetype SectorSize = 512;
    QByteArray records;
    quint32 count = 0;
    for (qsizetype page = 0; page * StorePageSize < before.size(); ++page) {
        const QByteArray old = before.mid(page * StorePageSize, StorePageSize);
        if (old == after.mid(page * StorePageSize, StorePageSize))
            continue;
        put32(records, static_cast<quint32>(page + 1));
        records.append(old);
        quint32 sum = nonce;
        for (qsizetype i = StorePageSize - 200; i > 0; i -= 200)
            sum += static_cast<quint8>(old[i]);
        put32(records, sum);
        ++count;
    }
    QByteArray journal("\xd9\xd5\x05\xf9\x20\xa1\x63\xd7", 8);
    put32(journal, count);
    put32(journal, nonce);
    put32(journal, static_cast<quint32>(before.size() / StorePageSize));
    put32(journal, SectorSize);
    put32(journal, StorePageSize);
    journal.append(QByteArray(SectorSize - journal.size(), '\0'));
    return journal + records;
}

}  // namespace Zelvat::StoreTrials
