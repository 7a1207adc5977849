#pragma once

#include <QString>
#include <QStringList>
#include <array>
#include <cstddef>
#include <cstring>
#include <functional>
#include <string_view>
#include <type_traits>

namespace Zelvat {

namespace CallbackDetail {

// Reads T out of the signature text of TypeName<T> ("... [with T = int]" or "... [T = int]").
inline QString TypeNameFromSignature(std::string_view signature) {
    const std::string_view marker = "T = ";
    const std::size_t start = signature.find(marker) + marker.size();
    const std::size_t end = signature.find_first_of(";]", start);
    const std::string_view type = signature.substr(start, end - start);
    return QString::fromUtf8(type.data(), static_cast<qsizetype>(type.size()));
}

// The compiler's own spelling of T ("int", "Zelvat::RunningTournamentData"), so that log lines show plain
// type names without needing RTTI.
template <class T>
QString TypeName() {
    static const QString name = TypeNameFromSignature(__PRETTY_FUNCTION__);
    return name;
}

template <class... Args>
QString ListenerTypeName() {
    if constexpr (sizeof...(Args) == 0) {
        return QStringLiteral("Callback");
    } else {
        const QStringList names{TypeName<Args>()...};
        return QStringLiteral("Callback<") + names.join(QStringLiteral(", ")) + u'>';
    }
}

// One address per member-function-pointer type, so that pairs of different method types never compare equal.
template <class Method>
inline constexpr char methodKind = 0;

}  // namespace CallbackDetail

// The exact type of a listener: Callback<int> and Callback<float> are different types, and so are
// Callback<> and Callback<int>. Compared by address; the name is for the log.
struct ListenerType {
    QString (*name)();
};

template <class... Args>
inline constexpr ListenerType listenerTypeOf{&CallbackDetail::ListenerTypeName<Args...>};

// A listener with its argument types erased: what the event bus stores. Two listeners are equal when
// they call the same method on the same object, however each of them was made.
class CallbackBase {
public:
    const ListenerType& Type() const { return *_type; }
    QString TypeName() const { return _type->name(); }

    bool operator==(const CallbackBase& other) const {
        return _type == other._type && _object == other._object && _methodKind == other._methodKind &&
               _method == other._method;
    }

protected:
    template <class...>
    friend class Callback;

    using MethodBytes = std::array<std::byte, 2 * sizeof(void*)>;
    using ErasedInvoker = void (*)();

    CallbackBase(const ListenerType& type, const void* object, void* target, const void* methodKind,
                 const MethodBytes& method, ErasedInvoker invoker)
        : _type(&type),
          _object(object),
          _target(target),
          _methodKind(methodKind),
          _method(method),
          _invoker(invoker) {}

    const ListenerType* _type;
    const void* _object;  // the whole object, whatever base the pair was made through
    void* _target;        // the object as the class whose method is called
    const void* _methodKind;
    MethodBytes _method;
    ErasedInvoker _invoker;
};

// A listener taking Args: a target object and one of its methods, `Callback<>(this, &Foo::OnUpdated)`.
// Copying it allocates nothing.
template <class... Args>
class Callback : public CallbackBase {
public:
    template <class Target, class Method>
    requires std::is_member_function_pointer_v<Method> && std::is_invocable_v<Method, Target*, const Args&...>
    Callback(Target* target, Method method)
        : CallbackBase(listenerTypeOf<Args...>, WholeObject(target), const_cast<void*>(AsVoid(target)),
                       &CallbackDetail::methodKind<Method>, ToBytes(method),
                       reinterpret_cast<ErasedInvoker>(&CallMethod<Target, Method>)) {}

    void operator()(const Args&... args) const { Invoke(*this, args...); }

    // Calls a stored listener whose type is Callback<Args...>.
    static void Invoke(const CallbackBase& listener, const Args&... args) {
        reinterpret_cast<Invoker>(listener._invoker)(listener, args...);
    }

private:
    using Invoker = void (*)(const CallbackBase&, const Args&...);

    template <class Target>
    static const void* AsVoid(Target* target) {
        return static_cast<const void*>(target);
    }

    template <class Target>
    static const void* WholeObject(Target* target) {
        if constexpr (std::is_polymorphic_v<Target>)
            return dynamic_cast<const void*>(target);
        else
            return AsVoid(target);
    }

    template <class Method>
    static MethodBytes ToBytes(Method method) {
        static_assert(sizeof(Method) <= sizeof(MethodBytes));
        MethodBytes bytes{};
        std::memcpy(bytes.data(), &method, sizeof(Method));
        return bytes;
    }

    template <class Target, class Method>
    static void CallMethod(const CallbackBase& self, const Args&... args) {
        Method method;
        std::memcpy(&method, self._method.data(), sizeof(Method));
        std::invoke(method, static_cast<Target*>(self._target), args...);
    }
};

}  // namespace Zelvat
