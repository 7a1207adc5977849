/*
 * Moves work to the speech thread and back by queued calls: Request posts to _onThread, the engine
 * is made and speaks there, and the clip returns to this object's thread, where Deliver logs and
 * emits. While the thread runs, _engine and _engineTried are touched only on it, so they need no
 * lock.
 */
#include "platform/device/SpeechSynthesizer.h"

#include "platform/device/SpeechModule.h"
#include "platform/log/Debug.h"

using namespace Qt::Literals::StringLiterals;

namespace Zelvat {

SpeechSynthesizer::SpeechSynthesizer(QObject* parent)
    : QObject(parent), _onThread(std::make_unique<QObject>()) {
    _thread.setObjectName(u"Speech"_s);
    // Qt moves only objects without a parent to another thread, so this one is held by a
    // unique_ptr instead.
    _onThread->moveToThread(&_thread);
}

SpeechSynthesizer::~SpeechSynthesizer() {
    if (_thread.isRunning()) {
        // The engine ends on the thread it worked on, after the text it may be speaking.
        QMetaObject::invokeMethod(
            _onThread.get(), [this] { _engine.reset(); }, Qt::BlockingQueuedConnection);
        _thread.quit();
        // The thread must have ended before _thread is destroyed: destroying a running QThread
        // aborts the program.
        _thread.wait();
    }
}

void SpeechSynthesizer::Prepare() {
    if (_thread.isRunning())
        return;
    _thread.start(QThread::LowPriority);
    QMetaObject::invokeMethod(_onThread.get(), [this] {
        QString problem;
        // No engine and no problem means that the module itself did not load, which PluginModule
        // has logged already.
        if (Engine(&problem) == nullptr && !problem.isEmpty())
            QMetaObject::invokeMethod(this, [problem] { Debug::LogWarning(problem); });
    });
}

void SpeechSynthesizer::Request(quint64 request, const QString& text, const QString& voice) {
    Prepare();
    QMetaObject::invokeMethod(_onThread.get(), [this, request, text, voice] {
        QString problem;
        SpeechClip clip;
        if (SpeechEngine* engine = Engine(&problem))
            clip = engine->Synthesize(text, voice, &problem);
        QMetaObject::invokeMethod(this, [this, request, clip, problem] { Deliver(request, clip, problem); });
    });
}

SpeechEngine* SpeechSynthesizer::Engine(QString* problem) {
    if (!_engineTried) {
        // After a failure, later requests get null and an empty problem: each still delivers a
        // clip without samples, but the reason is not logged again.
        _engineTried = true;
        if (SpeechEngineFactory* factory = SpeechModule::Factory()) {
            _engine = factory->CreateEngine(problem);
            if (_engine == nullptr)
                *problem = u"No voice: "_s + *problem;
        }
    }
    return _engine.get();
}

void SpeechSynthesizer::Deliver(quint64 request, const SpeechClip& clip, const QString& problem) {
    if (!problem.isEmpty())
        Debug::LogWarning(problem);
    emit Synthesized(request, clip);
}

}  // namespace Zelvat
