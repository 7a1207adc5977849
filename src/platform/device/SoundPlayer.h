#pragma once

#include <QList>
#include <QObject>
#include <QUrl>
#include <memory>

#include "platform/device/SoundOutput.h"

namespace Zelvat {

// Plays short clips (16-bit PCM WAV, a "qrc:" or "file:" address), each once and over whatever is
// already playing. In recording mode, for tests, plays are only written down and no audio device is used.
class SoundPlayer : public QObject {
    Q_OBJECT
public:
    explicit SoundPlayer(QObject* parent = nullptr);
    ~SoundPlayer() override;

    // Loads the sound module and reads the clips now, so that their first plays start on time.
    void Prepare(const QList<QUrl>& clips);
    void PlayOneShot(const QUrl& clip);
    // Whether a play is heard: the sound module loaded and an audio output there (always in recording
    // mode). Loads the module.
    bool HasOutput();
    // Plays a buffer of the app's own sound (a spoken text) once, at `volume` (0 to 1).
    void PlayPcm(const PcmBuffer& buffer, float volume);

    // Starts (or ends) a recording, with no plays in it.
    static void SetRecording(bool recording);
    // The outputs are made by `factory` instead of the module's; none goes back to the module.
    static void SetFactory(SoundOutputFactory* factory);

    // Every clip played in recording mode since it started, in order, by any player.
    static QList<QUrl> RecordedPlays();
    struct RecordedPcm {
        PcmBuffer buffer;
        float volume = 0;
    };
    // Every buffer played in recording mode, in order, by any player.
    static QList<RecordedPcm> RecordedPcmPlays();

signals:
    // Audio outputs appeared or went: HasOutput may say otherwise now.
    void outputChanged();

private:
    // The output, made on first use; null with no sound module.
    SoundOutput* LoadedOutput();
    // The same, and null while there is no audio output.
    SoundOutput* Output();
    void OnDevicesChanged();

    std::unique_ptr<SoundOutput> _output;
    bool _outputTried = false;
};

}  // namespace Zelvat
