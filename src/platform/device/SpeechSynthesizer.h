#pragma once

#include <QObject>
#include <QString>
#include <QThread>
#include <memory>

#include "platform/device/SpeechEngine.h"

namespace Zelvat {

// Speaks texts to sound on a thread of its own, through the speech module, so that the frames never
// wait for a voice. The module is loaded by Prepare or by the first text, not before.
class SpeechSynthesizer : public QObject {
    Q_OBJECT
public:
    explicit SpeechSynthesizer(QObject* parent = nullptr);
    // Waits for the text being spoken, if any; the texts still waiting are dropped.
    ~SpeechSynthesizer() override;
    SpeechSynthesizer(const SpeechSynthesizer&) = delete;
    SpeechSynthesizer& operator=(const SpeechSynthesizer&) = delete;

    // Starts the thread and loads the module there, ahead of the first text.
    void Prepare();
    // Speaks `text` with the voice `voice` names ("fr"); Synthesized follows with the same `request`, on
    // this object's thread, with a clip without samples when it could not be spoken (why is logged).
    void Request(quint64 request, const QString& text, const QString& voice);

signals:
    void Synthesized(quint64 request, const Zelvat::SpeechClip& clip);

private:
    // On the thread: the engine, made at the first need; null when there is none (said once).
    SpeechEngine* Engine(QString* problem);
    void Deliver(quint64 request, const SpeechClip& clip, const QString& problem);

    QThread _thread;
    // Lives on the thread: what is asked of the thread runs in its context.
    std::unique_ptr<QObject> _onThread;
    std::unique_ptr<SpeechEngine> _engine;
    bool _engineTried = false;
};

}  // namespace Zelvat
