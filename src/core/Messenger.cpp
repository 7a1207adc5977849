/*
 * Keeps the bus's table of events and does the work behind the static calls, which do nothing when
 * Instance gives no bus. Adding and removing first pass a type check that logs a mismatch, so a
 * refused call throws with the listeners untouched. DoAddListener makes an entry with an event's
 * first listener, and DoRemoveListener drops it with the last. Entries live in a vector, so a
 * pointer from Find holds only until the table grows or shrinks.
 */
#include "core/Messenger.h"

#include <algorithm>

#include "platform/log/Debug.h"

using namespace Qt::Literals::StringLiterals;

namespace Zelvat {

namespace {
// Raised after the mismatch has been logged, so that the caller's mistake cannot pass unnoticed.
[[noreturn]] void ThrowTypeMismatch(const QString& eventType) {
    throw ListenerTypeMismatch("Listener type mismatch on event " + eventType.toStdString());
}
}  // namespace

void Messenger::ScheduleBroadcast(const QString& eventType, float time) {
    if (Messenger* bus = Instance())
        bus->DoScheduledBroadcast(eventType, time);
}

void Messenger::MarkAsPermanent(const QString& eventType) {
    if (Messenger* bus = Instance())
        bus->DoMarkAsPermanent(eventType);
}

void Messenger::Cleanup() {
    // The names are gathered first because erasing from the table inside a loop over it would
    // invalidate the loop's iterators. The permanent marks stay, so they hold for later cleanups
    // too.
    QStringList doomed;
    for (const Entry& entry : eventTable) {
        if (!permanentMessages.contains(entry.eventType))
            doomed.append(entry.eventType);
    }
    for (const QString& eventType : doomed) {
        std::erase_if(eventTable, [&eventType](const Entry& entry) { return entry.eventType == eventType; });
    }
}

void Messenger::PrintEventTable() const {
    Debug::Log(u"\t\t\t=== MESSENGER PrintEventTable ==="_s);
    for (const Entry& entry : eventTable) {
        const QString typeName = entry.type != nullptr ? entry.type->name() : u"null"_s;
        Debug::Log(u"\t\t\t"_s + entry.eventType + u"\t\t"_s + typeName);
    }
    Debug::Log(u"\n"_s);
}

bool Messenger::OnListenerAdding(const QString& eventType, const CallbackBase& listenerBeingAdded) {
    // Makes a missing entry before the check, which is why DoAddListener can dereference Find
    // without testing for null. An entry without listeners accepts any type; once it holds a
    // Callback<int>, only Callback<int> passes.
    const Entry& entry = FindOrCreate(eventType);
    if (entry.listeners.isEmpty() || entry.type == &listenerBeingAdded.Type())
        return true;
    Debug::LogError(
        u"Attempting to add listener with inconsistent signature for event type %1. Current listeners have "
        u"type %2 and listener being added has type %3"_s.arg(eventType, entry.type->name(),
                                                              listenerBeingAdded.TypeName()));
    return false;
}

bool Messenger::OnListenerRemoving(const QString& eventType, const CallbackBase& listenerBeingRemoved) {
    const Entry* entry = Find(eventType);
    if (entry == nullptr)
        return true;
    // The result is true although an error is logged: no types disagree, and DoRemoveListener goes
    // on to drop the empty entry.
    if (entry->listeners.isEmpty()) {
        Debug::LogError(
            u"Attempting to remove listener with for event type \"%1\" but current listener is null."_s.arg(
                eventType));
        return true;
    }
    if (entry->type == &listenerBeingRemoved.Type())
        return true;
    Debug::LogError(
        u"Attempting to remove listener with inconsistent signature for event type %1. Current listeners "
        u"have type %2 and listener being removed has type %3"_s.arg(eventType, entry->type->name(),
                                                                     listenerBeingRemoved.TypeName()));
    return false;
}

void Messenger::OnListenerRemoved(const QString& eventType) {
    std::erase_if(eventTable, [&eventType](const Entry& entry) {
        return entry.eventType == eventType && entry.listeners.isEmpty();
    });
}

void Messenger::OnDisable() {
    Cleanup();
}

void Messenger::DoAddListener(const QString& eventType, const CallbackBase& listener) {
    if (!OnListenerAdding(eventType, listener))
        ThrowTypeMismatch(eventType);
    Entry& entry = *Find(eventType);
    entry.type = &listener.Type();
    entry.listeners.append(listener);
}

void Messenger::DoRemoveListener(const QString& eventType, const CallbackBase& listener) {
    const bool typesAgree = OnListenerRemoving(eventType, listener);
    Entry* entry = Find(eventType);
    if (entry == nullptr)
        return;
    if (!typesAgree)
        ThrowTypeMismatch(eventType);
    // Searching from the end undoes the latest equal registration: from A, B, A, removing A leaves
    // A, B. A listener that was not added gives -1 and leaves the list as it is.
    const qsizetype last = entry->listeners.lastIndexOf(listener);
    if (last >= 0)
        entry->listeners.removeAt(last);
    OnListenerRemoved(eventType);
}

void Messenger::DoMarkAsPermanent(const QString& eventType) {
    // The event needs no entry yet, and marking it twice changes nothing, as Cleanup only asks
    // whether the name is contained.
    permanentMessages.append(eventType);
}

void Messenger::DoScheduledBroadcast(const QString& eventType, float time) {
    Tasks::Start(this, BroadcastAfter(eventType, time));
}

// Takes the name by value so that the coroutine's frame owns it during the wait; a reference could
// outlast the caller's string. Listeners are looked up after the wait, so those added meanwhile
// are called and those removed are not.
Task Messenger::BroadcastAfter(QString eventType, float time) {
    co_await WaitSeconds{time};
    DoBroadcast<>(eventType);
}

Messenger::Entry* Messenger::Find(const QString& eventType) {
    const auto found = std::find_if(eventTable.begin(), eventTable.end(), [&eventType](const Entry& entry) {
        return entry.eventType == eventType;
    });
    return found != eventTable.end() ? &*found : nullptr;
}

const Messenger::Entry* Messenger::Find(const QString& eventType) const {
    // The cast only reuses the search above, which changes nothing, and the result is const again.
    return const_cast<Messenger*>(this)->Find(eventType);
}

Messenger::Entry& Messenger::FindOrCreate(const QString& eventType) {
    if (Entry* entry = Find(eventType))
        return *entry;
    return eventTable.emplace_back(Entry{eventType, nullptr, {}});
}

void Messenger::LogBroadcastSignatureException(const QString& eventType) const {
    Debug::LogError(
        u"Broadcasting message \"%1\" but listeners have a different signature than the broadcaster."_s.arg(
            eventType));
}

}  // namespace Zelvat
