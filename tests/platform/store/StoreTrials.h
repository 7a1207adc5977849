#pragma once

// What the store's tests share: the bytes of a file, and a child run of the current test, in a private
// mount namespace where it may mount a small or read-only file system over its data folder.
#include <gtest/gtest.h>

#include <unistd.h>
#include <QCoreApplication>
#include <QFile>
#include <QProcess>
#include <memory>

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

}  // namespace Zelvat::StoreTrials
