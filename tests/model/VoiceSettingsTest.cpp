/*
 * Checks that voice settings are kept as versioned JSON under their own store key and come back as
 * saved. Loading treats text in two ways: an object of the known version may lack members or hold
 * a volume out of range and is still used, while text that is damaged, of another version or of a
 * wrong type is kept aside whole and the defaults apply. The default for on depends on
 * ZELVAT_DEVICE, so tests that rely on it set the variable first.
 */
#include "model/VoiceSettings.h"

#include <gtest/gtest.h>

#include "platform/log/LogCapture.h"
#include "platform/store/Store.h"

using namespace Zelvat;
using namespace Qt::Literals::StringLiterals;

TEST(VoiceSettings, AreStoredApartAsVersionedJsonAndReadBackAsSaved) {
    VoiceSettings chosen;
    chosen.on = false;
    // 0.25 is exact in binary, so the text expected below does not depend on rounding.
    chosen.volume = 0.25F;
    chosen.sayBlinds = false;
    ASSERT_TRUE(VoiceSettings::Save(chosen).Succeeded());
    EXPECT_EQ(Store::GetString(u"zelvat_x_voice"_s),
              u"{\"on\":false,\"sayBlinds\":false,\"version\":1,\"volume\":0.25}"_s);
    EXPECT_FALSE(Store::HasKey(u"zelvat_settings"_s)) << "the appearance settings are not touched";
    Store::Reload();
    EXPECT_EQ(VoiceSettings::Load(), chosen);
}

TEST(VoiceSettings, ReadWhatTheyCanAndKeepTheDefaultsForTheRest) {
    qputenv("ZELVAT_DEVICE", "desktop");
    // Volume is clamped to the range 0 to 1, so 7 gives 1 and -1 gives 0; a missing one gives 0.8.
    const struct {
        const char* name;
        QString stored;
        bool on;
        float volume;
        bool sayBlinds;
    } cases[] = {
        {"members missing", u"{\"version\":1,\"on\":false}"_s, false, 0.8F, true},
        {"a volume out of range", u"{\"version\":1,\"volume\":7}"_s, true, 1.0F, true},
        {"an unknown member", u"{\"version\":1,\"pitch\":3,\"volume\":-1}"_s, true, 0.0F, true},
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(each.name);
        Store::SetString(VoiceSettings::StoreKey, each.stored);
        StoreLoadOutcome outcome;
        const VoiceSettings loaded = VoiceSettings::Load(&outcome);
        EXPECT_FALSE(outcome.KeptAside());
        EXPECT_EQ(loaded.on, each.on);
        EXPECT_FLOAT_EQ(loaded.volume, each.volume);
        EXPECT_EQ(loaded.sayBlinds, each.sayBlinds);
    }
}

TEST(VoiceSettings, WithNothingStoredAreOnOnADesktopAndOffOnAPhone) {
    ASSERT_FALSE(Store::HasKey(VoiceSettings::StoreKey));
    qputenv("ZELVAT_DEVICE", "phone");
    EXPECT_FALSE(VoiceSettings::Load().on);
    // The second load must follow the changed variable, so the device cannot be remembered from
    // the first.
    qputenv("ZELVAT_DEVICE", "desktop");
    EXPECT_TRUE(VoiceSettings::Load().on);
    EXPECT_FALSE(Store::HasKey(VoiceSettings::StoreKey)) << "nothing is written";
}

TEST(VoiceSettings, UnreadableStoredTextIsKeptAsideAndTheDefaultsGoOn) {
    qputenv("ZELVAT_DEVICE", "desktop");
    // A missing version discards the whole text: the third one says on is false, yet the default
    // of true applies.
    const QString unreadable[] = {u"{\"version\":1,\"on\":"_s, u"[1]"_s, u"{\"on\":false}"_s,
                                  u"{\"version\":2,\"on\":false}"_s, u"{\"version\":1,\"on\":\"no\"}"_s};
    for (const QString& stored : unreadable) {
        SCOPED_TRACE(stored.toStdString());
        Store::SetString(VoiceSettings::StoreKey, stored);
        LogCapture log;
        StoreLoadOutcome outcome;
        EXPECT_EQ(VoiceSettings::Load(&outcome), VoiceSettings::Defaults());
        ASSERT_TRUE(outcome.KeptAside());
        EXPECT_EQ(Store::GetString(*outcome.keptAsideKey), stored);
        EXPECT_EQ(Store::GetString(VoiceSettings::StoreKey), VoiceSettings::Defaults().ToJson());
    }
}
