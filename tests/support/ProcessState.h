#pragma once

#include <memory>
#include <vector>

namespace Zelvat::TestSupport {

// The process-wide state that a new process starts without: the singletons (the bus, the panel manager,
// the application root) and the tournament source, which the app makes once and keeps for its life. A
// program that runs all its tests puts them back after each test, so that the next test makes its own as
// a new process would. The members are private to their classes, which give the app no way to undo them;
// they are reached here by explicit instantiation, where access is not checked, so the app's classes keep
// no test hook.
class ProcessState {
public:
    // Deletes what the runtime made and forgets the singletons and the tournament source.
    static void Reset();

    // A singleton's "made once" flag, and the tournament source's holder, registered before main.
    static std::vector<bool*>& CreatedFlags();
    static std::vector<void (*)()>& Resets();
};

// Registers SingletonComponent<T>'s flag; `Flag` is named in an explicit instantiation.
template <bool* Flag>
struct ForgetsSingleton {
    static inline const bool registered = (ProcessState::CreatedFlags().push_back(Flag), true);
};

// Registers a reset of a static holder of a unique_ptr.
template <class T, std::unique_ptr<T>* Holder>
struct ForgetsHolder {
    static void Forget() { Holder->reset(); }
    static inline const bool registered = (ProcessState::Resets().push_back(&Forget), true);
};

}  // namespace Zelvat::TestSupport

// For a singleton class of a test's own: `template struct ZELVAT_FORGET_SINGLETON(Root);` at namespace scope.
#define ZELVAT_FORGET_SINGLETON(T) \
    Zelvat::TestSupport::ForgetsSingleton<&Zelvat::SingletonComponent<T>::hasBeenCreated>
