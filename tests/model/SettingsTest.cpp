/*
 * Drives the saving and loading of the settings through the store, and pins what a first start, a
 * normal restart and damaged stored text each give. Tests that need a fresh process run twice: the
 * parent stores values and starts the same test again as a child, and the child takes the branch
 * that only reads and compares. The parent hands generated key names to the child through
 * environment variables.
 */
#include <gtest/gtest.h>

#include "model/Settings.h"
#include "platform/log/LogCapture.h"
#include "platform/store/Store.h"
#include "support/TestEnvironment.h"

using namespace Zelvat;
using namespace Qt::Literals::StringLiterals;

namespace {

const QString SettingsKey = u"zelvat_settings"_s;

// The green value has more digits than a float holds, so the exact comparison after a restart
// fails if the stored text rounds it too far.
const Settings Custom{Color{0.46F, 0.123456789F, 0.3F, 0.5F}, 4};

QString Environment(const char* name) {
    return qEnvironmentVariable(name);
}

}  // namespace

TEST(Settings, WithNothingStoredLoadGivesTheDefaultsAndWritesNothing) {
    StoreLoadOutcome outcome;
    const Settings settings = Settings::Load(&outcome);
    EXPECT_EQ(settings.BackgroundColor, (Color{0.46F, 0.77F, 1, 1}));
    EXPECT_EQ(settings.BackgroundImageIndex, 0);
    EXPECT_FALSE(outcome.KeptAside());
    EXPECT_FALSE(Store::HasKey(SettingsKey));
}

TEST(Settings, SavedValuesAreLoadedByTheNextStartExactly) {
    if (TestSupport::IsChildProcess()) {
        EXPECT_EQ(Settings::Load(), Custom);
        // Without this return the child would go on to save and start a child of its own.
        return;
    }
    EXPECT_TRUE(Settings::Save(Custom).Succeeded());
    EXPECT_EQ(TestSupport::RunCurrentTestInChildProcess(), 0);
}

TEST(Settings, StoredTextWithoutAPictureLoadsPictureZero) {
    // Blue and alpha are absent here and read as 0, not as their defaults of 1.
    Store::SetString(SettingsKey,
                     u"<Settings><BackgroundColor><r>1</r><g>1</g></BackgroundColor></Settings>"_s);
    EXPECT_EQ(Settings::Load(), (Settings{Color{1, 1, 0, 0}, 0}));
}

// Unreadable stored settings used to stop the start-up with no settings in force, and the next save
// overwrote what the user had stored.
TEST(Settings, UnreadableStoredTextIsKeptAsideAndTheDefaultsGoOn) {
    const QString first = u"<Settings><BackgroundImageIndex>two</BackgroundImageIndex></Settings>"_s;
    const QString second = u"<Settings>"_s;
    if (TestSupport::IsChildProcess()) {
        EXPECT_EQ(Store::GetString(Environment("ZELVAT_TEST_FIRST_KEY")), first);
        EXPECT_EQ(Store::GetString(Environment("ZELVAT_TEST_SECOND_KEY")), second);
        EXPECT_EQ(Settings::Load(), Custom);
        return;
    }
    Store::SetString(SettingsKey, first);
    EXPECT_TRUE(Store::Save().Succeeded());
    LogCapture log;
    StoreLoadOutcome outcome;
    EXPECT_EQ(Settings::Load(&outcome), Settings{});
    ASSERT_TRUE(outcome.KeptAside());
    // Copied now, because outcome is reused by the loads below.
    const QString firstKey = *outcome.keptAsideKey;
    EXPECT_TRUE(firstKey.startsWith(u"zelvat_settings_unreadable_"_s));
    EXPECT_EQ(log.Count(LogLevel::Error), 1);
    EXPECT_TRUE(log.Entries().first().text.contains(firstKey));
    EXPECT_EQ(Store::GetString(firstKey), first);

    // The normal key now reads, so a later load keeps nothing more aside.
    Settings::Load(&outcome);
    EXPECT_FALSE(outcome.KeptAside());

    // A second bad text must get a key of its own, or it would overwrite the first one kept aside.
    Store::SetString(SettingsKey, second);
    Settings::Load(&outcome);
    ASSERT_TRUE(outcome.KeptAside());
    EXPECT_NE(*outcome.keptAsideKey, firstKey);
    qputenv("ZELVAT_TEST_FIRST_KEY", firstKey.toUtf8());
    qputenv("ZELVAT_TEST_SECOND_KEY", outcome.keptAsideKey->toUtf8());

    EXPECT_TRUE(Settings::Save(Custom).Succeeded());
    EXPECT_EQ(TestSupport::RunCurrentTestInChildProcess(), 0);
}
