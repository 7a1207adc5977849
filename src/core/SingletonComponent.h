#pragma once

#include <QObject>
#include <QPointer>
#include <QString>

#include "platform/log/Debug.h"
#include "platform/runtime/Component.h"
#include "platform/runtime/Runtime.h"

namespace Zelvat {

// The base of a component of which one instance serves the whole process. The instance is stored before
// Init runs, so that Instance read from inside Init (directly or through other singletons) returns the
// instance being initialised and never makes a second one. T derives from QObject (with Q_OBJECT) first.
template <class T>
class SingletonComponent : public Component {
public:
    static T* Instance();
    void Touch() {}

    // The namespace and class name joined by a dot: "Zelvat.GameController".
    static QString FullName() {
        return QString::fromLatin1(T::staticMetaObject.className())
            .replace(QLatin1String("::"), QLatin1String("."));
    }

protected:
    explicit SingletonComponent(QObject* self) : Component(self) {}
    virtual void Init() {}
    // The app has one scene, which every object survives: waking needs no step for that.
    void Awake() final { Establish(static_cast<T*>(this), false); }

private:
    static bool IsLive() { return !m_Object.isNull(); }
    static void Establish(T* candidate, bool found);

    static inline T* m_Instance = nullptr;
    static inline QPointer<QObject> m_Object;
    static inline bool hasBeenCreated = false;
};

template <class T>
void SingletonComponent<T>::Establish(T* candidate, bool found) {
    if (IsLive() && !found)
        return;
    m_Instance = candidate;
    m_Object = candidate;
    hasBeenCreated = true;
    static_cast<SingletonComponent<T>*>(candidate)->Init();
}

template <class T>
T* SingletonComponent<T>::Instance() {
    if (IsLive())
        return m_Instance;
    m_Instance = nullptr;
    if (T* found = Runtime::FindObjectOfType<T>()) {
        Establish(found, true);
    } else if (!hasBeenCreated) {
        // Creating wakes the new component at once, and its wake establishes it.
        Runtime::CreateObject<T>(u'_' + FullName());
        if (!IsLive()) {
            m_Instance = nullptr;
            Debug::LogError(QStringLiteral("Problem during the creation of ") + FullName());
        }
    }
    return IsLive() ? m_Instance : nullptr;
}

}  // namespace Zelvat
