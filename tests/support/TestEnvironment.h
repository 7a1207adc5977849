#pragma once

#include <QString>

namespace Zelvat {
class LanTransport;
}

namespace Zelvat::TestSupport {

// The temporary folder that stands in for HOME (and the XDG folders) during this test process.
QString TemporaryHome();

// Persistence checks read back in another process, since a store object in the same process may answer
// from a shared cache. The running test calls RunCurrentTestInChildProcess() after it has saved; the
// child runs the same test, where IsChildProcess() is true, over the same files. Returns the exit code.
bool IsChildProcess();
int RunCurrentTestInChildProcess();

// For a test of what a process starts with (a table filled once for the process's life): true when this
// process has run other tests before, after the test has run in a new process of its own and its result
// is reported here; the caller then returns. False in a process that ran nothing before, where the test
// goes on.
bool RanInAFreshProcess();

// Puts a folder where the store file is, which nobody (root included) can open as a database, so that every
// later save fails; UnblockStoreFile takes it away again, and the next save makes a new file.
void BlockStoreFile();
void UnblockStoreFile();

// Where a test that renders screenshots writes them: ZELVAT_SCREENSHOTS_DIR when set (scripts/screenshots),
// else the given temporary folder, which goes with the test.
QString ScreenshotsFolder(const QString& temporaryFolder);

// The LAN module the build made, beside the test programs as beside the apps; a test process without it
// stops at once, since every LAN test would fail for that one reason.
LanTransport& Lan();

// Called by the test main.
void PrepareProcess(int argc, char** argv);
void CleanUpProcess();

}  // namespace Zelvat::TestSupport
