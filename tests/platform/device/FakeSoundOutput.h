#pragma once

#include <QList>
#include <QUrl>
#include <functional>
#include <memory>

#include "platform/device/SoundOutput.h"
#include "platform/device/SoundPlayer.h"

namespace Zelvat::Testing {

// Audio outputs that a test plugs in and out: every output made plays into one list while a device is
// there, and each is told when the test changes the devices. From its making to its end, the sound
// players make their outputs here and really play.
class FakeSoundOutputs : public SoundOutputFactory {
public:
    FakeSoundOutputs() {
        SoundPlayer::SetRecording(false);
        SoundPlayer::SetFactory(this);
    }
    ~FakeSoundOutputs() override { SoundPlayer::SetFactory(nullptr); }
    FakeSoundOutputs(const FakeSoundOutputs&) = delete;
    FakeSoundOutputs& operator=(const FakeSoundOutputs&) = delete;

    std::unique_ptr<SoundOutput> CreateOutput() override { return std::make_unique<Output>(*this); }

    // Plugs a device in (true) or out, and tells every output made, as the system does.
    void SetDevice(bool present) {
        device = present;
        for (const std::function<void()>& changed : listeners)
            changed();
    }

    bool device = false;
    QList<QUrl> plays;
    QList<std::function<void()>> listeners;

private:
    class Output : public SoundOutput {
    public:
        explicit Output(FakeSoundOutputs& outputs) : _outputs(outputs) {}
        bool HasDevice() const override { return _outputs.device; }
        void Prepare(const QUrl& /*clip*/) override {}
        void Play(const QUrl& clip) override { _outputs.plays.append(clip); }
        void PlayPcm(const PcmBuffer& /*buffer*/, float /*volume*/) override {}
        void SetDevicesChanged(std::function<void()> changed) override {
            _outputs.listeners.append(std::move(changed));
        }

    private:
        FakeSoundOutputs& _outputs;
    };
};

}  // namespace Zelvat::Testing
