#pragma once

#include "layouts/Orientation.h"

class QWidget;

namespace Zelvat {

class MessagePanel;

// A clear card in the middle of a dimmed screen: the text, then big buttons (OK, or Yes and No).
class MessagePanelLayout {
public:
    static MessagePanel* Build(QWidget* parent, Orientation orientation);
};

}  // namespace Zelvat
