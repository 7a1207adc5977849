#pragma once

#include <QString>
#include <vector>

#include "platform/runtime/Component.h"
#include "platform/runtime/FrameClock.h"

class QObject;

namespace Zelvat {

// The scene: every live component, their wake-up, enabling and per-frame steps.
// A layout is built in two phases: first every object is constructed, then WakeAll wakes each in the
// order it was built, so that one component can be found (FindObjectOfType) before its own wake has run.
class Runtime {
public:
    static void Register(Component* component);
    static void Unregister(Component* component);

    static void WakeAll();
    static void Wake(Component* component);

    // The first live, active component of class T, woken or not; none when there is none.
    template <class T>
    static T* FindObjectOfType();

    // A new object named `name` with one component of class T, woken at once. The runtime owns it.
    template <class T>
    static T* CreateObject(const QString& name);

    // Activation of objects that are not widgets (widgets are shown and hidden instead).
    static void SetActive(Component* component, bool active);

    // One frame: start what is new, step every enabled component, then resume the timed tasks.
    static void Frame(float deltaTime);
    static float DeltaTime();
    // The sum of the frame times; with the real driver, the time slept while nothing needed a frame is
    // not in it.
    static double Time();
    static long long FrameCount();

    // When the next frame is needed, in seconds from the start of the last frame: 0 when something is
    // pending for the very next one (a frame asked for, a key, a component to wake or start), otherwise the
    // earliest need of the enabled components and the timed tasks; infinity when nothing needs a frame.
    static double SecondsUntilNextFrameNeeded();
    // Asks for one frame soon, for something that happened between frames (input, a window shown).
    static void RequestFrame();
    // The clock of the driver that runs the frames, when it has one (the real driver sets itself; none
    // to unset).
    static void SetFrameClock(FrameClock* clock);
    // The part of the coming frame time that has passed already: the time since the last frame began by
    // the frame clock; 0 without one (the manual driver). Something that begins to count time between
    // two frames (a wait begun by a click) counts the next frame time less this.
    static double SecondsSinceFrame();

    // The by-name notification: calls the method `name` (a slot or Q_INVOKABLE without arguments) on every
    // active component that has one; the others are passed over.
    static void SendMessageToAll(const char* name);

    // Disables components below and at `object` and deletes it once control returns to the event loop.
    static void Destroy(QObject* object);
    // End of the app: every enabled component is disabled, then the objects the runtime created are deleted.
    static void Shutdown();

private:
    static const std::vector<Component*>& Components();
    static void Adopt(QObject* object);
    static void Activate(Component* component);
    static void Enable(Component* component);
    static void Disable(Component* component);
    friend class RuntimeEventFilter;
};

template <class T>
T* Runtime::FindObjectOfType() {
    for (Component* component : Components()) {
        if (component == nullptr || !component->IsActive())
            continue;
        if (T* found = dynamic_cast<T*>(component))
            return found;
    }
    return nullptr;
}

template <class T>
T* Runtime::CreateObject(const QString& name) {
    T* created = new T();
    created->setObjectName(name);
    Adopt(created);
    Wake(created);
    return created;
}

}  // namespace Zelvat
