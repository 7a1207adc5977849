#pragma once

#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>
#include <vector>

#include "core/Callback.h"
#include "core/ListenerTypeMismatch.h"
#include "core/Messages.h"
#include "core/SingletonComponent.h"
#include "platform/runtime/Tasks.h"

namespace Zelvat {

// The process-wide event bus: listeners register under an event name, and a broadcast of that name calls
// them synchronously in the order they were added. All listeners of one event share one listener type.
// A mismatched AddListener or RemoveListener logs the error and throws ListenerTypeMismatch; a mismatched
// Broadcast logs the error and calls nobody.
class Messenger : public QObject, public SingletonComponent<Messenger> {
    Q_OBJECT
public:
    Messenger() : SingletonComponent(this) {}

    template <class... Args>
    static void AddListener(const QString& eventType, const Callback<Args...>& listener) {
        if (Messenger* bus = Instance())
            bus->DoAddListener(eventType, listener);
    }

    // Removes the last listener equal to `listener` (same target and method). Does nothing once the bus
    // is gone at shutdown.
    template <class... Args>
    static void RemoveListener(const QString& eventType, const Callback<Args...>& listener) {
        if (Messenger* bus = Instance())
            bus->DoRemoveListener(eventType, listener);
    }

    // The argument types must be exactly those of the listeners: Broadcast<float>(name, 1) for a
    // Callback<float> event.
    template <class... Args>
    static void Broadcast(const QString& eventType, const Args&... args) {
        if (Messenger* bus = Instance())
            bus->DoBroadcast<Args...>(eventType, args...);
    }

    // Broadcasts the zero-argument event after `time` seconds, from a task of the bus.
    static void ScheduleBroadcast(const QString& eventType, float time);
    // Keeps the event's listeners through Cleanup.
    static void MarkAsPermanent(const QString& eventType);

    // Drops every event that is not permanent, with its listeners.
    void Cleanup();
    void PrintEventTable() const;

    // Signature checks: they log a mismatch and tell whether the listener's type agrees with the event's.
    bool OnListenerAdding(const QString& eventType, const CallbackBase& listenerBeingAdded);
    bool OnListenerRemoving(const QString& eventType, const CallbackBase& listenerBeingRemoved);
    // Drops the event's entry once it has no listeners left.
    void OnListenerRemoved(const QString& eventType);

protected:
    void OnDisable() override;

private:
    struct Entry {
        QString eventType;
        const ListenerType* type = nullptr;  // none while the list is empty
        QList<CallbackBase> listeners;
    };

    void DoAddListener(const QString& eventType, const CallbackBase& listener);
    void DoRemoveListener(const QString& eventType, const CallbackBase& listener);
    void DoMarkAsPermanent(const QString& eventType);
    void DoScheduledBroadcast(const QString& eventType, float time);
    Task BroadcastAfter(QString eventType, float time);

    template <class... Args>
    void DoBroadcast(const QString& eventType, const Args&... args);

    Entry* Find(const QString& eventType);
    const Entry* Find(const QString& eventType) const;
    Entry& FindOrCreate(const QString& eventType);
    void LogBroadcastSignatureException(const QString& eventType) const;

    std::vector<Entry> eventTable;  // in the order the events first got a listener
    QStringList permanentMessages;
};

template <class... Args>
void Messenger::DoBroadcast(const QString& eventType, const Args&... args) {
    const Entry* entry = Find(eventType);
    if (entry == nullptr)
        return;
    if (entry->type != &listenerTypeOf<Args...> || entry->listeners.isEmpty()) {
        LogBroadcastSignatureException(eventType);
        return;
    }
    // A shared copy of the list as it stands now: listeners that add or remove listeners while it runs
    // change the table's list, which takes effect from the next broadcast.
    const QList<CallbackBase> listeners = entry->listeners;
    for (const CallbackBase& listener : listeners)
        Callback<Args...>::Invoke(listener, args...);
}

}  // namespace Zelvat
