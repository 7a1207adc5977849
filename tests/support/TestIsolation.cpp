/*
 * Gives each test a fresh start through a pair of hooks. The start hook saves the environment
 * settings, then sets loopback addresses and a new data folder; the end hook resets singletons,
 * locale, device and look, and puts the settings back. _settings carries the snapshot from one
 * hook to the other.
 */
#include "support/TestIsolation.h"

#ifdef ZELVAT_TEST_WIDGETS
#include <QApplication>
#include <QFont>
#include <QIcon>
#include <QPalette>
#endif

#include <QDir>
#include <QLocale>
#include <QProcessEnvironment>
#include <cstdlib>
#include <optional>

#include "platform/device/Device.h"
#include "platform/device/SoundPlayer.h"
#include "platform/store/Store.h"
#include "support/ProcessState.h"
#include "support/TestEnvironment.h"

using namespace Qt::Literals::StringLiterals;

namespace Zelvat::TestSupport {

namespace {
int& Started() {
    static int started = 0;
    return started;
}

#ifdef ZELVAT_TEST_WIDGETS
// The application's look before any test gave it the app's theme.
struct Look {
    // These initialisers read the live application, so a Look can be made only once the
    // application object exists.
    QPalette palette = QApplication::palette();
    QFont font = QApplication::font();
    QString styleSheet = qApp->styleSheet();
    QIcon icon = QApplication::windowIcon();

    // Only what a test changed: setting a style sheet again restyles every widget.
    void Restore() const {
        if (qApp->styleSheet() != styleSheet)
            qApp->setStyleSheet(styleSheet);
        if (QApplication::palette() != palette)
            QApplication::setPalette(palette);
        if (QApplication::font() != font)
            QApplication::setFont(font);
        // QIcon has no equality operator, so the cache keys are compared.
        if (QApplication::windowIcon().cacheKey() != icon.cacheKey())
            QApplication::setWindowIcon(icon);
    }
};

const Look& FirstLook() {
    // Filled on the first call, which OnTestStart makes before the first test body runs, and
    // unchanged after that.
    static const Look look;
    return look;
}
#endif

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

int TestIsolation::TestsStarted() {
    return Started();
}

void TestIsolation::OnTestStart(const ::testing::TestInfo& test) {
    (void)test;
    ++Started();
#ifdef ZELVAT_TEST_WIDGETS
    (void)FirstLook();
#endif
    // Taken before the overrides below, so that the end hook undoes them along with the test's own
    // changes.
    _settings = SettingsNow();
    // Loopback whatever the namespace the tests run in says; a test that needs more sets it.
    qputenv("ZELVAT_LISTEN_ADDRESS", "127.0.0.1");
    qputenv("ZELVAT_BROADCAST_ADDRESS", "127.255.255.255");
    // A child process re-runs its parent's test over the parent's files.
    if (IsChildProcess())
        return;
    // The count keeps folders apart: the third test gets "zelvat-3". A child counts from 1 again
    // and would miss its parent's folder, so it returned above with the inherited one.
    const QString folder = TemporaryHome() + u"/zelvat-%1"_s.arg(Started());
    QDir().mkpath(folder);
    qputenv("ZELVAT_DATA_DIR", folder.toUtf8());
    Store::Reload();
}

void TestIsolation::OnTestEnd(const ::testing::TestInfo& test) {
    (void)test;
    // Goes first, so components shut down while the test's settings still stand.
    ProcessState::Reset();
    QLocale::setDefault(QLocale::c());
    Device::SetScreenSizeOverride(std::nullopt);
    Device::SetRecording(false);
    SoundPlayer::SetRecording(false);
#ifdef ZELVAT_TEST_WIDGETS
    FirstLook().Restore();
#endif
    // Two passes: this one removes variables that were not there before the test, the next one
    // writes back those it changed or removed.
    for (const QByteArray& name : SettingsNow().keys()) {
        if (!_settings.contains(name))
            qunsetenv(name.constData());
    }
    for (auto setting = _settings.cbegin(); setting != _settings.cend(); ++setting)
        qputenv(setting.key().constData(), setting.value());
    // Comes last, when the data folder's variable has its earlier value again.
    Store::Reload();
}

}  // namespace Zelvat::TestSupport
