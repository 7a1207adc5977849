#pragma once

#include <QList>
#include <QObject>
#include <QUrl>
#include <memory>

namespace Zelvat {

class SoundOutput;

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

    // Starts (or ends) a recording, with no plays in it.
    static void SetRecording(bool recording);
    // Every clip played in recording mode since it started, in order, by any player.
    static QList<QUrl> RecordedPlays();

private:
    // The output, made on first use; null with no sound module or no audio output.
    SoundOutput* Output();

    std::unique_ptr<SoundOutput> _output;
    bool _outputTried = false;
};

}  // namespace Zelvat
