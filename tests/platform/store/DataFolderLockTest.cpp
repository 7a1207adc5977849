/*
 * Checks that a data folder and its store file admit one lock holder at a time, and that a refused
 * lock reports who holds them. The cases cover two locks in one process, two folders sharing a
 * store file, and a holder in a child process that gets killed.
 */
#include "platform/store/DataFolderLock.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QThread>
#include <memory>

#include "platform/store/DataFolder.h"
#include "platform/store/StoreTrials.h"
#include "support/TestEnvironment.h"

using namespace Zelvat;
using namespace Zelvat::StoreTrials;
using namespace Qt::Literals::StringLiterals;

TEST(DataFolderLock, ASecondHostIsRefusedAndToldWhoHoldsTheFolderUntilItLetsGo) {
    auto first = std::make_unique<DataFolderLock>();
    ASSERT_TRUE(first->TryLock());
    DataFolderLock second;
    // Refused even within one process, so the pid reported below is the test's own.
    EXPECT_FALSE(second.TryLock());
    ASSERT_TRUE(second.HeldBy().has_value());
    EXPECT_EQ(second.HeldBy()->pid, QCoreApplication::applicationPid());
    EXPECT_EQ(second.HeldBy()->lockFile, DataFolderLock::FolderLockFile());
    first.reset();
    EXPECT_TRUE(second.TryLock());
}

// Two data folders can still share one store file, named by ZELVAT_STORE_FILE.
TEST(DataFolderLock, TheStoreFileIsLockedToo) {
    const QString shared = QDir(TestSupport::TemporaryHome()).filePath(u"shared.db"_s);
    qputenv("ZELVAT_STORE_FILE", shared.toUtf8());
    qputenv("ZELVAT_DATA_DIR", QDir(TestSupport::TemporaryHome()).filePath(u"first"_s).toUtf8());
    DataFolderLock first;
    ASSERT_TRUE(first.TryLock());
    qputenv("ZELVAT_DATA_DIR", QDir(TestSupport::TemporaryHome()).filePath(u"second"_s).toUtf8());
    DataFolderLock second;
    EXPECT_FALSE(second.TryLock());
    ASSERT_TRUE(second.HeldBy().has_value());
    EXPECT_EQ(second.HeldBy()->lockFile, shared + u".lock"_s);
    // The folder variable now names the second folder, so this checks that the refused attempt
    // left no lock file there.
    EXPECT_FALSE(QFile::exists(DataFolderLock::FolderLockFile())) << "all the locks or none";
    qunsetenv("ZELVAT_STORE_FILE");
}

// A lock is a file: the one a killed host left names a process that is gone, and the next host takes it.
TEST(DataFolderLock, TheLockOfAKilledHostIsTakenOver) {
    // The test starts itself again as a child process, and this branch is the child's part.
    if (IsChild(u"host"_s)) {
        DataFolderLock lock;
        if (!lock.TryLock())
            std::_Exit(3);
        // endl flushes the pipe. Without that the parent might not see the word while the child
        // sleeps.
        std::cout << "locked" << std::endl;
        QThread::sleep(60);
        std::_Exit(4);
    }
    std::unique_ptr<QProcess> host(StartChild(u"host"_s));
    QByteArray output;
    while (!output.contains("locked") && host->waitForReadyRead(30000))
        output += host->readAllStandardOutput();
    ASSERT_TRUE(output.contains("locked"));
    DataFolderLock refused;
    EXPECT_FALSE(refused.TryLock());
    EXPECT_EQ(refused.HeldBy()->pid, host->processId());
    host->kill();
    // A killed process keeps its pid until its parent has collected it, so the wait must come
    // before the lock is tried again.
    ASSERT_TRUE(host->waitForFinished(10000));
    // The kill ran no destructor, so the lock file is still there and the next lock really has to
    // take it over.
    ASSERT_TRUE(QFile::exists(DataFolderLock::FolderLockFile()));

    DataFolderLock next;
    EXPECT_TRUE(next.TryLock());
}
