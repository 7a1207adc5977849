// Two hosts on one data folder each said "has been saved" and saved over the other's tournaments.
#include <gtest/gtest.h>

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QThread>
#include <functional>
#include <memory>

#include "platform/store/DataFolderLock.h"
#include "support/TestEnvironment.h"

using namespace Zelvat;
using namespace Qt::Literals::StringLiterals;

namespace {
// The child inherits the test's environment with these changes. A failed start is recorded with
// EXPECT, since ASSERT cannot be used in a function that returns a value, and the process object
// is returned all the same.
std::unique_ptr<QProcess> StartApp(const QString& program, const QString& dataFolder) {
    auto app = std::make_unique<QProcess>();
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(u"ZELVAT_DATA_DIR"_s, dataFolder);
    environment.remove(u"ZELVAT_STORE_FILE"_s);
    environment.insert(u"QT_QPA_PLATFORM"_s, u"offscreen"_s);
    environment.insert(u"ZELVAT_LISTEN_ADDRESS"_s, u"127.0.0.1"_s);
    environment.insert(u"ZELVAT_BROADCAST_ADDRESS"_s, u"127.255.255.255"_s);
    app->setProcessEnvironment(environment);
    app->start(program, {});
    EXPECT_TRUE(app->waitForStarted(10000));
    return app;
}

// Tests the condition first, then every 20 ms, and gives up after 30 seconds. Time spent inside
// the condition counts too.
bool WaitFor(const std::function<bool()>& condition) {
    QElapsedTimer waited;
    waited.start();
    while (!condition()) {
        if (waited.elapsed() > 30000)
            return false;
        QThread::msleep(20);
    }
    return true;
}

// Waits after the kill, so that the process has ended before its QProcess is destroyed.
void Stop(QProcess& app) {
    app.kill();
    app.waitForFinished(10000);
}
}  // namespace

TEST(SecondHost, IsRefusedWithTheRunningOneNamedAndTheViewerStartsBesideIt) {
    const QString dataFolder = QDir(TestSupport::TemporaryHome()).filePath(u"shared-data"_s);
    QDir().mkpath(dataFolder);
    const QString lockFile = QDir(dataFolder).filePath(u"zelvat-host.lock"_s);
    std::unique_ptr<QProcess> first = StartApp(QStringLiteral(ZELVAT_HOST_APP), dataFolder);
    // The second host may start only once the lock file exists; otherwise the two would race and
    // either could be the one refused.
    ASSERT_TRUE(WaitFor([&] { return QFile::exists(lockFile); })) << "the first host holds the folder";

    std::unique_ptr<QProcess> second = StartApp(QStringLiteral(ZELVAT_HOST_APP), dataFolder);
    QByteArray told;
    const QByteArray naming = "process " + QByteArray::number(first->processId());
    // No event loop runs here, so waitForReadyRead is what fetches the output. The message can
    // arrive in pieces and each read empties the buffer, so the pieces are joined before the
    // search.
    EXPECT_TRUE(WaitFor([&] {
        second->waitForReadyRead(100);
        told += second->readAllStandardError();
        return told.contains(naming);
    })) << told.toStdString();

    std::unique_ptr<QProcess> viewer = StartApp(QStringLiteral(ZELVAT_VIEWER_APP), dataFolder);
    // False means that the wait timed out: the viewer is still running after a second and a half.
    EXPECT_FALSE(viewer->waitForFinished(1500)) << "the viewer keeps no tournaments and runs";
    EXPECT_FALSE(viewer->readAllStandardError().contains("in use by another host"));
    EXPECT_EQ(first->state(), QProcess::Running);
    for (QProcess* app : {viewer.get(), second.get(), first.get()})
        Stop(*app);
}
