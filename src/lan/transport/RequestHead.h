#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <QString>
#include <QStringView>
#include <algorithm>
#include <initializer_list>

namespace Zelvat {

// The first look at what a connection to the host sends, before anything parses it: the request line and
// headers must end within MaxBytes (431 at once otherwise, not at the time-out), the version must be
// HTTP/1.0 or 1.1 (505), and a WebSocket upgrade must carry a Sec-WebSocket-Key of 24 base64 characters
// (400) and ask for one of the paths the host serves WebSockets on (404). Header only: the LAN module uses
// it too.
class RequestHead {
public:
    // The request line, the headers the page's answer allows (8 KiB) and room for both.
    static constexpr qsizetype MaxBytes = 2048 + 8192 + 1024;

    struct Verdict {
        enum class Kind { Incomplete, Accepted, Refused } kind = Kind::Incomplete;
        int status = 0;
        QByteArray reason;
    };

    // `buffered` is what has arrived so far (at most MaxBytes + 1 of it is looked at); `webSocketPaths` the
    // paths a WebSocket may ask for (the viewers', the page's, the director's).
    static Verdict Judge(QByteArrayView buffered, std::initializer_list<QStringView> webSocketPaths) {
        const qsizetype end = buffered.indexOf(QByteArrayView("\r\n\r\n"));
        if (end < 0 || end + 4 > MaxBytes)
            return buffered.size() > MaxBytes ? Refused(431, "Request Header Fields Too Large") : Verdict{};
        const QList<QByteArray> lines = buffered.first(end).toByteArray().split('\n');
        const QList<QByteArray> requestLine = lines.first().trimmed().split(' ');
        if (requestLine.size() != 3)
            return Refused(400, "Bad Request");
        if (requestLine.at(2) != "HTTP/1.1" && requestLine.at(2) != "HTTP/1.0")
            return Refused(505, "HTTP Version Not Supported");
        if (Header(lines, "upgrade").compare("websocket", Qt::CaseInsensitive) != 0)
            return {Verdict::Kind::Accepted, 0, {}};
        if (!IsKey(Header(lines, "sec-websocket-key")))
            return Refused(400, "Bad Request");
        const QString path = QString::fromLatin1(requestLine.at(1).split('?').first());
        if (std::find(webSocketPaths.begin(), webSocketPaths.end(), path) == webSocketPaths.end())
            return Refused(404, "Not Found");
        return {Verdict::Kind::Accepted, 0, {}};
    }

    // 16 random bytes in base64: 22 characters of the alphabet, then "==".
    static bool IsKey(QByteArrayView key) {
        if (key.size() != 24 || !key.endsWith("=="))
            return false;
        for (const char character : key.first(22)) {
            const bool base64 =
                (character >= 'A' && character <= 'Z') || (character >= 'a' && character <= 'z') ||
                (character >= '0' && character <= '9') || character == '+' || character == '/';
            if (!base64)
                return false;
        }
        return true;
    }

private:
    static Verdict Refused(int status, const char* reason) {
        return {Verdict::Kind::Refused, status, reason};
    }

    // The value of the first header of that name (compared without case), trimmed; empty when none.
    static QByteArray Header(const QList<QByteArray>& lines, QByteArrayView name) {
        for (qsizetype index = 1; index < lines.size(); ++index) {
            const QByteArray& line = lines.at(index);
            const qsizetype colon = line.indexOf(':');
            if (colon > 0 && line.first(colon).trimmed().compare(name, Qt::CaseInsensitive) == 0)
                return line.sliced(colon + 1).trimmed();
        }
        return {};
    }
};

}  // namespace Zelvat
