/*
 * Prepares the process that runs the tests and lets a test run again in a child process.
 * PrepareProcess comes first: it keeps the program's path for starting children and makes the
 * temporary home, which CleanUpProcess removes at the end. A child is told apart by
 * ZELVAT_TEST_CHILD and works in its parent's folders, so only the process that made the home
 * deletes it.
 */
#include "support/TestEnvironment.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStringList>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "lan/transport/LanTransportModule.h"
#include "platform/store/DataFolder.h"
#include "support/TestIsolation.h"

using namespace Qt::Literals::StringLiterals;

namespace Zelvat::TestSupport {

namespace {
std::string& ExecutablePath() {
    static std::string path;
    return path;
}

std::string& HomePath() {
    static std::string path;
    return path;
}

bool& OwnsHome() {
    static bool owns = false;
    return owns;
}

void SetEnvironment(const char* name, const std::string& value) {
    ::setenv(name, value.c_str(), 1);
}
}  // namespace

QString TemporaryHome() {
    return QString::fromStdString(HomePath());
}

QString ScreenshotsFolder(const QString& temporaryFolder) {
    return qEnvironmentVariableIsSet("ZELVAT_SCREENSHOTS_DIR")
               ? qEnvironmentVariable("ZELVAT_SCREENSHOTS_DIR")
               : temporaryFolder;
}

LanTransport& Lan() {
    LanTransport* transport = LanTransportModule::Transport();
    if (transport == nullptr) {
        std::fputs("The LAN module did not load (see the log above)\n", stderr);
        std::abort();
    }
    return *transport;
}

bool IsChildProcess() {
    return std::getenv("ZELVAT_TEST_CHILD") != nullptr;
}

int RunCurrentTestInChildProcess() {
    // Null outside a running test, so this must be called from within one.
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    const QString filter =
        QString::fromUtf8(info->test_suite_name()) + u'.' + QString::fromUtf8(info->name());
    QProcess child;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(u"ZELVAT_TEST_CHILD"_s, u"1"_s);
    child.setProcessEnvironment(environment);
    // The child's output goes straight to this process's streams, so its failure messages appear
    // in the same log.
    child.setProcessChannelMode(QProcess::ForwardedChannels);
    child.start(QString::fromStdString(ExecutablePath()), {u"--gtest_filter="_s + filter});
    // A timeout, a failed start and a crash all give -1, apart from the exit code of a child that
    // ended normally.
    if (!child.waitForFinished(60000))
        return -1;
    return child.exitStatus() == QProcess::NormalExit ? child.exitCode() : -1;
}

bool RanInAFreshProcess() {
    // The count includes the running test, so 1 means nothing ran before it. The child check keeps
    // a child from starting another.
    if (IsChildProcess() || TestIsolation::TestsStarted() == 1)
        return false;
    // A failure in the child is recorded on the current test; the return value says only that the
    // child run was made.
    EXPECT_EQ(RunCurrentTestInChildProcess(), 0) << "the test failed in a process of its own";
    return true;
}

void BlockStoreFile() {
    // A folder cannot take a name that a file holds, so the file goes first, with whatever was
    // saved in it.
    QFile::remove(DataFolder::StoreFile());
    QDir().mkpath(DataFolder::StoreFile());
}

void UnblockStoreFile() {
    // Removes an empty folder only, so a store file that is already there again stays.
    QDir().rmdir(DataFolder::StoreFile());
}

void PrepareProcess(int argc, char** argv) {
    (void)argc;
    ExecutablePath() = argv[0];
    // No test reads or writes the user's files, and numbers format the same under every locale.
    SetEnvironment("LC_ALL", "C.UTF-8");
    SetEnvironment("LANG", "C.UTF-8");
    // A platform chosen by the caller is kept, for example to watch the windows on a real display.
    if (std::getenv("QT_QPA_PLATFORM") == nullptr)
        SetEnvironment("QT_QPA_PLATFORM", "offscreen");
    // The home, XDG and data folders are inherited from the parent, which is how both see the same
    // files. Returning here also leaves OwnsHome false.
    if (IsChildProcess()) {
        HomePath() = std::getenv("HOME");
        return;
    }
    // An array and not a pointer to a literal, because mkdtemp writes the chosen name over the X
    // characters.
    char pattern[] = "/tmp/zelvat-test-XXXXXX";
    const char* home = ::mkdtemp(pattern);
    if (home == nullptr)
        std::abort();
    HomePath() = home;
    OwnsHome() = true;
    SetEnvironment("HOME", HomePath());
    SetEnvironment("XDG_CONFIG_HOME", HomePath() + "/config");
    SetEnvironment("XDG_DATA_HOME", HomePath() + "/data");
    SetEnvironment("XDG_CACHE_HOME", HomePath() + "/cache");
    SetEnvironment("ZELVAT_DATA_DIR", HomePath() + "/zelvat");
    ::unsetenv("ZELVAT_STORE_FILE");
}

void CleanUpProcess() {
    if (OwnsHome())
        QDir(TemporaryHome()).removeRecursively();
}

}  // namespace Zelvat::TestSupport
