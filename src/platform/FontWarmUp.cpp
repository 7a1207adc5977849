#include "platform/FontWarmUp.h"

#include <fontconfig/fontconfig.h>

#include <thread>

namespace Zelvat {

// The thread ends with the reading; fontconfig keeps what it read as its current configuration, which Qt
// then takes instead of reading it again.
void FontWarmUp::Begin() {
    std::thread([] { FcInit(); }).detach();
}

}  // namespace Zelvat
