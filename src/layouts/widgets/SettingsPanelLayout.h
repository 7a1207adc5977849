#pragma once

#include "layouts/Orientation.h"
#include "ui/widgets/SettingsPanel.h"

class QWidget;

namespace Zelvat {

// A card with the title, the picture drop-down (with a thumbnail of each picture), the colour button and
// the language drop-down, each under or beside its caption, and the button back to the list.
class SettingsPanelLayout {
public:
    static SettingsPanel* Build(QWidget* parent, Orientation orientation);
};

}  // namespace Zelvat
