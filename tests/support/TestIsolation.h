#pragma once

#include <gtest/gtest.h>

#include <QByteArray>
#include <QMap>

namespace Zelvat::TestSupport {

// What every test starts from, whether the program runs one test or all of them: the LAN on loopback,
// a data folder of its own with an empty store, and the settings (ZELVAT_ variables) as the process
// began; what a test set is undone after it. Installed by the test main.
class TestIsolation : public ::testing::EmptyTestEventListener {
public:
    void OnTestStart(const ::testing::TestInfo& test) override;
    void OnTestEnd(const ::testing::TestInfo& test) override;

private:
    // The ZELVAT_ variables as they were before the test.
    QMap<QByteArray, QByteArray> _settings;
    int _testNumber = 0;
};

}  // namespace Zelvat::TestSupport
