/*
 * Wraps one non-blocking UDP descriptor and tells its owner through onReadyRead when there is
 * something to read. The constructor cannot return a failure, so it leaves the descriptor negative
 * and the reason in _error; the other methods check for that and do nothing. The owner binds the
 * port, then on each call reads with Receive while HasPendingDatagram says so.
 */
#include "lan/transport/PosixDatagramSocket.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <QSocketNotifier>
#include <cerrno>

using namespace Qt::Literals::StringLiterals;

namespace Zelvat {

namespace {
bool SetOption(int descriptor, int option) {
    const int on = 1;
    return setsockopt(descriptor, SOL_SOCKET, option, &on, sizeof on) == 0;
}
}  // namespace

PosixDatagramSocket::PosixDatagramSocket()
    : _descriptor(socket(AF_INET, SOCK_DGRAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0)) {
    if (_descriptor < 0) {
        Failed(u"no socket"_s);
        return;
    }
    // A refusal here is only recorded: the socket stays open and can still bind and receive.
    if (!SetOption(_descriptor, SO_BROADCAST))
        Failed(u"no broadcast"_s);
    _readable = std::make_unique<QSocketNotifier>(_descriptor, QSocketNotifier::Read);
    // The notifier is also the connection's context, so the lambda, which uses this object, cannot
    // be called once the notifier is gone.
    QObject::connect(_readable.get(), &QSocketNotifier::activated, _readable.get(), [this] {
        if (onReadyRead)
            onReadyRead();
    });
}

PosixDatagramSocket::~PosixDatagramSocket() {
    // The notifier goes before the descriptor is closed, or it would go on watching a number that
    // the system may give to another file.
    _readable.reset();
    if (_descriptor >= 0)
        close(_descriptor);
}

bool PosixDatagramSocket::Failed(const QString& what) {
    // errno must still be that of the failed call, so call this straight after it, before another
    // system call can change it.
    _error = what + u": "_s + qt_error_string(errno);
    return false;
}

bool PosixDatagramSocket::BindShared(quint16 port) {
    if (_descriptor < 0)
        return false;
    // Shared as the LAN module's sockets share it, so that both kinds listen on one machine together.
    if (!SetOption(_descriptor, SO_REUSEADDR))
        return Failed(u"the port cannot be shared"_s);
    sockaddr_in any{};
    any.sin_family = AF_INET;
    // The address structure takes network byte order: port 47777 (0xBAA1) is stored as the bytes
    // BA, A1.
    any.sin_port = htons(port);
    any.sin_addr.s_addr = htonl(INADDR_ANY);
    if (bind(_descriptor, reinterpret_cast<const sockaddr*>(&any), sizeof any) != 0)
        return Failed(u"cannot bind port %1"_s.arg(port));
    return true;
}

bool PosixDatagramSocket::Send(const QByteArray& datagram, const IpAddress& address, quint16 port) {
    if (_descriptor < 0)
        return false;
    if (!address.IsIPv4()) {
        _error = u"not an IPv4 address: "_s + address.ToString();
        return false;
    }
    sockaddr_in to{};
    to.sin_family = AF_INET;
    to.sin_port = htons(port);
    to.sin_addr.s_addr = htonl(address.ToIPv4());
    if (sendto(_descriptor, datagram.constData(), static_cast<size_t>(datagram.size()), 0,
               reinterpret_cast<const sockaddr*>(&to), sizeof to) < 0)
        return Failed(u"not sent"_s);
    return true;
}

// Peeks at one byte without taking the datagram off the queue, so the next Receive still gets it
// whole.
bool PosixDatagramSocket::HasPendingDatagram() const {
    char byte = 0;
    // An empty datagram is pending too: it reads as zero bytes.
    return _descriptor >= 0 && recv(_descriptor, &byte, 1, MSG_PEEK | MSG_DONTWAIT) >= 0;
}

DatagramSocket::Datagram PosixDatagramSocket::Receive(qint64 maxBytes) {
    Datagram datagram;
    if (_descriptor < 0 || maxBytes <= 0)
        return datagram;
    datagram.data.resize(maxBytes);
    sockaddr_in from{};
    socklen_t fromSize = sizeof from;
    // A longer datagram is cut to the buffer, and the rest of it dropped.
    const ssize_t received = recvfrom(_descriptor, datagram.data.data(), static_cast<size_t>(maxBytes),
                                      MSG_DONTWAIT, reinterpret_cast<sockaddr*>(&from), &fromSize);
    // A failed read returns -1 and becomes empty data, not a negative size.
    datagram.data.resize(received > 0 ? received : 0);
    // An empty datagram still gets its sender, while a failed read leaves the sender unset; that
    // tells the two apart.
    if (received >= 0 && from.sin_family == AF_INET)
        datagram.sender = IpAddress::FromIPv4(ntohl(from.sin_addr.s_addr)).ToString();
    return datagram;
}

}  // namespace Zelvat
