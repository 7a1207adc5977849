#include "plugins/lan/ViewerWriter.h"

#include <sys/socket.h>
#include <QSocketNotifier>
#include <QTcpSocket>
#include <QWebSocket>
#include <QtEndian>
#include <algorithm>

#include "lan/transport/LanServer.h"

using namespace Qt::Literals::StringLiterals;

namespace Zelvat {

ViewerWriter::ViewerWriter(qint64 silenceMilliseconds, std::atomic<qint64>& unsentTotal, qint64 budget)
    : _silenceMilliseconds(silenceMilliseconds), _unsentTotal(unsentTotal), _budget(budget) {
    _thread.setObjectName(u"viewer writer"_s);
    _context.moveToThread(&_thread);
    _thread.start();
}

ViewerWriter::~ViewerWriter() {
    // Ended from inside: a quit from here would leave what is queued before it undone.
    InThread([this] {
        CloseAll();
        _thread.quit();
    });
    _thread.wait();
}

QByteArray ViewerWriter::BinaryFrame(const QByteArray& message) {
    constexpr char FinalBinary = '\x82';
    const auto size = static_cast<quint64>(message.size());
    QByteArray frame;
    frame.reserve(message.size() + 10);
    frame.append(FinalBinary);
    if (size < 126) {
        frame.append(static_cast<char>(size));
    } else if (size <= 0xFFFF) {
        frame.append(char(126));
        char length[2];
        qToBigEndian(static_cast<quint16>(size), length);
        frame.append(length, 2);
    } else {
        frame.append(char(127));
        char length[8];
        qToBigEndian(size, length);
        frame.append(length, 8);
    }
    return frame + message;
}

template <typename Work>
void ViewerWriter::InThread(Work work) {
    QMetaObject::invokeMethod(&_context, std::move(work), Qt::QueuedConnection);
}

std::shared_ptr<const ViewerWriter::Unsent> ViewerWriter::Adopt(quint64 id, QWebSocket* socket,
                                                                QTcpSocket* link, bool page) {
    auto viewer = std::make_shared<Viewer>();
    viewer->id = id;
    viewer->socket = socket;
    viewer->link = link;
    viewer->page = page;
    viewer->answerDue = QDeadlineTimer(_silenceMilliseconds);
    // Watched from before the move: nothing the viewer does in the writer's thread goes unseen.
    Watch(viewer);
    // The WebSocket's own connection, which the WebSocket does not own: written to in the same thread as
    // the WebSocket writes its own frames, so that the two never interleave, and deleted after it.
    link->setParent(nullptr);
    link->moveToThread(&_thread);
    socket->moveToThread(&_thread);
    InThread([this, viewer] {
        if (viewer->gone)
            return;
        if (viewer->socket->state() != QAbstractSocket::ConnectedState) {
            Left(viewer);
            return;
        }
        _viewers.insert(viewer->id, viewer);
        ListenAgain(*viewer->link);
    });
    return viewer->unsent;
}

// A socket's read notifier, moved with it, is enabled but not heard in its new thread (Qt 6.4): enabled
// again from there, it is.
void ViewerWriter::ListenAgain(QTcpSocket& link) {
    const QList<QSocketNotifier*> notifiers = link.findChildren<QSocketNotifier*>();
    for (QSocketNotifier* notifier : notifiers) {
        if (notifier->isEnabled()) {
            notifier->setEnabled(false);
            notifier->setEnabled(true);
        }
    }
}

void ViewerWriter::Watch(const ViewerPointer& viewer) {
    QWebSocket* socket = viewer->socket;
    const auto sentAMessage = [this, viewer] {
        if (!viewer->gone)
            Finish(viewer, u"it sent a message"_s);
    };
    QObject::connect(socket, &QWebSocket::textMessageReceived, &_context, sentAMessage);
    QObject::connect(socket, &QWebSocket::binaryMessageReceived, &_context, sentAMessage);
    QObject::connect(socket, &QWebSocket::disconnected, &_context, [this, viewer] { Left(viewer); });
    QObject::connect(socket, &QWebSocket::pong, &_context,
                     [this, viewer] { viewer->answerDue = QDeadlineTimer(_silenceMilliseconds); });
    QObject::connect(socket, &QWebSocket::bytesWritten, &_context, [this, viewer] { CountUnsent(*viewer); });
}

void ViewerWriter::Publish(const QByteArray& frame, Audience audience) {
    InThread([this, frame, audience] {
        QList<ViewerPointer> viewers;
        viewers.reserve(_viewers.size());
        for (const ViewerPointer& viewer : std::as_const(_viewers)) {
            if (audience == Audience::All || viewer->page)
                viewers.append(viewer);
        }
        WriteTo(viewers, frame);
    });
}

void ViewerWriter::PublishTo(quint64 id, const QByteArray& frame) {
    InThread([this, id, frame] {
        if (const ViewerPointer viewer = _viewers.value(id))
            WriteTo({viewer}, frame);
    });
}

// The list is a copy: a viewer dropped on the way leaves the writer's viewers.
void ViewerWriter::WriteTo(const QList<ViewerPointer>& viewers, const QByteArray& frame) {
    for (const ViewerPointer& viewer : viewers)
        Write(viewer, frame);
    CheckTheBudget();
}

void ViewerWriter::Write(const ViewerPointer& viewer, const QByteArray& frame) {
    if (viewer->gone || viewer->socket->state() != QAbstractSocket::ConnectedState)
        return;
    const qint64 sent = viewer->link->bytesToWrite() == 0 ? SendNow(*viewer->link, frame) : 0;
    if (sent < frame.size()) {
        viewer->link->write(frame.constData() + sent, frame.size() - sent);
        viewer->link->flush();
    }
    CountUnsent(*viewer);
    if (viewer->link->bytesToWrite() > LanServer::MaxUnsentBytes)
        Finish(viewer, u"it does not read what is sent"_s);
}

// With nothing of its own waiting, a frame goes straight to the connection, as much as the system takes at
// once; the rest waits in the socket behind it. Nothing else writes to the connection in the meantime:
// the WebSocket's own frames are written in this thread too.
qint64 ViewerWriter::SendNow(QTcpSocket& link, const QByteArray& frame) {
    const ssize_t sent = ::send(static_cast<int>(link.socketDescriptor()), frame.constData(),
                                static_cast<std::size_t>(frame.size()), MSG_DONTWAIT | MSG_NOSIGNAL);
    // A failure is the socket's own to find and tell, on the way it writes the frame itself.
    return std::max<qint64>(sent, 0);
}

void ViewerWriter::CountUnsent(Viewer& viewer) {
    if (viewer.gone)
        return;
    const qint64 unsent = viewer.link->bytesToWrite();
    _unsentTotal += unsent - viewer.unsent->bytes.exchange(unsent);
}

void ViewerWriter::Left(const ViewerPointer& viewer) {
    if (viewer->gone)
        return;
    Finish(viewer, {});
    emit left(viewer->id);
}

void ViewerWriter::CheckTheBudget() {
    if (_unsentTotal.load() > _budget)
        emit overBudget();
}

void ViewerWriter::Heartbeat(const QByteArray& pageFrame) {
    InThread([this, pageFrame] {
        const QList<ViewerPointer> viewers = _viewers.values();
        for (const ViewerPointer& viewer : viewers) {
            if (viewer->answerDue.hasExpired())
                Finish(viewer, u"it answers no ping"_s);
            else
                viewer->socket->ping();
        }
        QList<ViewerPointer> pages;
        for (const ViewerPointer& viewer : std::as_const(_viewers)) {
            if (viewer->page)
                pages.append(viewer);
        }
        WriteTo(pages, pageFrame);
    });
}

void ViewerWriter::Drop(quint64 id) {
    InThread([this, id] {
        if (const ViewerPointer viewer = _viewers.value(id))
            Finish(viewer, {});
    });
}

void ViewerWriter::Finish(const ViewerPointer& viewer, const QString& reason) {
    viewer->gone = true;
    _viewers.remove(viewer->id);
    _unsentTotal -= viewer->unsent->bytes.exchange(0);
    QObject::disconnect(viewer->socket, nullptr, &_context, nullptr);
    viewer->socket->abort();
    // Later: this may run inside one of the socket's own signals.
    viewer->socket->deleteLater();
    viewer->link->deleteLater();
    if (!reason.isEmpty())
        emit dropped(viewer->id, reason);
}

void ViewerWriter::CloseAll() {
    for (const ViewerPointer& viewer : std::as_const(_viewers)) {
        QObject::disconnect(viewer->socket, nullptr, &_context, nullptr);
        viewer->socket->close(QWebSocketProtocol::CloseCodeGoingAway);
        viewer->socket->flush();
        delete viewer->socket;
        delete viewer->link;
        _unsentTotal -= viewer->unsent->bytes.exchange(0);
    }
    _viewers.clear();
}

}  // namespace Zelvat
