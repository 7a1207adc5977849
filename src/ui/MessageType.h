#pragma once

#include <QtGlobal>

namespace Zelvat {

// Which buttons the message panel shows.
enum class MessageType : qint32 {
    Message = 0,        // the text with an OK button
    YesNoQuestion = 1,  // the text with a Yes and a No button
    // Unsaved work about to be left: Save answers Yes, Discard No, Go back Cancel.
    SaveOrDiscardQuestion = 2,
};

}  // namespace Zelvat
