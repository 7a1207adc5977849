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

    // How long the component can do without a frame: +infinity when it needs none (the default), 0 when
    // it needs every frame. The frame loop may sleep until the nearest need of the enabled components.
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
