#pragma once

#include "layouts/Orientation.h"
#include "ui/widgets/ColorSettingsPanel.h"

class QWidget;

namespace Zelvat {

// A card with the title, a big HSV picker and the cancel and confirm buttons; the background around it
// shows every colour as it is picked.
class ColorSettingsPanelLayout {
public:
    static ColorSettingsPanel* Build(QWidget* parent, Orientation orientation);
};

}  // namespace Zelvat
