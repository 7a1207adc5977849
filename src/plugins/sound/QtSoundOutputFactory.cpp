/*
 * Creates the Qt sound output, a new one owned by each caller.
 */
#include "plugins/sound/QtSoundOutputFactory.h"

#include "plugins/sound/QtSoundOutput.h"

namespace Zelvat {

std::unique_ptr<SoundOutput> QtSoundOutputFactory::CreateOutput() {
    return std::make_unique<QtSoundOutput>();
}

}  // namespace Zelvat
