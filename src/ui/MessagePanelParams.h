#pragma once

#include <QString>
#include <functional>

#include "ui/DialogResult.h"
#include "ui/MessageType.h"
#include "ui/PanelParams.h"

namespace Zelvat {

// What the message panel shows and whom it tells the answer.
class MessagePanelParams : public PanelParams {
public:
    MessageType Type = MessageType::Message;
    // Called with the answer once the message panel has closed; may be empty.
    std::function<void(DialogResult)> AnswerHandler;
    // Already localized.
    QString Message;
    // A question's answers in its own words ("Allow", "Refuse"), already localized; empty for Yes and No.
    QString YesCaption;
    QString NoCaption;
};

}  // namespace Zelvat
