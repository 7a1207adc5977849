#pragma once

#include <QElapsedTimer>
#include <QHash>
#include <QLocale>
#include <QObject>
#include <QString>
#include <QTimer>
#include <algorithm>
#include <functional>

#include "platform/log/Debug.h"

namespace Zelvat {

// Log lines caused by what others send (datagrams, connections, messages) go through here, by kind, so
// that nobody on the network can flood the log: of each kind, the first few lines of a period are
// written, the rest only counted, and one line at the end of the period tells how many were left out.
// Header only: the LAN module, which has no link to the app, keeps one of its own.
class LogLimiter {
public:
    static constexpr int FirstLines = 5;
    static constexpr int DefaultPeriodMs = 10000;

    using Writer = std::function<void(LogLevel level, const QString& text)>;
    explicit LogLimiter(Writer writer, int periodMs = DefaultPeriodMs)
        : _writer(std::move(writer)), _periodMs(periodMs) {}

    // `kind` names the cause in the summary line ("unreadable datagram").
    void Write(const char* kind, LogLevel level, const QString& text) {
        Kind& counted = _kinds[QByteArray(kind)];
        if (!counted.period.isValid() || counted.period.hasExpired(_periodMs)) {
            counted.period.start();
            counted.written = 0;
        }
        if (counted.written < FirstLines) {
            ++counted.written;
            _writer(level, text);
            return;
        }
        if (counted.dropped++ == 0) {
            const qint64 left = std::max<qint64>(0, _periodMs - counted.period.elapsed());
            QTimer::singleShot(left, &_timers,
                               [this, name = QByteArray(kind), level] { Summarise(name, level); });
        }
    }

private:
    struct Kind {
        QElapsedTimer period;
        int written = 0;
        qint64 dropped = 0;
    };

    void Summarise(const QByteArray& kind, LogLevel level) {
        Kind& counted = _kinds[kind];
        if (counted.dropped == 0)
            return;
        _writer(level, QStringLiteral("Left out %1 more log lines of the kind \"%2\" in the last %3 s")
                           .arg(counted.dropped)
                           .arg(QString::fromLatin1(kind))
                           .arg(QLocale::c().toString(_periodMs / 1000.0)));
        counted.dropped = 0;
    }

    Writer _writer;
    int _periodMs;
    QHash<QByteArray, Kind> _kinds;
    // The summaries' timers end with the limiter.
    QObject _timers;
};

}  // namespace Zelvat
