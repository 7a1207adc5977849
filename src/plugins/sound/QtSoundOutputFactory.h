#pragma once

#include <QObject>

#include "platform/device/SoundOutput.h"

namespace Zelvat {

// The sound module's entry, which the app finds by its interface.
class QtSoundOutputFactory : public QObject, public SoundOutputFactory {
    Q_OBJECT
    Q_PLUGIN_METADATA(IID ZELVAT_SOUND_OUTPUT_FACTORY_IID)
    Q_INTERFACES(Zelvat::SoundOutputFactory)
public:
    std::unique_ptr<SoundOutput> CreateOutput() override;
};

}  // namespace Zelvat
