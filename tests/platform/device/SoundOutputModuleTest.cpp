#include "platform/device/SoundOutputModule.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "platform/device/SoundOutput.h"
#include "platform/runtime/PluginModule.h"

using namespace Zelvat;
using namespace Qt::Literals::StringLiterals;

namespace {
// The module the build made, beside the test programs as beside the apps.
QString BuiltModule() {
    return QCoreApplication::applicationDirPath() + u"/libzelvat_sound.so"_s;
}
}  // namespace

TEST(SoundOutputModule, TheAppsFindTheModuleBesideThemInTheBuild) {
    SoundOutputFactory* factory = SoundOutputModule::Factory();
    ASSERT_NE(factory, nullptr);
    EXPECT_NE(factory->CreateOutput(), nullptr);
}

// An install or an unpacked package keeps the apps in a "bin" folder and the module in the library
// folder beside it: the apps find it from where they are, wherever the whole is put.
TEST(SoundOutputModule, AnInstalledAppFindsTheModuleInItsLibraryFolder) {
    QTemporaryDir root;
    const QString binaries = root.filePath(u"usr/bin"_s);
    ASSERT_TRUE(QDir().mkpath(binaries));
    const QString modules = PluginModule::Folders(binaries).last();
    EXPECT_TRUE(modules.startsWith(root.filePath(u"usr/"_s))) << modules.toStdString();
    ASSERT_TRUE(QDir().mkpath(modules));
    ASSERT_TRUE(QFile::copy(BuiltModule(), modules + u"/libzelvat_sound.so"_s));

    QString problem;
    EXPECT_NE(SoundOutputModule::LoadFrom(binaries, &problem), nullptr) << problem.toStdString();
}

TEST(SoundOutputModule, WithoutTheModuleTheProblemNamesWhereItWasLookedFor) {
    QTemporaryDir empty;
    QString problem;
    EXPECT_EQ(SoundOutputModule::LoadFrom(empty.path(), &problem), nullptr);
    EXPECT_TRUE(problem.contains(empty.path())) << problem.toStdString();
}
