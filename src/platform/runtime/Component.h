#pragma once

#include <limits>

class QObject;

namespace Zelvat {

// A piece of behaviour that the runtime drives through its life: woken once after it is built, enabled
// while its object is active (a widget: while it is shown), started before its first frame, stepped every
// frame while enabled, disabled when its object is hidden or shut down. Being destroyed is the destructor.
// A component is also a Qt object: derive from QObject (or a QWidget) first and pass `this` here.
class Component {
public:
    explicit Component(QObject* self);
    virtual ~Component();
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;

    QObject* Object() const { return _self; }
    // Active: a widget that is shown, or any other object that has not been deactivated.
    bool IsActive() const;
    bool IsEnabled() const { return _enabled; }

    // When this component next needs a frame, in seconds from the start of the last frame: 0 for every
    // frame (a slide, a tween), the time to its next change (the clock's next whole second), or infinity
    // when nothing changes until something happens to it (the default). The real frame driver sleeps
    // until the earliest need of the enabled components, the next timed task or input; it asks again
    // after every frame and whenever the event loop is about to wait, so a need that changes between
    // frames (a click, a network message) is seen at once. With a need of some seconds the next frame
    // time holds all of them; a change made between frames (a pause, a seek) falls inside the next frame
    // time, of which Runtime::SecondsSinceFrame() has passed already.
    virtual double SecondsUntilNextFrameNeeded() const { return std::numeric_limits<double>::infinity(); }

protected:
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void OnDisable() {}
    virtual void Start() {}
    virtual void Update(float deltaTime) { (void)deltaTime; }

private:
    friend class Runtime;
    QObject* _self;
    bool _awake = false;
    bool _enabled = false;
    bool _started = false;
    bool _deactivated = false;
};

}  // namespace Zelvat
