#include "platform/runtime/FontWarmUp.h"

#include <fontconfig/fontconfig.h>

#include <system_error>
#include <thread>

namespace Zelvat {

// The thread ends with the reading; fontconfig keeps what it read as its current configuration, which Qt
// then takes instead of reading it again.
void FontWarmUp::Begin() {
    try {
        std::thread([] { FcInit(); }).detach();
    } catch (const std::system_error&) {
        // No thread to be had: Qt reads the configuration itself, as it would without this.
    }
}

}  // namespace Zelvat
