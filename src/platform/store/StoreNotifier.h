#pragma once

#include <QObject>

namespace Zelvat {

// What the store tells those who show its state: the user's view of a failed save is out of date once a
// later save reaches the disk.
class StoreNotifier : public QObject {
    Q_OBJECT
public:
    // The one notifier of the process, on the main thread.
    static StoreNotifier* Instance();

signals:
    // A save reached the disk, and everything held in memory with it.
    void Saved();
};

}  // namespace Zelvat
