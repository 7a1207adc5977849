#pragma once

#include <QByteArray>
#include <QDeadlineTimer>
#include <QHash>
#include <QObject>
#include <QString>
#include <QThread>
#include <atomic>
#include <memory>

class QTcpSocket;
class QWebSocket;

namespace Zelvat {

// A thread that owns some of the host's viewers and writes to them, so that a publication costs the
// host's own thread one queue push however many viewers follow. Qt's WebSocket stays in charge of each
// connection in this thread: its pings and pongs, its close, its incoming limits. A publication arrives
// as one frame's bytes, encoded once for every viewer (the host's frames are unmasked), and goes out to
// each viewer in the order it was handed over. The calls are made from the host's thread; the signals
// come from this one.
class ViewerWriter : public QObject {
    Q_OBJECT
public:
    // What each viewer leaves unread, kept where the host's thread can read it.
    struct Unsent {
        std::atomic<qint64> bytes = 0;
    };

    // `unsentTotal` is what every writer's viewers leave unread together; `budget` its limit.
    ViewerWriter(qint64 silenceMilliseconds, std::atomic<qint64>& unsentTotal, qint64 budget);
    // Closes every viewer it owns and ends the thread.
    ~ViewerWriter() override;

    // One binary message as the frame every viewer is sent.
    static QByteArray BinaryFrame(const QByteArray& message);

    // Takes the viewer (without a parent, in the caller's thread) and its connection into this thread.
    std::shared_ptr<const Unsent> Adopt(quint64 viewer, QWebSocket* socket, QTcpSocket* link, bool page);
    enum class Audience { All, Pages };
    void Publish(const QByteArray& frame, Audience audience);
    void PublishTo(quint64 viewer, const QByteArray& frame);
    // Pings every viewer and sends `pageFrame` to the pages; a viewer that answered no ping within the
    // silence time is dropped.
    void Heartbeat(const QByteArray& pageFrame);
    // Closes the connection; no signal follows.
    void Drop(quint64 viewer);

signals:
    // The writer has closed the viewer's connection.
    void dropped(quint64 viewer, const QString& reason);
    // The viewer's connection is gone.
    void left(quint64 viewer);
    // All the viewers together leave more than the budget unread.
    void overBudget();

private:
    struct Viewer {
        quint64 id = 0;
        QWebSocket* socket = nullptr;
        QTcpSocket* link = nullptr;
        bool page = false;
        QDeadlineTimer answerDue;
        std::shared_ptr<Unsent> unsent = std::make_shared<Unsent>();
        bool gone = false;
    };
    using ViewerPointer = std::shared_ptr<Viewer>;

    // Runs `work` in the writer's thread, after everything handed over before it.
    template <typename Work>
    void InThread(Work work);
    void Watch(const ViewerPointer& viewer);
    static void ListenAgain(QTcpSocket& link);
    void Write(const ViewerPointer& viewer, const QByteArray& frame);
    void WriteTo(const QList<ViewerPointer>& viewers, const QByteArray& frame);
    static qint64 SendNow(QTcpSocket& link, const QByteArray& frame);
    void CountUnsent(Viewer& viewer);
    // Forgets the viewer and closes its connection; `reason` is told, unless empty.
    void Finish(const ViewerPointer& viewer, const QString& reason);
    // The viewer's connection is gone: forgotten, and told.
    void Left(const ViewerPointer& viewer);
    void CheckTheBudget();
    void CloseAll();

    QThread _thread;
    // Lives in the writer's thread: everything below is touched there alone.
    QObject _context;
    const qint64 _silenceMilliseconds;
    std::atomic<qint64>& _unsentTotal;
    const qint64 _budget;
    QHash<quint64, ViewerPointer> _viewers;
};

}  // namespace Zelvat
