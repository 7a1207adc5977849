#include "platform/runtime/Runtime.h"

#include <QCoreApplication>
#include <QEvent>
#include <QHash>
#include <QMetaObject>
#include <QObject>
#include <QPointer>
#include <algorithm>
#include <limits>

#include "platform/runtime/Input.h"
#include "platform/runtime/Tasks.h"

namespace Zelvat {

// Turns the show and hide events of widget components into enabling and disabling, and feeds the keys
// to Input. One filter on the application sees the events of every object.
class RuntimeEventFilter : public QObject {
public:
    bool eventFilter(QObject* watched, QEvent* event) override;
};

namespace {
struct Scene {
    std::vector<Component*> components;
    QHash<QObject*, Component*> byObject;
    std::vector<QPointer<QObject>> created;
    int iterating = 0;
    bool wakeBegun = false;
    float deltaTime = 0.0F;
    double time = 0.0;
    long long frameCount = 0;
    bool frameRequested = false;
    FrameClock* clock = nullptr;
    RuntimeEventFilter* filter = nullptr;
};

Scene& TheScene() {
    static Scene scene;
    return scene;
}

void InstallFilter(Scene& scene) {
    if (scene.filter != nullptr || QCoreApplication::instance() == nullptr)
        return;
    scene.filter = new RuntimeEventFilter();
    scene.filter->setParent(QCoreApplication::instance());
    QCoreApplication::instance()->installEventFilter(scene.filter);
}

void Compact(Scene& scene) {
    if (scene.iterating == 0)
        std::erase(scene.components, nullptr);
}

// Walks the components by index, so that components created or destroyed meanwhile are safe.
template <class Step>
void ForEachComponent(Step step) {
    Scene& scene = TheScene();
    ++scene.iterating;
    for (std::size_t i = 0; i < scene.components.size(); ++i) {
        if (Component* component = scene.components[i])
            step(component);
    }
    --scene.iterating;
    Compact(scene);
}

// What a user does: keys, buttons, the wheel and touch. A pointer that only moves is not in it.
bool IsUserInput(QEvent::Type type) {
    switch (type) {
        case QEvent::KeyPress:
        case QEvent::KeyRelease:
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::Wheel:
        case QEvent::TouchBegin:
        case QEvent::TouchUpdate:
        case QEvent::TouchEnd:
        case QEvent::TouchCancel:
            return true;
        default:
            return false;
    }
}

// What happens between frames that a frame must follow: input (a key also for the Escape rule of the
// next frame) and a window shown, exposed or resized. A pointer that only moves needs no frame.
bool AsksForAFrame(const QObject* watched, QEvent::Type type) {
    if (IsUserInput(type))
        return true;
    const bool windowChange = type == QEvent::Show || type == QEvent::Expose || type == QEvent::Resize;
    return windowChange && watched->isWindowType();
}

// Input as it first reaches the app, at its window, before a widget is picked to handle it.
bool IsInputToAWindow(const QObject* watched, QEvent::Type type) {
    return watched->isWindowType() && (IsUserInput(type) || type == QEvent::MouseMove);
}
}  // namespace

bool RuntimeEventFilter::eventFilter(QObject* watched, QEvent* event) {
    const QEvent::Type type = event->type();
    // Before the input is recorded, so that a key counts in the frame after its event, never in this one.
    if (FrameClock* clock = TheScene().clock; clock != nullptr && IsInputToAWindow(watched, type))
        clock->BeforeInput();
    if (AsksForAFrame(watched, type))
        Runtime::RequestFrame();
    if (type == QEvent::KeyPress || type == QEvent::KeyRelease) {
        Input::Record(event);
    } else if ((type == QEvent::Show || type == QEvent::Hide) && !event->spontaneous()) {
        if (Component* component = TheScene().byObject.value(watched)) {
            if (type == QEvent::Show)
                Runtime::Activate(component);
            else
                Runtime::Disable(component);
        }
    }
    return QObject::eventFilter(watched, event);
}

void Runtime::Register(Component* component) {
    Scene& scene = TheScene();
    InstallFilter(scene);
    scene.components.push_back(component);
    scene.byObject.insert(component->Object(), component);
}

void Runtime::Unregister(Component* component) {
    Scene& scene = TheScene();
    Tasks::StopAll(component->Object());
    scene.byObject.remove(component->Object());
    std::replace(scene.components.begin(), scene.components.end(), component,
                 static_cast<Component*>(nullptr));
    Compact(scene);
}

const std::vector<Component*>& Runtime::Components() {
    return TheScene().components;
}

void Runtime::WakeAll() {
    TheScene().wakeBegun = true;
    ForEachComponent([](Component* component) { Wake(component); });
}

void Runtime::Wake(Component* component) {
    if (component->_awake)
        return;
    component->_awake = true;
    component->Awake();
    if (component->IsActive())
        Enable(component);
}

void Runtime::Adopt(QObject* object) {
    TheScene().created.emplace_back(object);
}

void Runtime::SetActive(Component* component, bool active) {
    component->_deactivated = !active;
    if (active && component->IsActive())
        Enable(component);
    else if (!active)
        Disable(component);
}

// Once the layout is being woken, showing a component that has not woken yet wakes it first, so that
// a panel opened from an earlier component's wake is awake and enabled before it is handed anything.
void Runtime::Activate(Component* component) {
    if (!component->_awake && TheScene().wakeBegun)
        Wake(component);
    else
        Enable(component);
}

void Runtime::Enable(Component* component) {
    if (!component->_awake || component->_enabled)
        return;
    component->_enabled = true;
    component->OnEnable();
}

void Runtime::Disable(Component* component) {
    if (!component->_enabled)
        return;
    component->_enabled = false;
    // A timed task belongs to its object and ends when the object is deactivated.
    Tasks::StopAll(component->Object());
    component->OnDisable();
}

void Runtime::Frame(float deltaTime) {
    Scene& scene = TheScene();
    scene.deltaTime = deltaTime;
    scene.time += deltaTime;
    ++scene.frameCount;
    scene.frameRequested = false;
    Input::BeginFrame();
    Tasks::BeginFrame();
    WakeAll();
    ForEachComponent([](Component* component) {
        if (component->_enabled && !component->_started) {
            component->_started = true;
            component->Start();
        }
    });
    ForEachComponent([deltaTime](Component* component) {
        if (component->_enabled && component->_started)
            component->Update(deltaTime);
    });
    Tasks::Step(deltaTime);
}

float Runtime::DeltaTime() {
    return TheScene().deltaTime;
}
double Runtime::Time() {
    return TheScene().time;
}
long long Runtime::FrameCount() {
    return TheScene().frameCount;
}

double Runtime::SecondsUntilNextFrameNeeded() {
    Scene& scene = TheScene();
    if (scene.frameRequested || Input::HasPending())
        return 0.0;
    double soonest = Tasks::SecondsUntilNextFrameNeeded();
    for (const Component* component : scene.components) {
        if (component == nullptr)
            continue;
        // The next frame wakes what is new and starts what was enabled since.
        if (!component->_awake || (component->_enabled && !component->_started))
            return 0.0;
        if (component->_enabled)
            soonest = std::min(soonest, component->SecondsUntilNextFrameNeeded());
    }
    return soonest;
}

void Runtime::RequestFrame() {
    TheScene().frameRequested = true;
}

void Runtime::SetFrameClock(FrameClock* clock) {
    TheScene().clock = clock;
}

double Runtime::SecondsSinceFrame() {
    const FrameClock* clock = TheScene().clock;
    return clock != nullptr ? clock->SecondsSinceFrame() : 0.0;
}

void Runtime::SendMessageToAll(const char* name) {
    const QByteArray signature = QByteArray(name) + "()";
    ForEachComponent([&signature, name](Component* component) {
        QObject* object = component->Object();
        if (component->IsActive() && object->metaObject()->indexOfMethod(signature.constData()) >= 0)
            QMetaObject::invokeMethod(object, name);
    });
}

void Runtime::Destroy(QObject* object) {
    Scene& scene = TheScene();
    QList<QObject*> tree = object->findChildren<QObject*>();
    tree.prepend(object);
    for (QObject* each : tree) {
        if (Component* component = scene.byObject.value(each))
            Disable(component);
    }
    object->deleteLater();
}

void Runtime::Shutdown() {
    Scene& scene = TheScene();
    ++scene.iterating;
    for (std::size_t i = scene.components.size(); i-- > 0;) {
        if (Component* component = scene.components[i])
            Disable(component);
    }
    --scene.iterating;
    Compact(scene);
    for (auto it = scene.created.rbegin(); it != scene.created.rend(); ++it)
        delete it->data();
    scene.created.clear();
}

}  // namespace Zelvat
