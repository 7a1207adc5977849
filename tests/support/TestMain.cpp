// The main of every test executable: an isolated home, a pinned locale, the offscreen platform, then the
// application object that Qt needs, and the runtime shut down after the tests.
#include <gtest/gtest.h>

#include <QLocale>
#include <memory>

#include "platform/runtime/Runtime.h"
#include "support/TestEnvironment.h"
#include "support/TestIsolation.h"

#ifdef ZELVAT_TEST_WIDGETS
#include <QApplication>
using TestApplication = QApplication;
#else
#include <QGuiApplication>
using TestApplication = QGuiApplication;
#endif

int main(int argc, char** argv) {
    Zelvat::TestSupport::PrepareProcess(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    ::testing::UnitTest::GetInstance()->listeners().Append(new Zelvat::TestSupport::TestIsolation());
    int result = 0;
    {
        TestApplication application(argc, argv);
        QLocale::setDefault(QLocale::c());
        result = RUN_ALL_TESTS();
        Zelvat::Runtime::Shutdown();
    }
    Zelvat::TestSupport::CleanUpProcess();
    return result;
}
