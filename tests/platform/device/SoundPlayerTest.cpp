#include "platform/device/SoundPlayer.h"

#include <gtest/gtest.h>

#include <QSignalSpy>

#include "platform/device/FakeSoundOutput.h"

using namespace Zelvat;
using namespace Zelvat::Testing;
using namespace Qt::Literals::StringLiterals;

namespace {
const QUrl Clip(u"qrc:/sounds/nextlevel.wav"_s);

class SoundPlayerTest : public testing::Test {
protected:
    FakeSoundOutputs outputs;
};
}  // namespace

// With no audio output at the first clock (a TV whose sound comes up after the app) no sound played for
// the rest of the evening, even once a device had appeared.
TEST_F(SoundPlayerTest, ADeviceThatAppearsLateIsUsedForTheNextSoundAndOneThatGoesIsToldToo) {
    SoundPlayer player;
    QSignalSpy changes(&player, &SoundPlayer::outputChanged);
    player.Prepare({Clip});
    EXPECT_FALSE(player.HasOutput());
    player.PlayOneShot(Clip);
    EXPECT_TRUE(outputs.plays.isEmpty()) << "no device: nothing plays, rather than forever";

    outputs.SetDevice(true);
    EXPECT_EQ(changes.count(), 1);
    EXPECT_TRUE(player.HasOutput());
    player.PlayOneShot(Clip);
    EXPECT_EQ(outputs.plays, QList<QUrl>{Clip});

    outputs.SetDevice(false);
    EXPECT_EQ(changes.count(), 2);
    EXPECT_FALSE(player.HasOutput());
    player.PlayOneShot(Clip);
    EXPECT_EQ(outputs.plays.size(), 1);
}
