#pragma once

#include <QtGlobal>

namespace Zelvat {

// Which buttons the message panel shows.
enum class MessageType : qint32 {
    Message = 0,        // the text with an OK button
    YesNoQuestion = 1,  // the text with a Yes and a No button
};

}  // namespace Zelvat
