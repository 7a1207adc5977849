#pragma once

#include <gtest/gtest.h>

#include <QByteArray>
#include <QMap>

namespace Zelvat::TestSupport {

// What every test starts from, whether the program runs one test or all of them: the LAN on loopback,
// a data folder of its own with an empty store, the settings (ZELVAT_ variables) as the process began,
// the C locale, no screen size or recording of the device and the sounds, the application's own look,
// and no singleton or tournament source left by an earlier test (ProcessState). Installed by the test
// main.
class TestIsolation : public ::testing::EmptyTestEventListener {
public:
    void OnTestStart(const ::testing::TestInfo& test) override;
    void OnTestEnd(const ::testing::TestInfo& test) override;

    // How many tests this process has begun, the running one included.
    static int TestsStarted();

private:
    // The ZELVAT_ variables as they were before the test.
    QMap<QByteArray, QByteArray> _settings;
};

}  // namespace Zelvat::TestSupport
