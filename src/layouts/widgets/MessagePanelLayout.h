#pragma once

#include "layouts/Orientation.h"
#include "ui/widgets/MessagePanel.h"

class QWidget;

namespace Zelvat {

// A clear card in the middle of a dimmed screen: the text, then big buttons (OK, or Yes and No).
class MessagePanelLayout {
public:
    static MessagePanel* Build(QWidget* parent, Orientation orientation);
};

}  // namespace Zelvat
