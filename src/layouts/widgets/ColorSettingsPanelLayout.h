#pragma once

#include "layouts/Orientation.h"

class QWidget;

namespace Zelvat {

class ColorSettingsPanel;

// A card with the title, a big HSV picker and the cancel and confirm buttons; the background around it
// shows every colour as it is picked.
class ColorSettingsPanelLayout {
public:
    static ColorSettingsPanel* Build(QWidget* parent, Orientation orientation);
};

}  // namespace Zelvat
