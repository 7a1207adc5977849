#include "support/TestIsolation.h"

#include <QDir>
#include <QProcessEnvironment>
#include <cstdlib>

#include "platform/store/Store.h"
#include "support/TestEnvironment.h"

using namespace Qt::Literals::StringLiterals;

namespace Zelvat::TestSupport {

namespace {
QMap<QByteArray, QByteArray> SettingsNow() {
    QMap<QByteArray, QByteArray> settings;
    const QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const QString& name : environment.keys()) {
        if (name.startsWith(u"ZELVAT_"_s))
            settings.insert(name.toUtf8(), environment.value(name).toUtf8());
    }
    return settings;
}
}  // namespace

void TestIsolation::OnTestStart(const ::testing::TestInfo& test) {
    (void)test;
    _settings = SettingsNow();
    // Loopback whatever the namespace the tests run in says; a test that needs more sets it.
    qputenv("ZELVAT_LISTEN_ADDRESS", "127.0.0.1");
    qputenv("ZELVAT_BROADCAST_ADDRESS", "127.255.255.255");
    // A child process re-runs its parent's test over the parent's files.
    if (IsChildProcess())
        return;
    const QString folder = TemporaryHome() + u"/zelvat-%1"_s.arg(++_testNumber);
    QDir().mkpath(folder);
    qputenv("ZELVAT_DATA_DIR", folder.toUtf8());
    Store::Reload();
}

void TestIsolation::OnTestEnd(const ::testing::TestInfo& test) {
    (void)test;
    for (const QByteArray& name : SettingsNow().keys()) {
        if (!_settings.contains(name))
            qunsetenv(name.constData());
    }
    for (auto setting = _settings.cbegin(); setting != _settings.cend(); ++setting)
        qputenv(setting.key().constData(), setting.value());
    Store::Reload();
}

}  // namespace Zelvat::TestSupport
