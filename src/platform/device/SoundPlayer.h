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
    // Plays a buffer of the app's own sound (a spoken text) once, at `volume` (0 to 1).
    void PlayPcm(const PcmBuffer& buffer, float volume);

    static void SetRecording(bool recording);
    // Every clip played in recording mode, in order, by any player.
    static QList<QUrl> RecordedPlays();
    struct RecordedPcm {
        PcmBuffer buffer;
        float volume = 0;
    };
    // Every buffer played in recording mode, in order, by any player.
    static QList<RecordedPcm> RecordedPcmPlays();

private:
    // The output, made on first use; null with no sound module or no audio output.
    SoundOutput* Output();

    std::unique_ptr<SoundOutput> _output;
    bool _outputTried = false;
};

}  // namespace Zelvat
