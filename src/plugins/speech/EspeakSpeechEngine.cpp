#include "plugins/speech/EspeakSpeechEngine.h"

#include <espeak-ng/speak_lib.h>

#include <mutex>

using namespace Qt::Literals::StringLiterals;

namespace Zelvat {

namespace {
// The longest text an announcement speaks is a few seconds; the library hands its samples over in
// blocks of this many milliseconds.
constexpr int BlockMilliseconds = 200;

// The library calls back with each block of samples of the text being spoken, into the buffer the
// synthesis passed as its user data.
int CollectSamples(short* samples, int count, espeak_EVENT* events) {
    if (samples == nullptr || count <= 0 || events == nullptr || events->user_data == nullptr)
        return 0;
    auto* collected = static_cast<QByteArray*>(events->user_data);
    collected->append(reinterpret_cast<const char*>(samples), static_cast<qsizetype>(count) * 2);
    return 0;
}

QString VoiceName() {
    const espeak_VOICE* current = espeak_GetCurrentVoice();
    // `languages` is a priority byte and then the language's name.
    if (current == nullptr || current->languages == nullptr || current->languages[0] == '\0')
        return {};
    return QString::fromUtf8(current->languages + 1);
}

std::mutex& LibraryLock() {
    static std::mutex lock;
    return lock;
}
}  // namespace

std::unique_ptr<EspeakSpeechEngine> EspeakSpeechEngine::Start(QString* problem) {
    static const int sampleRate = [] {
        const std::lock_guard<std::mutex> locked(LibraryLock());
        // Failing to find its data, the library would otherwise end the process.
        const int rate = espeak_Initialize(AUDIO_OUTPUT_SYNCHRONOUS, BlockMilliseconds, nullptr,
                                           espeakINITIALIZE_DONT_EXIT);
        if (rate > 0)
            espeak_SetSynthCallback(&CollectSamples);
        return rate;
    }();
    if (sampleRate <= 0) {
        if (problem != nullptr)
            *problem = u"the speech library could not start (are its voices, espeak-ng-data, installed?)"_s;
        return nullptr;
    }
    return std::unique_ptr<EspeakSpeechEngine>(new EspeakSpeechEngine(sampleRate));
}

SpeechClip EspeakSpeechEngine::Synthesize(const QString& text, const QString& voice, QString* problem) {
    const std::lock_guard<std::mutex> locked(LibraryLock());
    const QByteArray voiceName = voice.toUtf8();
    if (espeak_SetVoiceByName(voiceName.constData()) != EE_OK) {
        if (problem != nullptr)
            *problem = u"no voice "_s + voice;
        return {};
    }
    const QByteArray utf8 = text.toUtf8();
    QByteArray samples;
    const espeak_ERROR spoken = espeak_Synth(utf8.constData(), static_cast<size_t>(utf8.size()) + 1, 0,
                                             POS_CHARACTER, 0, espeakCHARS_UTF8, nullptr, &samples);
    if (spoken != EE_OK || samples.isEmpty()) {
        if (problem != nullptr)
            *problem = u"the voice "_s + voice + u" said nothing"_s;
        return {};
    }
    return SpeechClip{PcmBuffer{samples, _sampleRate}, VoiceName()};
}

}  // namespace Zelvat
