/*
 * Puts process-wide state back to unmade between tests. The explicit instantiations at the end
 * initialise static members that add flag addresses and reset functions to two lists before main;
 * Reset shuts the runtime down and then walks both lists.
 */
#include "support/ProcessState.h"

#include "core/Messenger.h"
#include "lan/transport/LogLimiter.h"
#include "lan/transport/NetworkLog.h"
#include "model/TournamentManager.h"
#include "platform/runtime/Runtime.h"
#ifdef ZELVAT_TEST_WIDGETS
#include "ui/widgets/GameController.h"
#include "ui/widgets/UIController.h"
#endif

namespace Zelvat::TestSupport {

// A static inside the function exists from its first use, so registrations during static
// initialisation find a list whatever order they run in.
std::vector<bool*>& ProcessState::CreatedFlags() {
    static std::vector<bool*> flags;
    return flags;
}

std::vector<void (*)()>& ProcessState::Resets() {
    static std::vector<void (*)()> resets;
    return resets;
}

void ProcessState::Reset() {
    // Disables every component, then deletes the objects the runtime made (the singletons among them).
    Runtime::Shutdown();
    for (bool* created : CreatedFlags())
        *created = false;
    for (void (*reset)() : Resets())
        reset();
}

// A further singleton needs its own line here, or its flag stays set after Reset.
template struct ZELVAT_FORGET_SINGLETON(Messenger);
#ifdef ZELVAT_TEST_WIDGETS
template struct ZELVAT_FORGET_SINGLETON(UIController);
template struct ZELVAT_FORGET_SINGLETON(GameController);
#endif
template struct ForgetsHolder<TournamentManager, &TournamentManager::_instance>;
template struct ForgetsHolder<LogLimiter, &NetworkLog::_limiter>;

}  // namespace Zelvat::TestSupport
