#pragma once

#include <QHash>
#include <QList>
#include <QObject>
#include <QUrl>

class QSoundEffect;

namespace Zelvat {

// Plays short clips (16-bit PCM WAV, a "qrc:" or "file:" address), each once and over whatever is
// already playing. In recording mode, for tests, plays are only written down and no audio device is used.
class SoundPlayer : public QObject {
    Q_OBJECT
public:
    explicit SoundPlayer(QObject* parent = nullptr);

    void PlayOneShot(const QUrl& clip);

    static void SetRecording(bool recording);
    // Every clip played in recording mode, in order, by any player.
    static QList<QUrl> RecordedPlays();

private:
    QSoundEffect* EffectFor(const QUrl& clip);
    QHash<QUrl, QSoundEffect*> _effects;
};

}  // namespace Zelvat
